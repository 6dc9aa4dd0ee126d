/*
 * Checks the life of a service's state in a slot: opening a scope creates it, find and get reach
 * it, and the end of the scope removes it. The slot is one object shared by the tests here, so
 * each test has to leave it empty for the next. Nested scopes must be released inner first, which
 * brings the outer state back.
 */
#include "platform/runtime/ServiceSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessilon::platform::runtime {
namespace {

struct Counter {
  explicit Counter(int start = 0) : value(start) {}
  int value;
};

// constinit makes the build fail if the slot ever needs run-time initialisation.
constinit ServiceSlot<Counter> counter("the counter");

TEST(ServiceSlot, HoldsTheStateOnlyWhileItsScopeIsKept) {
  EXPECT_EQ(counter.find(), nullptr);
  {
    ServiceScope scope = counter.open(3);
    EXPECT_TRUE(scope.isOpen());
    EXPECT_EQ(scope.name(), "the counter");
    EXPECT_EQ(counter.get().value, 3);
    counter.get().value = 4;
    EXPECT_EQ(counter.find()->value, 4);
  }
  EXPECT_EQ(counter.find(), nullptr) << "the scope took its state out when it went";
  const ServiceScope again = counter.open();
  EXPECT_EQ(counter.get().value, 0) << "a new scope starts fresh";
}

TEST(ServiceSlot, ANestedScopeGivesTheOuterStateBackAndReleasingTwiceDoesNothing) {
  ServiceScope outer = counter.open(1);
  {
    ServiceScope inner = counter.open(2);
    EXPECT_EQ(counter.get().value, 2);
    inner.release();
    EXPECT_FALSE(inner.isOpen());
    EXPECT_EQ(counter.get().value, 1);
    // A second release must not take out the outer state, so the value stays 1.
    inner.release();
    EXPECT_EQ(counter.get().value, 1);
  }
  EXPECT_EQ(counter.get().value, 1);
  ServiceScope moved = std::move(outer);
  EXPECT_FALSE(outer.isOpen());  // NOLINT(bugprone-use-after-move): a moved-from scope is empty
  EXPECT_EQ(counter.get().value, 1) << "moving a scope keeps its state";
  moved.release();
  EXPECT_EQ(counter.find(), nullptr);
}

TEST(ServiceSlotDeathTest, AServiceUsedWithNoOwnerStopsTheProgramByName) {
  // The threadsafe style runs the death test in a freshly started process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)counter.get(), "the counter was used while nothing owned it");
}

}  // namespace
}  // namespace tessilon::platform::runtime
