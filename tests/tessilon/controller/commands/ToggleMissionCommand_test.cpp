/*
 * Covers what happens when a mission is toggled. An inactive mission starts if a slot is free; an
 * active one pauses at once before the first dropped tile, and after it only once the player
 * accepts a prompt. The prompt's handlers run after the command has returned, so the tests take
 * the prompt out of the trace and call them directly. Creating a match is replaced by a script
 * that records the request. A test that needs a match calls runMatch before the toggle it
 * concerns.
 */
#include "tessilon/controller/commands/ToggleMissionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/support/UserFixture.h"

namespace tessilon::test {
namespace {

// Balance and completion notifications are not listened for, so they cannot disturb the exact name
// lists the tests compare.
const std::vector<std::string> TOGGLE_NAMES = {"UPDATE_MISSIONS_VIEW", "SHOW_ERROR_MESSAGE_EFFECT",
                                               "SHOW_PROMPT_DIALOG_EFFECT", "HIDE_PROMPT_DIALOG_EFFECT",
                                               "CREATE_NEW_GAME"};

class ToggleMissionTest : public UserFixture {
 protected:
  void SetUp() override {
    UserFixture::SetUp();
    u = startUser();
    // The match creation is not what is tested here: record what it was asked for.
    scriptCommand("CREATE_NEW_GAME", [this](ScriptedCommand&, platform::mvc::Notification& n) {
      created.push_back(n.body().as<GameMetaVO>());
    });
    trace = NotificationTrace::listen(TOGGLE_NAMES);
  }
  // Sends the proxy's own mission object, so the tests see the command's changes through
  // getMission.
  void toggle(std::int32_t id) { facade().sendNotification("ACTION_TOGGLE_MISSION", u->getMission(id)); }
  /// A running match of the kind in which a tile has been dropped (or not).
  void runMatch(std::int32_t type, std::int32_t mode, bool dropped) {
    auto game = TessilonFacade::gameProxy();
    game->createGame();
    game->setGameType(type);
    game->setGameMode(mode);
    // This flag decides whether a pause happens at once or has to be confirmed.
    game->setNumberSet(dropped);
  }
  [[nodiscard]] PromptDialogPtr shownPrompt() const {
    // Returns the oldest prompt in the trace, or null if there is none. A test that expects a
    // second prompt must clear the trace first.
    for (const auto& e : trace->entries)
      if (e.name == "SHOW_PROMPT_DIALOG_EFFECT") return e.body.as<PromptDialogVO>();
    return nullptr;
  }

  std::shared_ptr<UserProxy> u;
  std::shared_ptr<NotificationTrace> trace;
  // Filled by the scripted CREATE_NEW_GAME, so it stays empty as long as no new match is asked
  // for.
  std::vector<GameMetaPtr> created;
};

TEST_F(ToggleMissionTest, AnInactiveMissionStartsWhenASlotIsFree) {
  toggle(12);
  EXPECT_TRUE(u->getMission(12)->active());
  EXPECT_EQ(u->numActiveMissions(), 1);
  EXPECT_EQ(u->watchCount("combo2x"), 1);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"UPDATE_MISSIONS_VIEW"});
  EXPECT_TRUE(trace->entries[0].body.asBool());
}

TEST_F(ToggleMissionTest, WithNoFreeSlotTheStartIsRefusedWithAMessageForFiveSeconds) {
  toggle(12);
  trace->clear();
  // Mission 12 holds the only slot, so mission 13 has to be refused without leaving a watch on
  // combo3x.
  toggle(13);
  EXPECT_FALSE(u->getMission(13)->active());
  EXPECT_EQ(u->numActiveMissions(), 1);
  EXPECT_EQ(u->watchCount("combo3x"), 0);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"SHOW_ERROR_MESSAGE_EFFECT", "UPDATE_MISSIONS_VIEW"}));
  EXPECT_EQ(trace->entries[0].body["message"].asString(), "No slot free");
  EXPECT_EQ(trace->entries[0].body["duration"].asDouble(), 5);
}

TEST_F(ToggleMissionTest, BeforeTheFirstDropAnActiveMissionPausesAtOnce) {
  // Runs once without a match and once with a match in which no tile has been dropped. Each pass
  // ends with mission 12 paused, so both begin from the same state.
  for (bool withMatch : {false, true}) {
    if (withMatch) runMatch(2, 0, false);
    toggle(12);
    trace->clear();
    toggle(12);
    EXPECT_FALSE(u->getMission(12)->active());
    EXPECT_EQ(u->numActiveMissions(), 0);
    EXPECT_EQ(u->watchCount("combo2x"), 0);
    EXPECT_EQ(trace->names(), std::vector<std::string>{"UPDATE_MISSIONS_VIEW"});
    EXPECT_TRUE(trace->entries[0].body.asBool());
  }
  EXPECT_TRUE(created.empty());
}

