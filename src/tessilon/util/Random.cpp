/*
 * Holds the installed random source in a service slot, starting with a SystemRandom.
 */
#include "tessilon/util/Random.h"

#include "tessilon/util/SystemRandom.h"

namespace tessilon {

namespace {

struct Source {
  std::shared_ptr<IRandom> source = std::make_shared<SystemRandom>();
};

constinit platform::runtime::ServiceSlot<Source> randomSource("the random source");

std::shared_ptr<IRandom>& installed() { return randomSource.get().source; }

}  // namespace

// The pointer is not null, because setSource() swaps null for a new SystemRandom. The reference
// does not keep the source alive once another is installed.
IRandom& Random::source() { return *installed(); }

platform::runtime::ServiceScope Random::make() { return randomSource.open(); }

void Random::setSource(std::shared_ptr<IRandom> source) {
  installed() = source ? std::move(source) : std::make_shared<SystemRandom>();
}

}  // namespace tessilon
