/*
 * Runs one thread's callbacks in a fixed order per step and works out how long the thread may
 * sleep in between. Timers live in two containers, _timers by id and _queue by due time, which
 * must change together. step() reads the clock once for both timers and frames, so a slow callback
 * does not make further timers due within that step. run() alternates step() and sleepTimeMs(),
 * which checks the due times the next step will act on.
 */
#include "platform/runtime/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <thread>

namespace tessilon::platform::runtime {

// _lastFrameMs copies _frameBaseMs, which works because the class declares _frameBaseMs first;
// swapping the two members would read an unset value.
EventLoop::EventLoop(Clock& clock) : _clock(clock), _frameBaseMs(clock.nowMs()), _lastFrameMs(_frameBaseMs) {}

template <typename F>
void EventLoop::guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    report(e.what());
  } catch (...) {
    report("unknown exception");
  }
}

// --- delayed calls ---------------------------------------------------------

TimerId EventLoop::schedule(std::int64_t delayMs, std::int64_t intervalMs, std::function<void()> fn) {
  if (!fn) return 0;
  const TimerId id = _nextTimerId++;
  // The current step count is stored as the birth step: runTimers skips the entry while that step
  // runs, yet a call scheduled between steps can fire in the very next one.
  Entry entry{
      _clock.nowMs() + std::max<std::int64_t>(delayMs, 0),   _nextOrder++, intervalMs, _stepCount, 0, 0,
      std::make_shared<std::function<void()>>(std::move(fn))};
  _queue.insert({entry.dueMs, entry.order, id});
  _timers.emplace(id, std::move(entry));
  return id;
}

TimerId EventLoop::callLater(std::int64_t delayMs, std::function<void()> fn) {
  return schedule(delayMs, 0, std::move(fn));
}

TimerId EventLoop::callEvery(std::int64_t intervalMs, std::function<void()> fn) {
  intervalMs = std::max<std::int64_t>(intervalMs, 1);
  return schedule(intervalMs, intervalMs, std::move(fn));
}

void EventLoop::cancel(TimerId id) {
  auto it = _timers.find(id);
  if (it == _timers.end()) return;
  // The key has to match the entry's present dueMs and order, which change each time a repeating
  // timer fires.
  _queue.erase({it->second.dueMs, it->second.order, id});
  _timers.erase(it);
}

bool EventLoop::isPending(TimerId id) const { return _timers.count(id) != 0; }

void EventLoop::post(std::function<void()> fn) {
  if (fn) _posted.push_back(std::move(fn));
}

// --- frames ------------------------------------------------------------------

ListenerId EventLoop::addFrameListener(std::function<void(double dtSeconds)> fn) {
  const ListenerId id = _nextListenerId++;
  _frameListeners.emplace(id, std::make_shared<std::function<void(double)>>(std::move(fn)));
  return id;
}

void EventLoop::removeFrameListener(ListenerId id) { _frameListeners.erase(id); }

void EventLoop::setFrameRate(int fps) {
  fps = std::max(fps, 1);
  // Setting the same rate again leaves the cadence alone, so repeated calls cannot keep pushing
  // the next frame back.
  if (fps == _frameRate) return;
  _frameRate = fps;
  _frameBaseMs = _clock.nowMs();
  _frameIndex = 0;
}

// --- activation ----------------------------------------------------------

void EventLoop::setActive(bool active) {
  if (active == _active) return;
  _active = active;
  setFrameRate(active ? FOREGROUND_FRAME_RATE : BACKGROUND_FRAME_RATE);
  // Ids are collected first because a listener may add or remove listeners, and erasing the
  // current one would invalidate a map iterator. Looking each id up again skips those removed
  // meanwhile.
  std::vector<ListenerId> ids;
  for (const auto& [id, fn] : _activationListeners) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = _activationListeners.find(id);
    if (it == _activationListeners.end()) continue;
    auto fn = it->second;  // keeps the function alive if it removes itself
    guarded([&] { (*fn)(active); });
  }
}