TEST_F(ToggleMissionTest, AfterADropThePauseAsksFirstAndAcceptingStartsANewMatchOfTheSameKind) {
  // Type 4 and mode 2 are not zero, so the check on the new match shows that both were really
  // carried over.
  runMatch(4, 2, true);
  toggle(12);
  trace->clear();
  toggle(12);
  auto prompt = shownPrompt();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"SHOW_PROMPT_DIALOG_EFFECT"});
  EXPECT_EQ(prompt->message, "Pause it?");
  EXPECT_EQ(prompt->acceptButtonLabel, "PAUSE");
  // The prompt carries the mission it asks about.
  EXPECT_EQ(prompt->data.as<IMission>(), u->getMission(12));
  EXPECT_TRUE(u->getMission(12)->active());  // nothing changes until the answer
  ASSERT_TRUE(prompt->acceptButtonHandler);
  ASSERT_TRUE(prompt->cancelButtonHandler);

  trace->clear();
  // Accepting asks for the new match first, then hides the dialog, and updates the view last.
  prompt->acceptButtonHandler(*prompt);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->gameType(), 4);
  EXPECT_EQ(created[0]->gameMode, 2);
  EXPECT_EQ(created[0]->coinDeckType, 0);
  EXPECT_FALSE(u->getMission(12)->active());
  EXPECT_EQ(u->numActiveMissions(), 0);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"CREATE_NEW_GAME", "HIDE_PROMPT_DIALOG_EFFECT",
                                                      "UPDATE_MISSIONS_VIEW"}));
  // The view update carries false after an accepted pause, while the other paths in these tests
  // send true.
  EXPECT_FALSE(trace->entries.back().body.asBool(true));
}

TEST_F(ToggleMissionTest, CancellingThePromptKeepsTheMissionRunning) {
  runMatch(0, 0, true);
  // The first toggle starts the mission without asking, although a tile has been dropped. Only the
  // second one, a pause, opens the prompt.
  toggle(18);
  toggle(18);
  auto prompt = shownPrompt();
  ASSERT_TRUE(prompt);
  trace->clear();
  prompt->cancelButtonHandler(*prompt);
  EXPECT_TRUE(u->getMission(18)->active());
  EXPECT_EQ(u->numActiveMissions(), 1);
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"HIDE_PROMPT_DIALOG_EFFECT", "UPDATE_MISSIONS_VIEW"}));
  EXPECT_TRUE(trace->entries.back().body.asBool());
}

TEST_F(ToggleMissionTest, TheHandlersStillWorkAfterTheCommandObjectWasReused) {
  runMatch(3, 1, true);
  // Two slots let missions 12 and 13 run together, so each can have a pause prompt of its own.
  u->setMissionSlots(2);
  toggle(12);
  toggle(13);
  toggle(12);
  auto first = shownPrompt();
  // Without this, shownPrompt would find the prompt for mission 12 again.
  trace->clear();
  toggle(13);  // the pooled command runs again for another mission
  auto second = shownPrompt();
  ASSERT_TRUE(first && second);
  // The command last ran for mission 13. A handler that took its mission from the command object
  // would pause 13 here instead of 12.
  first->acceptButtonHandler(*first);
  EXPECT_FALSE(u->getMission(12)->active());
  EXPECT_TRUE(u->getMission(13)->active());
}

TEST_F(ToggleMissionTest, ACompletedMissionIsNotStartedAgainSoItsLastLevelIsNotPaidTwice) {
  toggle(12);
  u->getMission(12)->setLevel(5);
  u->remoteProgress()->combo2x = 799;
  u->addPropertyValue("combo2x", 1);  // pays level 5 and retires the mission
  ASSERT_TRUE(u->getMission(12)->isCompleted());
  // Read after the payout for 800, so a second payment would show as a difference.
  const double balance = u->tessilons();
  trace->clear();
  // The mission is inactive and a slot is free, so its completed state is the only thing that can
  // stop the start.
  toggle(12);
  EXPECT_FALSE(u->getMission(12)->active());
  EXPECT_EQ(u->numActiveMissions(), 0);
  EXPECT_FALSE(u->addPropertyValue("combo2x", 1));
  EXPECT_EQ(u->tessilons(), balance);
  EXPECT_EQ(trace->names(), std::vector<std::string>{"UPDATE_MISSIONS_VIEW"});
}

TEST_F(ToggleMissionTest, AMissionThatCannotBePausedIsIgnored) {
  // Mission 16 is active without ever having been started. The toggle leaves it so and does not
  // even update the view.
  toggle(16);
  // A body that is a number and not a mission is ignored in the same way.
  facade().sendNotification("ACTION_TOGGLE_MISSION", 3);
  EXPECT_TRUE(trace->entries.empty());
  EXPECT_TRUE(u->getMission(16)->active());
  EXPECT_TRUE(u->isMissionWatched(16));
}

}  // namespace
}  // namespace tessilon::test
