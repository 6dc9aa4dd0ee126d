#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "webservice/ICipher.h"
#include "webservice/WebService.h"

namespace httplib {
class Server;
}

namespace tessilon::tools::webservice {

/// The HTTP side of the stand-in: POSTs to the endpoints under "/services/",
/// bodies deciphered with the shared cipher, replies enciphered with it.
/// Serves on a thread of its own between start() and stop().
class WebServer {
 public:
  /// Largest request body taken; the client's bodies are a few kilobytes.
  static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;

  WebServer(WebService& service, const ICipher& cipher);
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
  /// Stops serving and joins the thread; safe to call twice.
  void stop();

  // testing
  /// Set before start(); called on the server's threads.
  void setReplyHook(ReplyHook hook) { _replyHook = std::move(hook); }

 private:
  WebService& _service;    // not owned
  const ICipher& _cipher;  // not owned
  std::unique_ptr<httplib::Server> _http;
  ReplyHook _replyHook;                 // none: replies go out as made
  std::thread _thread;                  // runs the accept loop
  std::atomic<bool> _loopEnded{false};  // the accept loop has returned
};

}  // namespace tessilon::tools::webservice
