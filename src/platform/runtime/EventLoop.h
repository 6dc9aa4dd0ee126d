#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Clock.h"

namespace tessilon::platform::runtime {

/// Identifies a delayed or repeating call of an EventLoop; 0 is never used.
using TimerId = std::uint64_t;
/// Identifies a frame, activation or poll listener of an EventLoop; 0 is never used.
using ListenerId = std::uint64_t;

/// The program's one event loop, on one thread: delayed and repeating calls,
/// frame ticks, activation changes, pollers and posted calls.
///
/// One step() does, in this order:
///   1. posted calls (those posted before the step began),
///   2. due timers, earliest due first (equal due times in scheduling order),
///   3. pollers, in the order they were added,
///   4. one frame, if a frame is due.
/// Rules a caller can rely on:
///   - A timer cancelled during a step (by any callback) does not fire after that.
///   - A call scheduled or posted during a step runs on a later step, even with
///     delay 0, so callbacks never recurse into the loop.
///   - Listeners added during a dispatch are not called by that dispatch; listeners
///     removed during it are not called any more.
///   - After a stall (the clock jumped far ahead) a repeating call fires at most
///     MAX_CATCH_UP times in one step; the rest of its backlog is dropped and its
///     next call is due one interval after the step's time.
///   - Frames never pile up: at most one frame per step; its dt is the real time
///     since the previous frame, capped at MAX_FRAME_DT seconds. Frame n after the
///     last rate change is due at floor(n * 1000 / frameRate) ms after it, so 60
///     fps gives frames at 16, 33, 50, ... ms.
///   - With a frame demand set, frames run only while it wants them. Once it wants
///     none, frames pause; the first wanted frame after a pause runs as soon as one
///     frame interval has passed since the last frame (in the same step when it has),
///     with dt 0, and the cadence starts again from it. A paused loop sleeps until the
///     next timer, a poller's wake-up time or MAX_WAIT_MS, whichever comes first.
///   - An exception thrown by any callback is caught here and handed to the error
///     handler (by default written to stderr); the step goes on.
class EventLoop {
 public:
  static constexpr int FOREGROUND_FRAME_RATE = 60;
  static constexpr int BACKGROUND_FRAME_RATE = 1;
  static constexpr int MAX_CATCH_UP = 5;             ///< calls of one repeating timer per step
  static constexpr double MAX_FRAME_DT = 0.25;       ///< seconds
  static constexpr std::int64_t MAX_WAIT_MS = 1000;  ///< longest sleep while frames pause

  explicit EventLoop(Clock& clock);
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  [[nodiscard]] Clock& clock() const { return _clock; }
  [[nodiscard]] std::int64_t nowMs() const { return _clock.nowMs(); }

  // delayed calls
  /// Calls fn once, delayMs from now (a negative delay counts as 0).
  TimerId callLater(std::int64_t delayMs, std::function<void()> fn);
  /// Calls fn every intervalMs (at least 1) until cancelled; first call one
  /// interval from now.
  TimerId callEvery(std::int64_t intervalMs, std::function<void()> fn);
  /// Cancels a pending call; unknown or finished ids are ignored.
  void cancel(TimerId id);
  [[nodiscard]] bool isPending(TimerId id) const;
  /// Runs fn at the next step.
  void post(std::function<void()> fn);

  // frames
  ListenerId addFrameListener(std::function<void(double dtSeconds)> fn);
  void removeFrameListener(ListenerId id);
  /// Frames per second, at least 1. Restarts the frame cadence from now.
  void setFrameRate(int fps);
  [[nodiscard]] int frameRate() const { return _frameRate; }
  /// Frames run only while `wanted` returns true (something changed on screen, an
  /// animation runs); empty (the default) runs every due frame. Asked once per step.
  void setFrameDemand(std::function<bool()> wanted);
  /// Frames run so far (all listeners called once each).
  [[nodiscard]] std::uint64_t framesRun() const { return _framesRun; }

