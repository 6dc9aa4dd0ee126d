#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon::platform::runtime {
class EventLoop;
class Timer;
}  // namespace tessilon::platform::runtime

namespace tessilon {

/// The message polling timer, one for the run: while active, each period sends
/// "RETRIEVE_MESSAGES" (no body). The period is 60000 ms until setInterval
/// changes it. Used where push is not enabled.
class MessagePolling {
 public:
  static constexpr std::int64_t DEFAULT_INTERVAL = 60000;      ///< ms
  static constexpr std::int64_t FOREGROUND_INTERVAL = 120000;  ///< ms, in the foreground without push
  static constexpr std::int64_t BACKGROUND_INTERVAL = 900000;  ///< ms, in the background without push

  /// The one instance, made on first use, not running.
  static MessagePolling& instance();
  /// Tests only: drops the instance (and its timer), so the next instance() is fresh.
  static void resetForTests();
  /// Where one game lifetime keeps the instance (made on first use); the scope drops it.
  [[nodiscard]] static platform::runtime::ServiceScope make();

  /// The loop the timer runs on; the application sets it once. An activation
  /// asked for before there is a loop starts when one is set; none stops the timer.
  void setEventLoop(platform::runtime::EventLoop* loop);

  /// Starts the timer; changes nothing while active.
  void activate();
  /// Stops the timer.
  void deactivate();
  /// The period in ms (at least 1); neither starts nor stops the timer.
  void setInterval(std::int64_t ms);

  [[nodiscard]] bool isActive() const { return _active; }
  [[nodiscard]] std::int64_t interval() const { return _interval; }

  ~MessagePolling();

 private:
  MessagePolling() = default;
  void makeTimer();

  platform::runtime::EventLoop* _loop = nullptr;     ///< not owned; outlives the timer
  std::unique_ptr<platform::runtime::Timer> _timer;  ///< on _loop, when there is one
  std::int64_t _interval = DEFAULT_INTERVAL;
  bool _active = false;
};

}  // namespace tessilon
