/*
 * Runs the timer as one repeating call on the event loop, with its state in a shared block.
 * Starting registers the call, each tick counts and runs the callbacks, and stopping cancels it.
 * Callbacks may change the timer while a tick is under way, so the tick checks the state again
 * after onTimer.
 */
#include "platform/runtime/Timer.h"

#include <algorithm>

namespace tessilon::platform::runtime {

struct Timer::State {
  State(EventLoop& l, std::int64_t d, int r) : loop(l), delay(d), repeatCount(r) {}
  EventLoop& loop;
  std::int64_t delay;
  int repeatCount;
  int currentCount = 0;
  bool running = false;
  TimerId id = 0;
  std::uint64_t generation =
      0;  ///< raised by every start and stop, so a tick sees if its callback did either
  std::function<void()> onTimer;
  std::function<void()> onComplete;
};

Timer::Timer(EventLoop& loop, std::int64_t delayMs, int repeatCount)
    : _state(std::make_shared<State>(loop, std::max<std::int64_t>(delayMs, 1), std::max(repeatCount, 0))) {}

Timer::~Timer() { stop(); }

void Timer::schedule(const std::shared_ptr<State>& state) {
  std::weak_ptr<State> weak = state;
  // The loop's callback holds the state weakly, so it does not keep a destroyed timer's state
  // alive. The locked pointer keeps it valid for the whole tick, even if a callback destroys the
  // Timer.
  state->id = state->loop.callEvery(state->delay, [weak] {
    if (auto s = weak.lock()) tick(s);
  });
}

void Timer::tick(const std::shared_ptr<State>& s) {
  if (!s->running) return;
  const std::uint64_t generation = s->generation;
  ++s->currentCount;
  if (auto fn = s->onTimer) s->loop.invoke(fn);  // a copy: the callback may replace or destroy it
  // Testing running alone is not enough: a callback that calls stop() and start() leaves it true
  // but raises generation by two, and this tick must not finish the new run.
  if (s->generation != generation || !s->running) return;
  if (s->repeatCount > 0 && s->currentCount >= s->repeatCount) {
    // Cancelled and marked stopped before onComplete, so that callback can call start() and keep
    // its new registration.
    s->loop.cancel(s->id);
    s->running = false;
    ++s->generation;
    if (auto fn = s->onComplete) s->loop.invoke(fn);
  }
}

void Timer::start() {
  if (_state->running) return;
  _state->running = true;
  ++_state->generation;
  schedule(_state);
}

void Timer::stop() {
  if (!_state->running) return;
  _state->loop.cancel(_state->id);
  _state->running = false;
  ++_state->generation;
}

void Timer::reset() {
  stop();
  _state->currentCount = 0;
}

bool Timer::running() const { return _state->running; }
int Timer::currentCount() const { return _state->currentCount; }
std::int64_t Timer::delay() const { return _state->delay; }
int Timer::repeatCount() const { return _state->repeatCount; }

void Timer::setDelay(std::int64_t delayMs) {
  _state->delay = std::max<std::int64_t>(delayMs, 1);
  if (_state->running) {
    _state->loop.cancel(_state->id);
    // Generation stays as it is, so a delay changed inside onTimer does not stop that tick from
    // completing the timer.
    schedule(_state);
  }
}

void Timer::setRepeatCount(int repeatCount) {
  _state->repeatCount = std::max(repeatCount, 0);
  if (_state->running && _state->repeatCount > 0 && _state->currentCount >= _state->repeatCount) stop();
}

void Timer::onTimer(std::function<void()> fn) { _state->onTimer = std::move(fn); }
void Timer::onComplete(std::function<void()> fn) { _state->onComplete = std::move(fn); }

}  // namespace tessilon::platform::runtime