ListenerId EventLoop::addActivationListener(std::function<void(bool active)> fn) {
  const ListenerId id = _nextListenerId++;
  _activationListeners.emplace(id, std::make_shared<std::function<void(bool)>>(std::move(fn)));
  return id;
}

void EventLoop::removeActivationListener(ListenerId id) { _activationListeners.erase(id); }

// --- polling -------------------------------------------------------------

ListenerId EventLoop::addPoller(std::function<void()> fn, std::function<std::int64_t()> nextPollMs) {
  const ListenerId id = _nextListenerId++;
  _pollers.emplace(id, Poller{std::make_shared<std::function<void()>>(std::move(fn)), std::move(nextPollMs)});
  return id;
}

void EventLoop::removePoller(ListenerId id) { _pollers.erase(id); }

// --- running -------------------------------------------------------------

void EventLoop::step() {
  ++_stepCount;
  const std::int64_t now = _clock.nowMs();

  // 1. posted calls; those posted now wait for the next step
  std::vector<std::function<void()>> posted;
  posted.swap(_posted);
  for (auto& fn : posted) guarded(fn);

  // 2. due timers
  runTimers(now);

  // 3. pollers
  std::vector<ListenerId> ids;
  for (const auto& [id, poller] : _pollers) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = _pollers.find(id);
    if (it == _pollers.end()) continue;
    auto fn = it->second.fn;
    guarded(*fn);
  }

  // 4. one frame
  runFrame(now);
}

void EventLoop::runTimers(std::int64_t now) {
  auto it = _queue.begin();
  while (it != _queue.end()) {
    const auto [due, order, id] = *it;
    if (due > now) break;
    Entry& entry = _timers.at(id);
    if (entry.bornStep >= _stepCount) {  // scheduled during this step: next step
      ++it;
      continue;
    }
    _queue.erase(it);
    // The copied pointer keeps the function alive even if it cancels its own timer. A one-shot
    // entry is erased before the call, so isPending() is already false inside it.
    Callback fn = entry.fn;
    if (entry.intervalMs == 0) {
      _timers.erase(id);
    } else {
      if (entry.firedStep != _stepCount) {
        entry.firedStep = _stepCount;
        entry.firedInStep = 0;
      }
      ++entry.firedInStep;
      entry.dueMs += entry.intervalMs;
      // With an interval of 10 ms, a first due time of 10 and now at 100, the calls due at 10 to
      // 50 run; the fifth would leave 60 as the next due time, so it becomes 110.
      if (entry.firedInStep >= MAX_CATCH_UP && entry.dueMs <= now) entry.dueMs = now + entry.intervalMs;
      // A fresh order puts the repeat behind timers already waiting for the same due time.
      entry.order = _nextOrder++;
      _queue.insert({entry.dueMs, entry.order, id});
    }
    guarded(*fn);
    it = _queue.begin();  // the callback may have changed the queue
  }
}

std::int64_t EventLoop::frameDueMs(std::int64_t index) const {
  const double interval = 1000.0 / _frameRate;
  // Counting from the base instead of the previous frame keeps rounding from adding up: at 60 fps
  // with base 1000, frame 4 is due at 1066.
  return _frameBaseMs + static_cast<std::int64_t>(std::floor(static_cast<double>(index) * interval));
}

void EventLoop::setFrameDemand(std::function<bool()> wanted) { _frameDemand = std::move(wanted); }

