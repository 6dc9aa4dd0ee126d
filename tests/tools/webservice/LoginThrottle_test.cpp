#include "webservice/LoginThrottle.h"

#include <gtest/gtest.h>

#include <string>

namespace tessilon::tools::webservice {
namespace {

TEST(LoginThrottleTest, AKeyIsRefusedWhileItsLimitOfFailuresIsWithinTheWindow) {
  LoginThrottle throttle({.perAddress = 100, .perAccount = 2, .windowMs = 1000});
  throttle.recordFailure("a", "kim", 0);
  EXPECT_TRUE(throttle.allows("a", "kim", 10));
  throttle.recordFailure("a", "kim", 500);
  EXPECT_FALSE(throttle.allows("a", "kim", 999));
  // the first failure leaves the window, the second is still in it
  EXPECT_TRUE(throttle.allows("a", "kim", 1000));
  throttle.recordFailure("a", "kim", 1000);
  EXPECT_FALSE(throttle.allows("b", "kim", 1499));
  EXPECT_TRUE(throttle.allows("b", "kim", 2000));
}

TEST(LoginThrottleTest, ItRemembersAtMostItsLimitOfKeysTheStalestGoingFirst) {
  LoginThrottle throttle({.perAddress = 1, .perAccount = 100, .windowMs = 1000000, .maxKeys = 2});
  throttle.recordFailure("old", "x", 1);
  throttle.recordFailure("mid", "y", 2);
  throttle.recordFailure("new", "z", 3);
  EXPECT_TRUE(throttle.allows("old", "w", 4));
  EXPECT_FALSE(throttle.allows("mid", "w", 4));
  EXPECT_FALSE(throttle.allows("new", "w", 4));
}

}  // namespace
}  // namespace tessilon::tools::webservice
