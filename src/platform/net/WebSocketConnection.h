#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessilon::platform::net {

/// Where a WebSocket goes: ws or wss, host, port, path.
struct WebSocketUrl {
  bool secure = false;
  std::string host;
  int port = 80;
  std::string path = "/";

  /// "ws://127.0.0.1:1337/parse" and the like; none for any other scheme, an empty
  /// host, a bad port or control characters.
  [[nodiscard]] static std::optional<WebSocketUrl> parse(const std::string& text);
};

/// Bounds of one connection: a peer that passes one loses the connection.
struct WebSocketLimits {
  std::size_t maxMessageBytes = std::size_t{64} * 1024;  ///< one whole message, all its fragments
  int maxMessagesPerSecond = 50;                         ///< received, counted over each second
  std::size_t maxQueuedSends = 64;                       ///< messages waiting to go out
  int connectTimeoutSeconds = 10;
};

/// One client WebSocket (text messages), served by libwebsockets on a thread of
/// its own, so nothing on the caller's thread ever waits for the network.
///
/// Events are queued by that thread and delivered by poll() on the caller's
/// thread, in order: at most one onOpen, messages, then exactly one onClose (also
/// when the connection never opened). After onClose the object is spent; a new
/// connection is a new object. `wake` is called on the network thread whenever an
/// event was queued, so a sleeping event loop can be woken to poll.
///
/// A message over maxMessageBytes, or more messages in a second than
/// maxMessagesPerSecond, closes the connection (onClose says why); what came is
/// dropped. Destroying the object closes the connection and joins the thread
/// without calling back.
class WebSocketConnection {
 public:
  struct Events {
    std::function<void()> onOpen;
    std::function<void(const std::string& message)> onMessage;
    std::function<void(const std::string& reason)> onClose;
  };

  WebSocketConnection(const WebSocketUrl& url, Events events, WebSocketLimits limits = {},
                      std::function<void()> wake = {});
  ~WebSocketConnection();
  WebSocketConnection(const WebSocketConnection&) = delete;
  WebSocketConnection& operator=(const WebSocketConnection&) = delete;

  /// Queues a text message; false when the connection is closing or the queue is full.
  bool send(std::string message);
  /// Starts closing; onClose follows.
  void close();
  /// Delivers the queued events; never blocks. The callbacks must not destroy the
  /// object: let it go once poll() has returned.
  void poll();
  /// An event waits for poll().
  [[nodiscard]] bool pending() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> _impl;  ///< keeps libwebsockets out of this header
  Events _events;
};

}  // namespace tessilon::platform::net
