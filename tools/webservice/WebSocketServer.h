#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessilon::tools::webservice {

/// Bounds of the WebSocket server: a client that passes one is dropped.
struct WebSocketServerLimits {
  std::size_t maxMessageBytes = 4096;      ///< one received message, all its fragments
  std::size_t maxConnections = 512;        ///< open at once; more are refused at the handshake
  std::size_t maxPerAddress = 16;          ///< open at once from one client address
  std::size_t maxQueuedPerConnection = 8;  ///< messages waiting to go out; more are dropped
  int helloSeconds = 5;                    ///< until the first message must have come
  int maxMessagesPerMinute = 30;           ///< received on one connection
};

/// A small WebSocket server (text messages) on libwebsockets, serving on a thread
/// of its own between start() and stop().
///
/// Handlers run on the server's thread, one at a time, and may call send() and
/// close(); those two may also be called from any other thread.
class WebSocketServer {
 public:
  using ConnectionId = std::uint64_t;
  struct Handlers {
    std::function<void(ConnectionId id, const std::string& peerAddress)> onOpen;
    std::function<void(ConnectionId id, const std::string& message)> onMessage;
    std::function<void(ConnectionId id)> onClose;
  };

  WebSocketServer(Handlers handlers, WebSocketServerLimits limits = {});
  ~WebSocketServer();
  WebSocketServer(const WebSocketServer&) = delete;
  WebSocketServer& operator=(const WebSocketServer&) = delete;

  /// Binds host:port (0: a free port) and serves; the bound port, or none.
  [[nodiscard]] std::optional<int> start(const std::string& host, int port);
  /// Closes every connection and joins the thread; safe to call twice.
  void stop();

  /// Queues a message to one connection; false when it is gone or its queue is full.
  bool send(ConnectionId id, std::string message);
  /// Closes one connection (its onClose follows).
  void close(ConnectionId id);
  /// Open connections now.
  [[nodiscard]] std::size_t connections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace tessilon::tools::webservice
