/*
 * Keeps one WebSocketConnection going from the event loop. connect() opens it and arms the
 * confirmation timer, markUp() disarms that timer, and lost() discards the connection and
 * schedules the next connect(). The poller registered in the constructor delivers the connection's
 * events, so the three handlers set in connect() run inside its poll() on the loop's thread. Only
 * wake() is entered from the network thread.
 */
#include "platform/net/PushChannel.h"

#include <algorithm>
#include <mutex>

namespace tessilon::platform::net {

namespace {

std::mutex& wakerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void()>& waker() {
  static std::function<void()> fn;
  return fn;
}

}  // namespace

void PushChannel::setWaker(std::function<void()> fn) {
  std::lock_guard lock(wakerMutex());
  waker() = std::move(fn);
}

// The waker runs under the lock, so once setWaker() returns the previous function is no longer
// running. The mutex is not recursive: a waker must not call wake() or setWaker().
void PushChannel::wake() {
  std::lock_guard lock(wakerMutex());
  if (waker()) waker()();
}

// Failure 1 gives 500 ms, failure 3 gives 2000, and from failure 7 on the doubled 32000 is cut to
// 30000; stopping there also keeps a high count from overflowing. With failures 3 and u 0.5 the
// result is 1000 + 500 = 1500.
std::int64_t PushChannel::retryDelayMs(int failures, double u) {
  std::int64_t delay = RETRY_MIN_MS;
  for (int i = 1; i < failures && delay < RETRY_MAX_MS; ++i) delay *= 2;
  delay = std::min(delay, RETRY_MAX_MS);
  u = std::clamp(u, 0.0, 1.0);
  const std::int64_t half = delay / 2;
  return half + static_cast<std::int64_t>(u * static_cast<double>(half));
}

PushChannel::PushChannel(runtime::EventLoop& loop, WebSocketUrl url, Protocol protocol,
                         WebSocketLimits limits)
    : _loop(loop), _url(std::move(url)), _protocol(std::move(protocol)), _limits(limits) {
  _poller = _loop.addPoller(
      [this] {
        if (_connection) _connection->poll();
      },
      [this] { return _connection && _connection->pending() ? std::int64_t{0} : std::int64_t{-1}; });
}

// The poller and timer callbacks capture this, so they go before the members they use.
PushChannel::~PushChannel() {
  _loop.removePoller(_poller);
  _loop.cancel(_retry);
  _loop.cancel(_confirm);
  _connection.reset();
}

void PushChannel::start() {
  if (_running) return;
  _running = true;
  _failures = 0;
  connect();
}

void PushChannel::stop() {
  if (!_running) return;
  _running = false;
  _loop.cancel(_retry);
  _loop.cancel(_confirm);
  _retry = _confirm = 0;
  discard();
  setUp(false);
}

void PushChannel::markUp() {
  if (!_connection) return;
  _loop.cancel(_confirm);
  _confirm = 0;
  _failures = 0;
  _lastDelayMs = 0;
  setUp(true);
}

bool PushChannel::send(std::string message) { return _connection && _connection->send(std::move(message)); }

void PushChannel::setUp(bool up) {
  if (_up == up) return;
  _up = up;
  if (_onState) _onState(up);
}

void PushChannel::discard() {
  // the connection may be the one calling back right now: let it go on a later step
  if (!_connection) return;
  // The copy in the posted lambda holds the last reference, while _connection is already null, so
  // send() fails and connect() may fill it again.
  auto old = std::shared_ptr<WebSocketConnection>(std::move(_connection));
  _loop.post([old] {});
}

void PushChannel::connect() {
  _retry = 0;
  WebSocketConnection::Events events;
  events.onOpen = [this] {
    if (_protocol.hello)
      for (auto& message : _protocol.hello()) _connection->send(std::move(message));
  };
  events.onMessage = [this](const std::string& message) {
    // A handler may have called stop() earlier in the same poll(); the rest of that batch is then
    // ignored.
    if (!_connection) return;
    if (_protocol.onMessage && !_protocol.onMessage(message)) {
      _connection->close();
    }
  };
  events.onClose = [this](const std::string& reason) { lost(reason); };
  _connection =
      std::make_unique<WebSocketConnection>(_url, std::move(events), _limits, [] { PushChannel::wake(); });
  _confirm = _loop.callLater(CONFIRM_TIMEOUT_MS, [this] {
    _confirm = 0;
    // Closing rather than discarding sends a missing confirmation down the same path as a lost
    // connection: onClose arrives, then lost() schedules the retry.
    if (_connection && !_up) _connection->close();
  });
}

void PushChannel::lost(const std::string& /*reason*/) {
  _loop.cancel(_confirm);
  _confirm = 0;
  discard();
  setUp(false);
  // Checked after setUp(), because the state handler may have called stop().
  if (!_running) return;
  ++_failures;
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  _lastDelayMs = retryDelayMs(_failures, draw(_random));
  _retry = _loop.callLater(_lastDelayMs, [this] {
    if (_running && !_connection) connect();
  });
}

}  // namespace tessilon::platform::net
