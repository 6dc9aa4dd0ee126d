#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace tessilon::platform::net {

TestServer::TestServer() {
  // A held request's client may be gone when the answer is written.
  std::signal(SIGPIPE, SIG_IGN);

  // Headers and body go out in separate writes; Nagle would hold the body back.
  _server.set_tcp_nodelay(true);

  const auto echo = [this](const httplib::Request& req, httplib::Response& res) {
    ++_requests;
    res.set_header("X-Method", req.method);
    if (req.has_header("X-Test")) res.set_header("X-Test-Echo", req.get_header_value("X-Test"));
    if (req.has_header("Content-Type")) res.set_header("X-Content-Type-Echo", req.get_header_value("Content-Type"));
    res.set_content(req.body, "application/octet-stream");
  };
  _server.Get("/echo", echo);
  _server.Post("/echo", echo);
  _server.Put("/echo", echo);
  _server.Patch("/echo", echo);
  _server.Delete("/echo", echo);

  _server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++_requests;
    res.status = std::stoi(req.matches[1]);
    if (res.status >= 300 && res.status < 400) res.set_header("Location", "/echo");
    res.set_content("status " + std::string(req.matches[1]), "text/plain");
  });
  _server.Get(R"(/number/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++_requests;
    res.set_content(req.matches[1], "text/plain");
  });
  _server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
    ++_requests;
    ++_held;
    std::unique_lock lock(_mutex);
    _releaseSignal.wait_for(lock, std::chrono::seconds(5), [this] { return _released; });
    res.set_content("late", "text/plain");
  });

  _port = _server.bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("TestServer: cannot bind 127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  // stop() only works once the accept loop runs; the socket already listens.
  for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
  {
    std::lock_guard lock(_mutex);
    _released = true;
  }
  _releaseSignal.notify_all();
  _server.stop();
  _thread.join();
}

std::string TestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

ClosedPort::ClosedPort() {
  _socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (_socket >= 0) ::close(_socket);
    throw std::runtime_error("ClosedPort: cannot bind 127.0.0.1");
  }
  _port = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
  if (_socket >= 0) ::close(_socket);
}

}  // namespace tessilon::platform::net