  // activation
  /// Switches to the foreground (60 fps) or background (1 fps) frame rate and, if
  /// the state changed, calls the activation listeners at once.
  void setActive(bool active);
  [[nodiscard]] bool isActive() const { return _active; }
  ListenerId addActivationListener(std::function<void(bool active)> fn);
  void removeActivationListener(ListenerId id);

  // polling
  /// fn is called once every step (network, window events). `nextPollMs`, when given,
  /// says how soon fn must run again (ms; negative: whenever the loop wakes next), so a
  /// loop whose frames pause still wakes for it.
  ListenerId addPoller(std::function<void()> fn, std::function<std::int64_t()> nextPollMs = {});
  void removePoller(ListenerId id);

  // running
  /// One iteration as described above; never blocks.
  void step();
  /// Steps until quit(), sleeping between steps until the next due timer or frame.
  /// Without a frame demand it never sleeps longer than one frame interval, so pollers
  /// keep running; with one see the rules above.
  void run();
  /// Makes run() return after the current step.
  void quit() { _quit = true; }
  /// Replaces how run() waits (default: the thread sleeps); tests pass one that
  /// advances a ManualClock.
  void setSleeper(std::function<void(std::int64_t ms)> sleeper);
  /// How long run() would sleep after a step right now, in ms.
  [[nodiscard]] std::int64_t sleepTimeMs() const;

  // errors
  void setErrorHandler(std::function<void(const std::string& what)> handler);
  /// Runs fn, handing any exception to the error handler. For code that calls
  /// back from inside a loop callback and must go on after a failure.
  void invoke(const std::function<void()>& fn);

 private:
  using Callback = std::shared_ptr<std::function<void()>>;
  struct Entry {
    std::int64_t dueMs;
    std::uint64_t order;      ///< tie-break among equal due times
    std::int64_t intervalMs;  ///< 0 for a one-shot call
    std::uint64_t bornStep;   ///< the step counter when it was scheduled
    std::uint64_t firedStep;  ///< the step of the last calls counted in firedInStep
    int firedInStep;          ///< calls made in firedStep
    Callback fn;
  };
  using QueueKey = std::tuple<std::int64_t, std::uint64_t, TimerId>;

  TimerId schedule(std::int64_t delayMs, std::int64_t intervalMs, std::function<void()> fn);
  void runTimers(std::int64_t now);
  void runFrame(std::int64_t now);
  [[nodiscard]] std::int64_t frameDueMs(std::int64_t index) const;
  struct Poller {
    Callback fn;
    std::function<std::int64_t()> nextPollMs;  ///< may be empty
  };
  void report(const std::string& what);
  template <typename F>
  void guarded(F&& f);

  Clock& _clock;
  std::map<TimerId, Entry> _timers;  ///< pending calls by id
  std::set<QueueKey> _queue;         ///< pending calls by (due, order)
  TimerId _nextTimerId = 1;
  std::uint64_t _nextOrder = 1;
  std::uint64_t _stepCount = 0;  ///< steps begun so far
  std::vector<std::function<void()>> _posted;
  std::map<ListenerId, std::shared_ptr<std::function<void(double)>>> _frameListeners;
  std::map<ListenerId, std::shared_ptr<std::function<void(bool)>>> _activationListeners;
  std::map<ListenerId, Poller> _pollers;
  ListenerId _nextListenerId = 1;
  int _frameRate = FOREGROUND_FRAME_RATE;
  bool _active = true;
  std::int64_t _frameBaseMs;           ///< when the current frame cadence began
  std::int64_t _frameIndex = 0;        ///< frames since _frameBaseMs
  std::int64_t _lastFrameMs;           ///< time of the previous frame, for dt
  std::function<bool()> _frameDemand;  ///< empty: every due frame runs
  bool _framesPaused = false;          ///< the demand wanted no frame at the last step
  std::uint64_t _framesRun = 0;
  bool _quit = false;
  std::function<void(std::int64_t)> _sleeper;
  std::function<void(const std::string&)> _errorHandler;
};

}  // namespace tessilon::platform::runtime
