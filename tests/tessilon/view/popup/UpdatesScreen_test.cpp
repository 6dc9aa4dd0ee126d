/*
 * Opens the updates pop-up and checks the reward it pays, the effect it announces and where
 * closing it leads. The fixture records two notifications, the reward effect and the login
 * request, and the tests count them instead of looking for their results on the screen. The
 * balance or the kind of account is set before the pop-up opens, because the reward is paid on
 * showing and the account decides whether the login follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"
#include "tessilon/view/components/popup/UpdatesPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

// The updates screen: every show pays the thanks reward and flies it from the icon to
// the value; closing it leads a player who has not chosen an account to the login.
namespace tessilon::test {
namespace {

class UpdatesScreenTest : public PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    // Listening begins after the base SetUp, so nothing sent while the screens are built enters
    // the counts.
    trace = NotificationTrace::listen({"DISPLAY_LOGIN_DIALOG", "GAIN_REWARD_EFFECT"});
  }
  void TearDown() override {
    // The mediator is registered with a facade that outlives the test, so it is taken out before
    // the base fixture removes the view it works on.
    if (TessilonFacade::instance().hasMediator("UpdatesMediator"))
      TessilonFacade::instance().removeMediator("UpdatesMediator");
    PopUpFixture::TearDown();
  }
  [[nodiscard]] std::shared_ptr<UpdatesPopUpContent> screen() const { return frame->updatesContent(); }
  void open() {
    send("DISPLAY_UPDATE_DIALOG");
    animate(0.6);
  }
  // The amount goes in through addTessilons, so the start of a test is bound by the same cap as a
  // reward.
  void setBalance(double balance) {
    user->removeTessilons(user->tessilons());
    user->addTessilons(balance);
  }
  static platform::display::Point point(const platform::mvc::Body& body) {
    return {body["x"].asDouble(), body["y"].asDouble()};
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(UpdatesScreenTest, EachShowPaysTheRewardAndFliesItFromTheIconToTheValue) {
  // Starting from 100 and not from 0 shows that the reward is added to the balance and does not
  // replace it.
  setBalance(100);
  open();
  ASSERT_EQ(frame->content(), screen());
  EXPECT_TRUE(registered("UpdatesMediator"));
  EXPECT_EQ(frame->titleField()->text(), getString("popup.updates.title"));
  EXPECT_DOUBLE_EQ(user->tessilons(), 100 + Constants::UPDATE_REWARD) << "paid at the show, before any close";
  EXPECT_EQ(screen()->rewardValue()->text(), formatNumber(Constants::UPDATE_REWARD));
  EXPECT_EQ(screen()->thanks()->text(), getString("popup.updates.reward.title"));
  EXPECT_NE(screen()->text()->text().find(Constants::system().version), std::string::npos)
      << "the notes name the running version";

  ASSERT_EQ(trace->count("GAIN_REWARD_EFFECT"), 1);
  // entries.back() is the latest notification of either recorded name; at this point that is the
  // effect, counted just above. Its body is a list of two points, the start first and the end
  // second.
  const auto points = trace->entries.back().body.list();
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 2u);
  const auto icon = screen()->currencyIcon()->getBounds(nullptr);
  const auto value = screen()->rewardValue()->getBounds(nullptr);
  const auto from = point((*points)[0]);
  const auto to = point((*points)[1]);
  // The bounds are closed, so a point exactly on the edge still counts as inside.
  EXPECT_TRUE(icon.containsClosed(from)) << from.x << "," << from.y;
  EXPECT_TRUE(value.containsClosed(to)) << to.x << "," << to.y;
  EXPECT_EQ(from, screen()->rewardEffectStart());

  // a second show pays again: the start-up asks once per run and version
  send("ACTION_HIDE_POPUP");
  open();
  EXPECT_DOUBLE_EQ(user->tessilons(), 100 + 2 * Constants::UPDATE_REWARD);
  EXPECT_EQ(trace->count("GAIN_REWARD_EFFECT"), 2);
}

TEST_F(UpdatesScreenTest, TheBalanceCapHoldsForTheReward) {
  // Leaves room for 100, so a reward of 100 or more ends exactly at the cap. The screen still
  // names the full reward, not the part that fitted.
  setBalance(Constants::MAX_TESSILONS - 100);
  open();
  EXPECT_DOUBLE_EQ(user->tessilons(), Constants::MAX_TESSILONS);
  EXPECT_EQ(screen()->rewardValue()->text(), formatNumber(Constants::UPDATE_REWARD));
}

TEST_F(UpdatesScreenTest, ClosingLeadsOnlyAStillInitialAccountToTheLogin) {
  struct Case {
    const char* account;
    int logins;
  };
  const Case cases[] = {{"initial", 1}, {"local", 0}, {"user", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    const std::string kind = c.account;
    const auto account = user->account();
    // A cleared account is the "initial" case. The other two build on it, so no case inherits the
    // kind set by the one before.
    account->clear();
    if (kind == "local") account->setLocal();
    if (kind == "user") {
      account->setUser("player@example.test", "secret");
      account->accountID = "a1";
    }
    trace->clear();
    open();
    // The pop-up is left in two ways, by its close button here and by a notification further down,
    // and both must give the same count.
    tapOn(*frame->closeButton());
    EXPECT_EQ(trace->count("DISPLAY_LOGIN_DIALOG"), c.logins);
    // Read without letting time pass: the mediator goes with the tap, not at the end of the
    // closing animation.
    EXPECT_FALSE(registered("UpdatesMediator"));
    // the next show asks again
    trace->clear();
    open();
    send("ACTION_HIDE_POPUP");
    EXPECT_EQ(trace->count("DISPLAY_LOGIN_DIALOG"), c.logins);
    // The closing animation finishes here, so the next case opens on a settled frame.
    animate(0.6);
  }
}

// Another screen asked for while the updates screen shows: the switch still ends with
// exactly one content mediator registered, that of the content shown.
TEST_F(UpdatesScreenTest, ASwitchAwayKeepsOneRegisteredMediator) {
  // With an initial account, leaving the updates screen also asks for the login. That request
  // falls into the middle of the switch, and the achievements must still be what is shown at the
  // end.
  user->account()->clear();
  user->setHasSeenMissionHowTo(true);
  open();
  send("DISPLAY_ACHIEVEMENTS");
  EXPECT_FALSE(registered("UpdatesMediator"));
  EXPECT_EQ(std::dynamic_pointer_cast<AchievementsPopUpContent>(frame->content()),
            frame->achievementsContent());
  EXPECT_TRUE(registered("MissionsMediator"));
  EXPECT_EQ(trace->count("DISPLAY_LOGIN_DIALOG"), 1);
  // TearDown removes only the updates mediator, so this one is taken out here. The check covers
  // the case where the expectation above has failed.
  if (registered("MissionsMediator")) TessilonFacade::instance().removeMediator("MissionsMediator");
}

}  // namespace
}  // namespace tessilon::test