void EventLoop::runFrame(std::int64_t now) {
  // Starts true so that a demand that throws still lets frames run.
  bool wanted = true;
  if (_frameDemand) guarded([&] { wanted = _frameDemand(); });
  if (!wanted) {
    _framesPaused = true;
    return;
  }
  double dt = 0;
  if (_framesPaused) {
    // What is wanted now began during the pause: show it at once, but never sooner
    // than one interval after the last frame. It moves on by at most one interval, as
    // it would have on the first frame after it began.
    const double interval = 1000.0 / _frameRate;
    const auto sinceLast = static_cast<double>(now - _lastFrameMs);
    // At 60 fps this holds the frame back until 16 ms after the last one, leaving _framesPaused
    // set so the next step tries again. If the clock was set back, sinceLast is negative and the
    // frame runs at once with dt 0.
    if (sinceLast >= 0 && sinceLast < std::floor(interval)) return;
    dt = std::clamp(sinceLast, 0.0, interval) / 1000.0;
    _framesPaused = false;
    _frameBaseMs = now;
    _frameIndex = 0;
  } else {
    if (now < frameDueMs(_frameIndex + 1)) return;
    dt = std::clamp(static_cast<double>(now - _lastFrameMs) / 1000.0, 0.0, MAX_FRAME_DT);
    ++_frameIndex;
    // At 60 fps with base 0 and now at 100, frame 1 was due at 16 and frame 2 at 33, so the base
    // moves to 100 and the next frame is due at 116.
    if (frameDueMs(_frameIndex + 1) <=
        now) {  // a stall: start the cadence afresh instead of piling up frames
      _frameBaseMs = now;
      _frameIndex = 0;
    }
  }
  _lastFrameMs = now;
  ++_framesRun;
  std::vector<ListenerId> ids;
  for (const auto& [id, fn] : _frameListeners) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = _frameListeners.find(id);
    if (it == _frameListeners.end()) continue;
    auto fn = it->second;
    guarded([&] { (*fn)(dt); });
  }
}

std::int64_t EventLoop::sleepTimeMs() const {
  if (!_posted.empty()) return 0;
  const std::int64_t now = _clock.nowMs();
  const auto interval = static_cast<std::int64_t>(1000.0 / _frameRate);
  std::int64_t wait = 0;
  if (!_frameDemand) {
    wait =
        std::min(interval, frameDueMs(_frameIndex + 1) - now);  // pollers run at least once a frame interval
  } else {
    wait = MAX_WAIT_MS;
    bool wanted = false;
    try {
      wanted = _frameDemand();
    } catch (...) {
      wanted = true;  // the step reports it; keep frames coming meanwhile
    }
    // These match the due times runFrame checks, so the loop does not wake too early for the
    // frame.
    if (wanted)
      wait = std::min(wait, (_framesPaused ? _lastFrameMs + interval : frameDueMs(_frameIndex + 1)) - now);
  }
  for (const auto& [id, poller] : _pollers) {
    if (!poller.nextPollMs) continue;
    std::int64_t next = -1;
    try {
      next = poller.nextPollMs();
    } catch (...) {
      next = interval;
    }
    if (next >= 0) wait = std::min(wait, next);
  }
  if (!_queue.empty()) wait = std::min(wait, std::get<0>(*_queue.begin()) - now);
  return std::max<std::int64_t>(wait, 0);
}

void EventLoop::run() {
  while (!_quit) {
    step();
    if (_quit) break;
    const std::int64_t ms = sleepTimeMs();
    if (_sleeper) {
      _sleeper(ms);
    } else if (ms > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
  }
  // Cleared so that run() can be called again. A quit() made before run() makes it return without
  // a step and is used up here.
  _quit = false;
}

void EventLoop::setSleeper(std::function<void(std::int64_t ms)> sleeper) { _sleeper = std::move(sleeper); }

// --- errors --------------------------------------------------------------

void EventLoop::setErrorHandler(std::function<void(const std::string& what)> handler) {
  _errorHandler = std::move(handler);
}

void EventLoop::invoke(const std::function<void()>& fn) { guarded(fn); }

void EventLoop::report(const std::string& what) {
  if (_errorHandler) {
    try {
      _errorHandler(what);
      return;
    } catch (...) {
      std::fputs("event loop: the error handler threw\n", stderr);
    }
  }
  // Also reached when the handler threw, so the original message is not lost.
  std::fprintf(stderr, "event loop: uncaught exception: %s\n", what.c_str());
}

}  // namespace tessilon::platform::runtime
