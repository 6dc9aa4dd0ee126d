/*
 * Provides the peers for the client tests: an HTTP server with fixed routes, and two bare sockets
 * whose ports stay silent or refuse. The server's constructor registers the handlers, binds a port
 * and then starts the accepting thread; the destructor lets held handlers go before it stops and
 * joins. Handlers run outside the test's thread, so what they share with it is either atomic or
 * guarded by the mutex.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>

namespace tessilon::platform::net {

TestServer::TestServer() {
  // A held request's client may be gone when the answer is written.
  std::signal(SIGPIPE, SIG_IGN);

  // Headers and body go out in separate writes; Nagle would hold the body back.
  _server.set_tcp_nodelay(true);

  // Copied into five routes, and it holds nothing but this, so the copies share the same counter.
  const auto echo = [this](const httplib::Request& req, httplib::Response& res) {
    ++_requests;
    res.set_header("X-Method", req.method);
    if (req.has_header("X-Test")) res.set_header("X-Test-Echo", req.get_header_value("X-Test"));
    if (req.has_header("Content-Type"))
      res.set_header("X-Content-Type-Echo", req.get_header_value("Content-Type"));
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
    // The target answers 200, so a client that follows the redirect gives itself away by the
    // status.
    if (res.status >= 300 && res.status < 400) res.set_header("Location", "/echo");
    res.set_content("status " + std::string(req.matches[1]), "text/plain");
  });
  _server.Get(R"(/number/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++_requests;
    res.set_content(req.matches[1], "text/plain");
  });
  _server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
    ++_requests;
    // Raised before the wait starts, because tests watch held() to learn that the request is in
    // flight.
    ++_held;
    std::unique_lock lock(_mutex);
    // The predicate covers a release that came before the wait as well as spurious wake-ups.
    _releaseSignal.wait_for(lock, std::chrono::seconds(5), [this] { return _released; });
    res.set_content("late", "text/plain");
  });

  // Bodies made as they are written, so a huge one costs the server no memory.
  const auto bodyOf = [this](const httplib::Request& req, httplib::Response& res, bool declareLength) {
    ++_requests;
    const auto total = static_cast<std::size_t>(std::stoull(req.matches[1]));
    // Writes at most one block from the given offset: a total of 100000 goes out as 65536 and then
    // 34464 bytes, and the next call finds the end. False tells httplib to give up the reply, as
    // when the peer has gone.
    const auto provide = [this, total](std::size_t offset, httplib::DataSink& sink) {
      static const std::string block(std::size_t{64} * 1024, 'b');
      if (offset >= total) {
        sink.done();
        return true;
      }
      const std::size_t length = std::min(block.size(), total - offset);
      if (!sink.write(block.data(), length)) return false;
      // Counted only after the write succeeded, so a block that was refused does not add to the
      // total.
      _bodyBytesSent += static_cast<long long>(length);
      return true;
    };
    if (declareLength) {
      res.set_content_provider(total, "application/octet-stream",
                               [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 return provide(offset, sink);
                               });
    } else {
      // The position is kept here rather than taken from httplib. It is shared because the
      // provider is stored as a copyable function, and copies must go on from the same place.
      auto offset = std::make_shared<std::size_t>(0);
      res.set_chunked_content_provider("application/octet-stream",
                                       [provide, offset, total](std::size_t, httplib::DataSink& sink) {
                                         const std::size_t before = *offset;
                                         *offset = std::min(total, before + std::size_t{64} * 1024);
                                         return provide(before, sink);
                                       });
    }
  };
  _server.Get(R"(/sized/(\d+))",
              [bodyOf](const httplib::Request& req, httplib::Response& res) { bodyOf(req, res, true); });
  _server.Get(R"(/stream/(\d+))",
              [bodyOf](const httplib::Request& req, httplib::Response& res) { bodyOf(req, res, false); });

  // Binding before the thread starts makes the port known, and the socket ready for connections,
  // by the time the constructor returns.
  _port = _server.bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("TestServer: cannot bind 127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  // stop() only works once the accept loop runs; the socket already listens.
  for (int i = 0; i < 5000 && !_server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
  {
    // Set under the mutex, so that a handler between testing the flag and going to sleep cannot
    // miss the notification.
    std::lock_guard lock(_mutex);
    _released = true;
  }
  _releaseSignal.notify_all();
  // Comes after the release; otherwise the join could wait until the handlers in /hold reach their
  // 5 s limit.
  _server.stop();
  _thread.join();
}

std::string TestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

namespace {
// A socket bound to 127.0.0.1 on a free port; its port through `port`.
int boundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one, which getsockname() then reads back.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The caller has no descriptor yet, so nobody else could close it after the throw.
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot bind 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return fd;
}
}  // namespace

SilentPort::SilentPort() {
  _socket = boundSocket(_port);
  // Nothing ever calls accept(): connections are completed and left in the backlog. A throw here
  // skips the destructor, so the socket is closed by hand.
  if (::listen(_socket, 16) != 0) {
    ::close(_socket);
    throw std::runtime_error("SilentPort: cannot listen");
  }
}

SilentPort::~SilentPort() { ::close(_socket); }

// Without listen() the kernel turns connection attempts away, while the bound socket keeps the
// port taken.
ClosedPort::ClosedPort() { _socket = boundSocket(_port); }

ClosedPort::~ClosedPort() {
  if (_socket >= 0) ::close(_socket);
}

}  // namespace tessilon::platform::net
