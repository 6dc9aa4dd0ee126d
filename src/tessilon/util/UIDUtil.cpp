/*
 * Builds an identifier from 24 random hex digits, one draw each, and 8 digits of wall-clock time
 * placed before the last 4 random ones.
 */
#include "tessilon/util/UIDUtil.h"

#include <cstdio>

#include "tessilon/util/Clocks.h"
#include "tessilon/util/Random.h"

namespace tessilon {

namespace {

constexpr const char* HEX = "0123456789ABCDEF";

void appendRandom(std::string& out, int count, IRandom& random) {
  for (int i = 0; i < count; ++i) {
    // A draw of 0.5 gives 8; draws from 0 up to but not including 1 give 0 to 15.
    int digit = static_cast<int>(random.next() * 16);
    if (digit < 0) digit = 0;
    if (digit > 15) digit = 15;  // a source that reaches 1 must not leave the alphabet
    out += HEX[digit];
  }
}

}  // namespace

std::string UIDUtil::createUID() { return createUID(Random::source(), Clocks::wall()); }

std::string UIDUtil::createUID(IRandom& random, const platform::runtime::WallClock& clock) {
  std::string uid;
  uid.reserve(36);
  appendRandom(uid, 8, random);
  for (int i = 0; i < 3; ++i) {
    uid += '-';
    appendRandom(uid, 4, random);
  }
  uid += '-';
  char time[24];
  // Padding to 8 digits keeps the substr below from starting before the text; longer times lose
  // their leading digits.
  std::snprintf(time, sizeof time, "%08llX", static_cast<unsigned long long>(clock.epochMs()));
  const std::string timeText(time);
  uid += timeText.substr(timeText.size() - 8);
  appendRandom(uid, 4, random);
  return uid;
}

}  // namespace tessilon
