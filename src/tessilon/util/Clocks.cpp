/*
 * Keeps the current clocks in a service slot, from which the accessors, set and reset read or
 * replace them.
 */
#include "tessilon/util/Clocks.h"

namespace tessilon {

namespace {

struct ClockState {
  std::shared_ptr<const platform::runtime::Clock> monotonic =
      std::make_shared<platform::runtime::SystemClock>();
  std::shared_ptr<const platform::runtime::WallClock> wall =
      std::make_shared<platform::runtime::SystemWallClock>();
};

constinit platform::runtime::ServiceSlot<ClockState> clocks("the clocks");

ClockState& state() { return clocks.get(); }

}  // namespace

// The reference does not own the clock; after set or reset replaces it, an earlier reference may
// dangle.
const platform::runtime::Clock& Clocks::monotonic() { return *state().monotonic; }
const platform::runtime::WallClock& Clocks::wall() { return *state().wall; }

void Clocks::set(std::shared_ptr<const platform::runtime::Clock> monotonic,
                 std::shared_ptr<const platform::runtime::WallClock> wall) {
  // Each clock is replaced separately, so one can be manual while the other stays.
  if (monotonic) state().monotonic = std::move(monotonic);
  if (wall) state().wall = std::move(wall);
}

void Clocks::reset() { state() = ClockState{}; }

platform::runtime::ServiceScope Clocks::make() { return clocks.open(); }

}  // namespace tessilon
