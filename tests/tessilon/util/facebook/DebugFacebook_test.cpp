#include "tessilon/util/facebook/DebugFacebook.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/util/Responder.h"

namespace tessilon {
namespace {

class DebugFacebookTest : public ::testing::Test {
 protected:
  /// A responder that notes when and with what it was answered.
  std::shared_ptr<IResponder> noting(std::vector<std::pair<std::int64_t, platform::mvc::Body>>& into) {
    // Holds a reference to the caller's vector, which must therefore outlive any answer still to
    // come.
    return std::make_shared<Responder>(
        [this, &into](const platform::mvc::Body& data) { into.emplace_back(clock.nowMs(), data); },
        [](const platform::mvc::Body&) { ADD_FAILURE() << "no fault expected"; });
  }
  // Moves the clock before stepping the loop, in steps of 100 ms, so an answer is stamped within
  // 100 ms of its due time instead of at the end of the run.
  void runFor(std::int64_t ms) {
    for (std::int64_t t = 0; t < ms; t += 100) {
      clock.advance(100);
      loop.step();
    }
  }

  // Must be declared before the loop, which is constructed from it.
  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
};

TEST_F(DebugFacebookTest, ReportsItselfUnsupportedAndLoggedNeitherInNorOut) {
  DebugFacebook facebook(&loop);
  EXPECT_FALSE(facebook.isSupported());
  EXPECT_FALSE(facebook.isLoggedIn());
  EXPECT_FALSE(facebook.isLoggedOut());
  EXPECT_EQ(facebook.getAccessToken(), "");
  EXPECT_EQ(facebook.getExpirationTimestamp(), 0);
}

TEST_F(DebugFacebookTest, AnswersLoginLogoutProfileAndPictureLaterAndTheRestNever) {
  std::vector<std::pair<std::int64_t, platform::mvc::Body>> login, logout, profile, picture, friends;
  {
    DebugFacebook facebook(&loop);
    facebook.initFacebook("app");
    facebook.login({}, noting(login));
    facebook.logout(noting(logout));
    facebook.logout();  // no responder: nothing to answer
    facebook.getUserInfo(noting(profile));
    facebook.requestProfilePicture(noting(picture));
    facebook.getFriends(noting(friends));
    // Stops just short of 2000 ms: the picture, due at 1000, has come, while the login has not.
    runFor(1900);
    EXPECT_TRUE(login.empty());
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].first, 1000);
  }  // answers still come after the connector is gone
  // The vectors live outside the inner scope, so these late answers still have somewhere to go.
  runFor(10000);
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].first, 2000);
  EXPECT_TRUE(login[0].second.isNone());
  ASSERT_EQ(logout.size(), 1u);
  ASSERT_EQ(profile.size(), 1u);
  for (const char* member :
       {"id", "name", "first_name", "last_name", "link", "username", "verified", "updated_time"})
    EXPECT_FALSE(profile[0].second[member].isNone()) << member;
  EXPECT_TRUE(profile[0].second["error"].isNone());
  auto data = picture[0].second["data"];
  for (const char* member : {"url", "width", "height", "is_silhouette"})
    EXPECT_FALSE(data[member].isNone()) << member;
  EXPECT_TRUE(friends.empty());
}

TEST_F(DebugFacebookTest, WithoutALoopNothingIsAnswered) {
  std::vector<std::pair<std::int64_t, platform::mvc::Body>> login;
  // The delayed answers need the loop; without one the request is accepted and dropped.
  DebugFacebook facebook(nullptr);
  facebook.login({}, noting(login));
  runFor(5000);
  EXPECT_TRUE(login.empty());
}

}  // namespace
}  // namespace tessilon
