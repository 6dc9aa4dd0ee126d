#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "webservice/GuardedHttpServer.h"
#include "webservice/ICipher.h"
#include "webservice/WebService.h"

namespace tessilon::tools::webservice {

/// The HTTP side of the stand-in: POSTs to the endpoints under "/services/",
/// bodies deciphered with the shared cipher, replies enciphered with it.
/// Serves on threads of its own between start() and stop().
///
/// Written for hostile clients: the limits of GuardedHttpServer hold for every
/// connection; a body longer than the limit, however it is sent, is answered
/// 413 without being kept; a compressed body is refused (415), as is any
/// method but POST (405); the connection closes after each of these.
class WebServer {
 public:
  WebServer(WebService& service, const ICipher& cipher, const HttpLimits& limits = HttpLimits());
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  /// Sees every reply as it is about to go out (the body enciphered) and may
  /// change it: client tests garble replies or hold them back past a time-out.
  using ReplyHook = std::function<void(Endpoint endpoint, int& status, std::string& body)>;

  // lifecycle
  /// Binds `host`:`port` (0: a free port) and starts serving; the bound port, or
  /// nullopt when the address cannot be bound.
  [[nodiscard]] std::optional<int> start(const std::string& host, int port);
  /// Stops serving and joins the threads; safe to call twice.
  void stop();

  // testing
  /// Set before start(); called on the server's threads.
  void setReplyHook(ReplyHook hook) { _replyHook = std::move(hook); }

 private:
  void serve(Endpoint endpoint, const httplib::Request& request, httplib::Response& response,
             const httplib::ContentReader& reader);

  WebService& _service;    // not owned
  const ICipher& _cipher;  // not owned
  std::unique_ptr<GuardedHttpServer> _http;
  ReplyHook _replyHook;                 // none: replies go out as made
  std::thread _thread;                  // runs the accept loop
  std::atomic<bool> _loopEnded{false};  // the accept loop has returned
};

}  // namespace tessilon::tools::webservice
