/*
 * Drives the login throttle with made-up times, which recordFailure and waitMs take as an
 * argument, to check delays, forgetting and the key limit without sleeping.
 */
#include "webservice/LoginThrottle.h"

#include <gtest/gtest.h>

namespace tessilon::tools::webservice {
namespace {

TEST(LoginThrottleTest, DelaysDoubleFromTheFirstFailureBeyondTheFreeOnesUpToTheBound) {
  // Only the pair of address and account can use up its free failures here: the test records about
  // a hundred, far below the 1000 allowed per account and per address.
  LoginThrottle throttle({.freePerPair = 2,
                          .freePerAccount = 1000,
                          .freePerAddress = 1000,
                          .firstDelayMs = 100,
                          .maxDelayMs = 350,
                          .windowMs = 10000});
  throttle.recordFailure("a", "kim", 0);
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 0), 0);
  throttle.recordFailure("a", "kim", 0);
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 0), 100);
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 60), 40);
  throttle.recordFailure("a", "kim", 100);
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 100), 200);
  throttle.recordFailure("a", "kim", 300);
  // The fourth failure would double 200 to 400, which the bound cuts to 350.
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 300), 350);
  for (int i = 0; i < 100; ++i) throttle.recordFailure("a", "kim", 700);
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 700), 350) << "bounded, however many";
  EXPECT_EQ(throttle.waitMs("b", "kim", "", 700), 0) << "another address on the account is not the pair";
  // a quiet window forgets them all
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 700 + 10000), 0);
  // This failure shows the forgetting: on top of the old count it would cost 350 at once, but it
  // is the first again and free.
  throttle.recordFailure("a", "kim", 20000);
  EXPECT_EQ(throttle.waitMs("a", "kim", "", 20000), 0);
}

TEST(LoginThrottleTest, ItRemembersAtMostItsLimitOfKeysTheStalestGoingFirst) {
  LoginThrottle throttle({.freePerPair = 1,
                          .freePerAccount = 100,
                          .freePerAddress = 100,
                          .firstDelayMs = 1000,
                          .windowMs = 1000000,
                          .maxKeys = 2});
  throttle.recordFailure("old", "x", 1);
  throttle.recordFailure("mid", "y", 2);
  throttle.recordFailure("new", "z", 3);
  // The first pair's delay would run until 1001, so no wait at 4 means it was dropped.
  EXPECT_EQ(throttle.waitMs("old", "x", "", 4), 0);
  EXPECT_GT(throttle.waitMs("mid", "y", "", 4), 0);
  EXPECT_GT(throttle.waitMs("new", "z", "", 4), 0);
}

}  // namespace
}  // namespace tessilon::tools::webservice
