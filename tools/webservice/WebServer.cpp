/*
 * Serves the endpoints of a WebService over HTTP POST. The constructor installs the handlers, and
 * start() binds the port and runs the accept loop on a thread of its own. Each request passes the
 * pre-routing checks, then serve() collects its body, deciphers it, calls the service and
 * enciphers the reply if the service asks for that. start() and stop() both take a joinable
 * _thread as the sign that the server is running.
 */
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

// A path as an httplib pattern: the dots of ".php" match only dots.
std::string literalPattern(const std::string& path) {
  // "/a.php" becomes "/a\.php". Only dots are escaped, so paths must hold no other regex
  // characters.
  std::string pattern;
  for (const char c : path) {
    if (c == '.') pattern += '\\';
    pattern += c;
  }
  return pattern;
}

void plainReply(httplib::Response& response, int status, const char* text) {
  response.status = status;
  response.set_content(text, "text/plain");
}

}  // namespace

WebServer::WebServer(WebService& service, const ICipher& cipher, const HttpLimits& limits)
    : _service(service), _cipher(cipher), _http(std::make_unique<GuardedHttpServer>(limits)) {
  // httplib's default adds SO_REUSEPORT, which lets a second server bind the same
  // port and take half the requests; a port in use must fail instead
  _http->set_socket_options([](socket_t sock) {
    // Lets a restarted server bind while connections of the previous run still linger in
    // TIME_WAIT.
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // runs before any body is read
  _http->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    // The body is left unread here, so the connection must close: on a kept one, those bytes would
    // be taken for the next request.
    if (request.method != "POST") {
      GuardedHttpServer::closeAfterReply();
      plainReply(response, 405, "only POST is served\n");
      return httplib::Server::HandlerResponse::Handled;
    }
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") {
      GuardedHttpServer::closeAfterReply();
      plainReply(response, 415, "compressed bodies are not taken\n");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  for (const auto& [path, endpoint] : WebService::endpoints()) {
    const Endpoint which = endpoint;
    // Registered before the catch-all below, because httplib takes the first pattern that matches.
    _http->Post(
        literalPattern(path),
        [this, which](const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader) { serve(which, request, response, reader); });
  }
  // any other path: answered without reading the body
  _http->Post(".*", [](const httplib::Request&, httplib::Response& response, const httplib::ContentReader&) {
    GuardedHttpServer::closeAfterReply();
    plainReply(response, 404, "no such service\n");
  });
  _http->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, const std::exception_ptr&) {
        GuardedHttpServer::closeAfterReply();
        plainReply(response, 500, "error 5: server error\n");
      });
}

void WebServer::serve(Endpoint endpoint, const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader) {
  const std::size_t limit = _http->limits().maxBodyBytes;
  std::string received;
  bool tooLong = false;
  const bool complete = reader([&](const char* data, std::size_t length) {
    // Written as a subtraction that cannot wrap, since received never exceeds the limit. With a
    // limit of 10 and 8 bytes held, a chunk of 2 is added and a chunk of 3 ends the read.
    if (length > limit - received.size()) {
      tooLong = true;
      return false;
    }
    received.append(data, length);
    return true;
  });
  if (!complete) {
    // the rest of the body is still on its way: this connection is done
    GuardedHttpServer::closeAfterReply();
    // The status is tested too, because httplib sets 413 itself when its own length limit stops
    // the read.
    if (tooLong || response.status == 413) {
      plainReply(response, 413, "the body is too long\n");
    } else {
      plainReply(response, 400, "the body did not arrive whole\n");
    }
    return;
  }
  // A body that cannot be deciphered does not reach handle(); the endpoint's own failure reply is
  // sent instead.
  const auto plain = _cipher.decrypt(trimmed(received));
  const ServiceReply reply =
      plain ? _service.handle(endpoint, *plain, request.remote_addr) : WebService::undecipherable(endpoint);
  int status = reply.status;
  std::string body = reply.encipher ? _cipher.encrypt(reply.body) : reply.body;
  // The hook gets the finished status and body, after enciphering and before they enter the
  // response.
  if (_replyHook) _replyHook(endpoint, status, body);
  response.status = status;
  response.set_content(body, "text/plain");
}

WebServer::~WebServer() { stop(); }

std::optional<int> WebServer::start(const std::string& host, int port) {
  // A second start() while the thread is still held fails and leaves the running server alone.
  if (_thread.joinable()) return std::nullopt;
  int bound = port;
  // Port 0 lets the system choose a free port, and the number chosen is what start() returns.
  if (port == 0) {
    bound = _http->bind_to_any_port(host);
    if (bound < 0) return std::nullopt;
  } else if (!_http->bind_to_port(host, port)) {
    return std::nullopt;
  }
  // Cleared before the thread exists; a true left by an earlier run would end the wait below at
  // once.
  _loopEnded = false;
  _thread = std::thread([this] {
    _http->listen_after_bind();
    _loopEnded = true;
  });
  // stop() only reaches a running accept loop, so wait until it runs
  while (!_http->is_running() && !_loopEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop ended before start() returned. Joining makes _thread free again, so start() can be
  // retried.
  if (_loopEnded) {
    _thread.join();
    return std::nullopt;
  }
  return bound;
}

// Does nothing when no thread is held, so an explicit stop() may precede the destructor's. The
// join keeps this object alive until the loop has stopped using it.
void WebServer::stop() {
  if (!_thread.joinable()) return;
  _http->stop();
  _thread.join();
}

}  // namespace tessilon::tools::webservice
