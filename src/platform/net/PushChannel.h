#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/WebSocketConnection.h"
#include "platform/runtime/EventLoop.h"

namespace tessilon::platform::net {

/// A WebSocket kept open from the event loop, for a server that pushes news.
///
/// It connects, sends the protocol's hello, and counts as up once the protocol
/// says the peer confirmed it (markUp). A lost connection, a refused hello or no
/// confirmation within CONFIRM_TIMEOUT_MS is tried again after a delay that
/// doubles from RETRY_MIN_MS to RETRY_MAX_MS; each delay is drawn between half
/// and all of that (jitter), so the clients of a restarted server do not all come
/// back at once. The delay starts over after each confirmation.
///
/// Everything the caller sees happens on the loop's thread: messages, and the
/// state handler when up changes. The process-wide waker (setWaker) is called on
/// the network thread whenever news waits, to end the loop's sleep.
class PushChannel {
 public:
  static constexpr std::int64_t RETRY_MIN_MS = 500;
  static constexpr std::int64_t RETRY_MAX_MS = 30000;
  static constexpr std::int64_t CONFIRM_TIMEOUT_MS = 10000;

  struct Protocol {
    /// Messages sent as soon as the connection opens.
    std::function<std::vector<std::string>()> hello;
    /// One received message; false drops the connection (the peer broke the protocol).
    std::function<bool(const std::string& message)> onMessage;
  };

  PushChannel(runtime::EventLoop& loop, WebSocketUrl url, Protocol protocol, WebSocketLimits limits = {});
  ~PushChannel();
  PushChannel(const PushChannel&) = delete;
  PushChannel& operator=(const PushChannel&) = delete;

  /// Connects (again); does nothing while running.
  void start();
  /// Closes and stays closed; the state handler hears down if it was up.
  void stop();
  [[nodiscard]] bool running() const { return _running; }

  /// The protocol's peer confirmed: the channel is up, the retry delay starts over.
  void markUp();
  [[nodiscard]] bool isUp() const { return _up; }
  void setStateHandler(std::function<void(bool up)> handler) { _onState = std::move(handler); }
  /// Sends on the open connection; false when there is none or its queue is full.
  bool send(std::string message);

  /// How the network thread ends the loop's sleep (thread-safe; empty: nothing).
  static void setWaker(std::function<void()> waker);
  static void wake();

  // testing
  /// Connection attempts since the last confirmation.
  [[nodiscard]] int failedAttempts() const { return _failures; }
  /// The delay before the next attempt, as drawn (0 while connected).
  [[nodiscard]] std::int64_t lastRetryDelayMs() const { return _lastDelayMs; }
  /// The drawn delay of attempt n after a confirmation (n from 1), for a uniform draw u in [0, 1).
  [[nodiscard]] static std::int64_t retryDelayMs(int failures, double u);

 private:
  void connect();
  void lost(const std::string& reason);
  void setUp(bool up);
  void discard();

  runtime::EventLoop& _loop;
  WebSocketUrl _url;
  Protocol _protocol;
  WebSocketLimits _limits;
  std::unique_ptr<WebSocketConnection> _connection;
  runtime::ListenerId _poller = 0;
  runtime::TimerId _retry = 0;
  runtime::TimerId _confirm = 0;
  bool _running = false;
  bool _up = false;
  int _failures = 0;
  std::int64_t _lastDelayMs = 0;
  std::function<void(bool)> _onState;
  std::minstd_rand _random{std::random_device{}()};
};

}  // namespace tessilon::platform::net
