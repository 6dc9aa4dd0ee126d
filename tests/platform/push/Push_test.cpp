/*
 * Checks two push implementations through their callbacks. UnsupportedPush turns each registration
 * into an error that arrives through the posting function it was given, and FakePush leaves it to
 * the test to answer registrations and deliver messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/push/FakePush.h"
#include "platform/push/UnsupportedPush.h"

namespace tessilon::platform::push {
namespace {

TEST(UnsupportedPush, ReportsItselfUnsupportedAndAnswersRegistrationsLaterWithAnError) {
  // Holds the posted calls until the test runs them, which shows that the error callback does not
  // fire inside registerDevice().
  std::vector<std::function<void()>> posted;
  UnsupportedPush push([&](std::function<void()> call) { posted.push_back(std::move(call)); });
  EXPECT_FALSE(push.isSupported());
  std::string error;
  bool token = false;
  push.registerDevice(
      "sender", [&](const std::string&) { token = true; }, [&](const std::string& e) { error = e; });
  EXPECT_TRUE(error.empty()) << "never inside the call";
  for (auto& call : posted) call();
  EXPECT_EQ(error, UnsupportedPush::NOT_SUPPORTED);
  EXPECT_FALSE(token);
}

TEST(FakePush, AnswersRegistrationsInOrderAndDeliversToTheReceiver) {
  FakePush push;
  std::vector<std::string> tokens;
  push.registerDevice(
      "s1", [&](const std::string& t) { tokens.push_back("1:" + t); }, nullptr);
  push.registerDevice(
      "s2", [&](const std::string& t) { tokens.push_back("2:" + t); }, nullptr);
  EXPECT_TRUE(push.answerRegistration("a"));
  EXPECT_TRUE(push.answerRegistration("b"));
  // Both registrations have been answered, oldest first, so a third token finds nobody waiting and
  // is reported as unused.
  EXPECT_FALSE(push.answerRegistration("c"));
  EXPECT_EQ(tokens, (std::vector<std::string>{"1:a", "2:b"}));
  EXPECT_FALSE(push.deliver("{}")) << "nobody listens yet";
  std::string got;
  push.setHandlers([&](const std::string& p) { got = p; }, nullptr);
  EXPECT_TRUE(push.deliver(R"({"messagetype":21})"));
  EXPECT_EQ(got, R"({"messagetype":21})");
}

}  // namespace
}  // namespace tessilon::platform::push
