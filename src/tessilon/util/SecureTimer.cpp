/*
 * Answers time requests from a cached server date that a monotonic clock moves forward. With a
 * date cached, getTime calls back before it returns; without one it asks the server time service,
 * whose answer fills the cache for later calls. The functions share the one TimerState in the
 * service slot, so setServices and reset replace services and date together.
 */
#include "tessilon/util/SecureTimer.h"

#include "tessilon/util/Clocks.h"

namespace tessilon {

namespace {

struct TimerState {
  std::shared_ptr<IServerTime> serverTime;
  std::shared_ptr<const platform::runtime::Clock> clock;  ///< null: Clocks::monotonic()
  SecureTimer::DatePtr cached;
  std::int64_t lastUpdate = 0;  ///< monotonic ms when `cached` was last moved
};

constinit platform::runtime::ServiceSlot<TimerState> timer("the secure timer");

TimerState& state() { return timer.get(); }

std::int64_t nowMs() {
  auto& s = state();
  return s.clock ? s.clock->nowMs() : Clocks::monotonic().nowMs();
}

}  // namespace

void SecureTimer::getTime(const ResultHandler& resultHandler, const ErrorHandler& errorHandler) {
  auto& s = state();
  if (s.cached) {
    const std::int64_t now = nowMs();
    // With lastUpdate 1000 and now 1600 the date moves by 600 ms. lastUpdate must follow, or the
    // next call would add those 600 ms again.
    s.cached->time += now - s.lastUpdate;
    s.lastUpdate = now;
    if (resultHandler) resultHandler(s.cached);
    return;
  }
  if (!s.serverTime) {
    if (errorHandler) errorHandler("no game backend clock", NO_SERVICE);
    return;
  }
  s.serverTime->requestServerTime(
      [resultHandler](std::int64_t epochMs) {
        auto& st = state();
        st.cached = std::make_shared<Date>(Date{epochMs});
        // Marks the moment the answer arrived, the starting point for the first later advance.
        st.lastUpdate = nowMs();
        if (resultHandler) resultHandler(st.cached);
      },
      [errorHandler](const std::string& message, int code) {
        if (errorHandler) errorHandler(message, code);
      });
}

void SecureTimer::setServices(std::shared_ptr<IServerTime> serverTime,
                              std::shared_ptr<const platform::runtime::Clock> clock) {
  state() = TimerState{std::move(serverTime), std::move(clock), nullptr, 0};
}

void SecureTimer::reset() { state() = TimerState{}; }

platform::runtime::ServiceScope SecureTimer::make() { return timer.open(); }

}  // namespace tessilon
