#include "webservice/WebServer.h"

#include <httplib.h>

#include <chrono>

namespace tessilon::tools::webservice {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

WebServer::WebServer(WebService& service, const ICipher& cipher)
    : _service(service), _cipher(cipher), _http(std::make_unique<httplib::Server>()) {
  _http->set_payload_max_length(MAX_BODY_BYTES);
  // httplib's default adds SO_REUSEPORT, which lets a second server bind the same
  // port and take half the requests; a port in use must fail instead
  _http->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  for (const auto& [path, endpoint] : WebService::endpoints()) {
    const Endpoint which = endpoint;
    _http->Post(path, [this, which](const httplib::Request& request, httplib::Response& response) {
      const auto plain = _cipher.decrypt(trimmed(request.body));
      const ServiceReply reply = plain ? _service.handle(which, *plain) : WebService::undecipherable(which);
      int status = reply.status;
      std::string body = reply.encipher ? _cipher.encrypt(reply.body) : reply.body;
      if (_replyHook) _replyHook(which, status, body);
      response.status = status;
      response.set_content(body, "text/plain");
    });
  }
  _http->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    response.status = 500;
    response.set_content("error 5: server error\n", "text/plain");
  });
}

WebServer::~WebServer() { stop(); }

std::optional<int> WebServer::start(const std::string& host, int port) {
  if (_thread.joinable()) return std::nullopt;
  int bound = port;
  if (port == 0) {
    bound = _http->bind_to_any_port(host);
    if (bound < 0) return std::nullopt;
  } else if (!_http->bind_to_port(host, port)) {
    return std::nullopt;
  }
  _loopEnded = false;
  _thread = std::thread([this] {
    _http->listen_after_bind();
    _loopEnded = true;
  });
  // stop() only reaches a running accept loop, so wait until it runs
  while (!_http->is_running() && !_loopEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (_loopEnded) {
    _thread.join();
    return std::nullopt;
  }
  return bound;
}

void WebServer::stop() {
  if (!_thread.joinable()) return;
  _http->stop();
  _thread.join();
}

}  // namespace tessilon::tools::webservice
