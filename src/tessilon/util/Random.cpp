#include "tessilon/util/Random.h"

#include "tessilon/util/SystemRandom.h"

namespace tessilon {

namespace {

std::shared_ptr<IRandom>& installed() {
  static std::shared_ptr<IRandom> source = std::make_shared<SystemRandom>();
  return source;
}

}  // namespace

IRandom& Random::source() { return *installed(); }

void Random::setSource(std::shared_ptr<IRandom> source) {
  installed() = source ? std::move(source) : std::make_shared<SystemRandom>();
}

}  // namespace tessilon
