/*
 * Drives the missions pop-up with notifications and taps, and checks both what it shows and which
 * requests leave it. FakeMission feeds chosen figures straight into the sort and the details view,
 * so those checks don't depend on the missions the model holds; the row test works on the screen's
 * own list. A first opening lays a how-to over the screen that swallows touches, so tests which
 * tap the screen begin with openPastHowTo. missionsTrace records the outgoing requests, and is
 * cleared between steps where a count must belong to one action.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"
#include "tessilon/view/components/renderers/MissionItemRenderer.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"
#include "tessilon/view/tutorial/TutorialMediatorMissionsHowTo.h"

// The missions screen in the real frame: its order, its rows and details, and what it
// sends for toggles, the reminder switch and mission slots.
namespace tessilon::test {
namespace {

using platform::display::Point;

/// A mission with settable figures.
class FakeMission : public IMission {
 public:
  // Figures are taken as given with no checks, so a case can use combinations such as a
  // requirement of 0 or a completed mission that is also pausable.
  FakeMission(std::int32_t id, bool pausable, bool active, bool completed, std::int32_t level, double current,
              double required)
      : _id(id),
        _pausable(pausable),
        _active(active),
        _completed(completed),
        _level(level),
        _current(current),
        _required(required) {}
  [[nodiscard]] std::int32_t level() const override { return _level; }
  void setLevel(std::int32_t value) override { _level = value; }
  // The details test depends on this 5: its fifth star must be visible and its sixth hidden.
  [[nodiscard]] std::int32_t maxLevel() const override { return 5; }
  [[nodiscard]] bool active() const override { return _active; }
  void setActive(bool value) override { _active = value; }
  [[nodiscard]] std::int32_t id() const override { return _id; }
  [[nodiscard]] bool isCompleted() const override { return _completed; }
  [[nodiscard]] double currentValue() const override { return _current; }
  [[nodiscard]] double requiredValue() const override { return _required; }
  [[nodiscard]] std::string title() const override { return "Mission " + std::to_string(_id); }
  [[nodiscard]] std::string description() const override { return "Do it."; }
  [[nodiscard]] std::int32_t reward() const override { return 100; }
  [[nodiscard]] bool canBePaused() const override { return _pausable; }
  [[nodiscard]] const std::string& affectedProperty() const override { return _property; }
  // Together with check() and the empty upgrade(), this keeps a mission inert: its figures stay as
  // constructed unless a setter is called.
  [[nodiscard]] bool isAffected(const std::string&) const override { return false; }
  [[nodiscard]] bool check() const override { return false; }
  void upgrade() override {}

 private:
  std::int32_t _id;
  bool _pausable, _active, _completed;
  std::int32_t _level;
  double _current, _required;
  std::string _property = "none";
};

// Reduces missions to their ids, so an order can be compared with a plain list and a mismatch
// prints numbers instead of pointers.
std::vector<std::int32_t> ids(const std::vector<MissionPtr>& missions) {
  std::vector<std::int32_t> out;
  out.reserve(missions.size());
  for (const auto& m : missions) out.push_back(m->id());
  return out;
}

// Needs no fixture, because sorted() and share() are static and work on the missions passed in.
TEST(MissionOrder, UnpausableActiveInactiveByLevelShareAndRequirementThenCompleted) {
  struct Case {
    const char* what;
    std::vector<MissionPtr> missions;
    std::vector<std::int32_t> order;
  };
  // The three flags are positional: pausable, active, completed. Swapping two still compiles but
  // moves the mission to another group.
  auto m = [](std::int32_t id, bool pausable, bool active, bool completed, std::int32_t level, double current,
              double required) -> MissionPtr {
    return std::make_shared<FakeMission>(id, pausable, active, completed, level, current, required);
  };
  // In the second case id 2 leads by level 3. The rest are at level 1, where id 1 has share 0.9
  // and the others 0.5, so the larger requirement goes first: 20, 10, 2 gives ids 5, 4, 3. In the
  // third case ids 1, 3 and 4 all count as reached; id 4 leads with requirement 3, and ids 1 and
  // 3, tied at requirement 0, stay in the given order ahead of the half-done id 2 and the
  // untouched id 5.
  const Case cases[] = {
      {"groups",
       {m(1, true, false, true, 1, 0, 10), m(2, true, false, false, 1, 0, 10),
        m(3, true, true, false, 1, 0, 10), m(4, false, true, false, 1, 0, 10)},
       {4, 3, 2, 1}},
      {"inactive: level, then share, then requirement",
       {m(1, true, false, false, 1, 9, 10), m(2, true, false, false, 3, 0, 10),
        m(3, true, false, false, 1, 1, 2), m(4, true, false, false, 1, 5, 10),
        m(5, true, false, false, 1, 10, 20)},
       {2, 1, 5, 4, 3}},
      {"a requirement of 0 counts as reached and keeps the order whole",
       {m(1, true, false, false, 1, 0, 0), m(2, true, false, false, 1, 1, 2),
        m(3, true, false, false, 1, 5, 0), m(4, true, false, false, 1, 3, 3),
        m(5, true, false, false, 1, 0, 4)},
       {4, 1, 3, 2, 5}},
      {"ties keep the given order",
       {m(7, false, true, false, 2, 0, 1), m(6, false, true, false, 1, 0, 1)},
       {7, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ids(AchievementsPopUpContent::sorted(c.missions)), c.order);
    // A plain 0.0 / 0.0 would give NaN, which compares false with every number. A comparator built
    // on such a share loses the strict weak ordering that standard sorts require, so the share
    // itself is checked, not just the resulting order.
    for (const auto& mission : c.missions)
      EXPECT_FALSE(std::isnan(AchievementsPopUpContent::share(*mission)));
  }
}

class MissionsScreenTest : public PopUpFixture {
 protected:
  // The base goes first because root comes from it. This second trace is needed as popUpTrace does
  // not listen for the toggle, price or slot requests.
  void SetUp() override {
    PopUpFixture::SetUp();
    app->view = root;
    missionsTrace = NotificationTrace::listen({"ACTION_TOGGLE_MISSION", "ASK_FOR_POWERUP_USAGE",
                                               "REWARD_MISSION_SLOT", "SHOW_ERROR_MESSAGE_EFFECT"});
  }
  // The facade is a singleton that outlives the test, so a mediator left registered would leak
  // into the next one. Tests may end with the screen or the how-to either open or closed, hence
  // the check before each removal. This runs before the base removes the pop-up mediator.
  void TearDown() override {
    auto& facade = TessilonFacade::instance();
    for (const char* name : {"MissionsMediator", BaseTutorialMediator::NAME}) {
      if (facade.hasMediator(name)) facade.removeMediator(name);
    }
    PopUpFixture::TearDown();
  }
  [[nodiscard]] std::shared_ptr<AchievementsPopUpContent> screen() const {
    return frame->achievementsContent();
  }
  // Returns once the opening fade is over. On a user record that has not seen the how-to, that
  // overlay is still in front afterwards.
  void open() {
    send("DISPLAY_ACHIEVEMENTS");
    animate(0.6);
  }
  /// The how-to a first opening shows, dismissed.
  void openPastHowTo() {
    open();
    // The how-to ignores touches for its first 500 ms. Without this wait the tap below would be
    // dropped and the overlay would keep catching the touches meant for the list.
    advance(600);
    tap({480, 320});
  }
  // Rows and missions() share one index, so row(i) shows missions()[i]. The result is null if the
  // renderer there is of another type.
  [[nodiscard]] std::shared_ptr<MissionItemRenderer> row(std::size_t index) const {
    return std::dynamic_pointer_cast<MissionItemRenderer>(screen()->list()->rendererAt(index));
  }
  // Finds a row whose toggle can be used; a completed mission is skipped because it offers none,
  // even when pausable. The fallback 0 is also a valid answer for the first row, so the caller
  // must make sure that the list is not empty.
  [[nodiscard]] std::size_t firstPausableRow() const {
    for (std::size_t i = 0; i < screen()->missions().size(); ++i) {
      const auto& m = screen()->missions()[i];
      if (m->canBePaused() && !m->isCompleted()) return i;
    }
    return 0;
  }
  std::shared_ptr<NotificationTrace> missionsTrace;
};

TEST_F(MissionsScreenTest, TheFirstOpeningExplainsMissionsOnceAndATouchSoonAfterIsIgnored) {
  ASSERT_FALSE(user->hasSeenMissionHowTo());
  open();
  EXPECT_TRUE(registered("MissionsMediator"));
  // The flag is already set while the how-to is showing, so it records the display and not the
  // dismissal.
  EXPECT_TRUE(user->hasSeenMissionHowTo());
  auto howTo = std::dynamic_pointer_cast<TutorialMediatorMissionsHowTo>(
      TessilonFacade::instance().retrieveMediator(BaseTutorialMediator::NAME));
  ASSERT_TRUE(howTo);
  ASSERT_TRUE(root->tutorialLayerView());
  EXPECT_TRUE(root->tutorialLayerView()->touchable()) << "its backing takes the touches meant for the screen";
  // Two steps around the 500 ms limit: the tap at 300 is too early, the one at 600 dismisses the
  // overlay.
  advance(300);
  tap({480, 320});
  EXPECT_TRUE(registered(BaseTutorialMediator::NAME)) << "armed only after 500 ms";
  advance(300);
  tap({480, 320});
  EXPECT_FALSE(registered(BaseTutorialMediator::NAME));
  EXPECT_EQ(root->tutorialLayerView(), nullptr);
  EXPECT_EQ(missionsTrace->count("ACTION_TOGGLE_MISSION"), 0) << "the touch did not reach the list";

  // Closes and reopens with the same user record, whose flag now suppresses the how-to.
  send("ACTION_HIDE_POPUP");
  animate(0.6);
  open();
  EXPECT_FALSE(registered(BaseTutorialMediator::NAME)) << "once per user record";
}

TEST_F(MissionsScreenTest, RowsTogglePlayPauseInTheirBandAndOpenDetailsElsewhere) {
  openPastHowTo();
  EXPECT_EQ(screen()->displayState(), AchievementsPopUpContent::STATE_LIST);
  EXPECT_EQ(screen()->headerButton()->text(),
            getString("popup.missions.button.list", {platform::mvc::Body(user->numActiveMissions()),
                                                     platform::mvc::Body(user->missionSlots())}));
  ASSERT_FALSE(screen()->missions().empty());
  const std::size_t index = firstPausableRow();
  auto renderer = row(index);
  ASSERT_TRUE(renderer);
  const auto mission = screen()->missions()[index];
  EXPECT_DOUBLE_EQ(renderer->y(), MissionItemRenderer::HEIGHT * static_cast<double>(index));
  EXPECT_TRUE(renderer->toggleIcon()->visible());
  // an inactive mission is faded, but never its counter
  const double faded = mission->active() ? 1 : MissionItemRenderer::INACTIVE_ALPHA;
  // Multiplies the alphas up the parent chain, since a parent's transparency also applies to its
  // children. An icon with alpha 1 inside a group at 0.5 shows at 0.5, which its own alpha alone
  // would not reveal.
  auto shownAlpha = [](const platform::display::DisplayObject* at) {
    double alpha = 1;
    for (; at; at = at->parent()) alpha *= at->alpha();
    return alpha;
  };
  EXPECT_DOUBLE_EQ(shownAlpha(renderer->star().get()), faded);
  EXPECT_DOUBLE_EQ(shownAlpha(renderer->label().get()), faded);
  EXPECT_DOUBLE_EQ(shownAlpha(renderer->progress().get()), 1) << "the counter reads on every row";

  // Row-local x 860 lies inside the toggle band, while the 300 used further down lies outside it.
  // Converting from row coordinates keeps the tap on the row wherever the list has placed it.
  tap(renderer->localToGlobal({860, 40}));
  ASSERT_EQ(missionsTrace->count("ACTION_TOGGLE_MISSION"), 1);
  // Compares pointers: the body must carry the listed mission object itself, not an equal copy.
  EXPECT_EQ(missionsTrace->entries.back().body.as<IMission>(), mission);
  animate(0.5);
  EXPECT_EQ(screen()->displayState(), AchievementsPopUpContent::STATE_LIST);

  missionsTrace->clear();
  // Looks the row up again instead of reusing the pointer, so the tap does not depend on the old
  // renderer still being in the list after the toggle.
  renderer = row(index);
  tap(renderer->localToGlobal({300, 40}));
  EXPECT_EQ(missionsTrace->count("ACTION_TOGGLE_MISSION"), 0);
  EXPECT_EQ(screen()->displayState(), AchievementsPopUpContent::STATE_DETAILS);
  EXPECT_EQ(screen()->selectedMission(), mission);
  EXPECT_DOUBLE_EQ(screen()->bodyHeight(), AchievementsPopUpContent::DETAILS_HEIGHT);
  EXPECT_FALSE(screen()->checkBox()->visible());
  EXPECT_EQ(screen()->headerButton()->text(), getString("popup.missions.button.back"));
  // tapOn aims at the bounds an object has at that moment, so the change to the details view is
  // given time to settle first.
  animate(0.5);
  tapOn(*screen()->toggleButton());
  EXPECT_EQ(missionsTrace->count("ACTION_TOGGLE_MISSION"), 1);

  tapOn(*screen()->headerButton());
  EXPECT_EQ(screen()->displayState(), AchievementsPopUpContent::STATE_LIST);
  EXPECT_DOUBLE_EQ(screen()->bodyHeight(), AchievementsPopUpContent::LIST_HEIGHT);
}

// Feeds missions straight into showDetails, without going through the list. The star of the
// current level fades with progress: 5 of 10 gives 0.5 and 10 of 10 gives 1, while 0 of 10 still
// shows at 0.1. Stars of lower levels are full and those of higher levels stay at 0.1.
TEST_F(MissionsScreenTest, DetailsStarsShowTheLevelReachedAndTheToggleOnlyForPausableMissions) {
  openPastHowTo();
  struct Case {
    bool pausable, completed;
    std::int32_t level;
    double current, required;
    double currentStarAlpha;
    bool toggle;
  };
  const Case cases[] = {{true, false, 2, 0, 10, 0.1, true},
                        {true, false, 3, 10, 10, 1, true},
                        {true, false, 1, 5, 10, 0.5, true},
                        {false, false, 1, 5, 10, 0.5, false},
                        {true, true, 5, 3, 3, 1, false}};
  for (const auto& c : cases) {
    auto mission =
        std::make_shared<FakeMission>(1, c.pausable, false, c.completed, c.level, c.current, c.required);
    screen()->showDetails(mission);
    const auto& stars = screen()->stars();
    EXPECT_NEAR(stars[c.level - 1]->alpha(), c.currentStarAlpha, 1e-9);
    // At level 1 the first star is the current one, already checked above with its own alpha. The
    // level 5 guard below does the same for the last star.
    if (c.level > 1) {
      EXPECT_DOUBLE_EQ(stars[0]->alpha(), 1);
    }
    if (c.level < 5) {
      EXPECT_DOUBLE_EQ(stars[4]->alpha(), 0.1);
    }
    EXPECT_TRUE(stars[4]->visible());
    EXPECT_FALSE(stars[5]->visible()) << "one star per level up to the mission's maximum";
    EXPECT_EQ(screen()->toggleButton()->visible(), c.toggle);
  }
}

// Covers both sides of the price limit: a balance equal to the cost asks for confirmation, one
// less goes directly to the purchase request. With 4 slots the balance is 1e6, so lack of funds
// cannot be the reason for the message.
TEST_F(MissionsScreenTest, MoreSlotsAsksForThePriceOrLetsThePurchaseRefuseOrSaysTheMaximum) {
  openPastHowTo();
  struct Case {
    std::int32_t slots;
    double balance;
    const char* expected;
  };
  // Slot 2 is the next one for a user who has 1, so its cost sets the limit for the first two
  // cases. The assertion guards the dereferences in the table.
  const auto second = RewardsUtil::getMissionSlot(2);
  ASSERT_TRUE(second);
  const Case cases[] = {{1, static_cast<double>(second->costs), "ASK_FOR_POWERUP_USAGE"},
                        {1, static_cast<double>(second->costs) - 1, "REWARD_MISSION_SLOT"},
                        {4, 1e6, "SHOW_ERROR_MESSAGE_EFFECT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    user->setMissionSlots(c.slots);
    // addTessilons takes a difference, so the target balance minus the current one is added. From
    // 50 to a target of 200 it adds 150; a lower target adds a negative amount.
    user->addTessilons(c.balance - user->tessilons());
    // Cleared after the setters and right before the tap, so that only the tap's own notifications
    // are counted.
    missionsTrace->clear();
    tapOn(*screen()->moreSlotsButton());
    EXPECT_EQ(missionsTrace->count(c.expected), 1);
    if (c.slots == 4) {
      EXPECT_EQ(missionsTrace->count("ASK_FOR_POWERUP_USAGE") + missionsTrace->count("REWARD_MISSION_SLOT"),
                0);
    }
    // Closes a prompt the case may have opened, which could otherwise stand between the next tap
    // and the button.
    send("HIDE_PROMPT_DIALOG_EFFECT");
  }
}

TEST_F(MissionsScreenTest, TheCheckBoxKeepsTheReminderSwitchAndItsStoredStateChangesNothing) {
  // Stored before the opening, because the check box takes its initial state from the user record.
  user->setWarnInactiveMissions(true);
  openPastHowTo();
  EXPECT_TRUE(screen()->checkBox()->isSelected());
  // Showing the stored state must not act like a press: if it did, opening the screen would flip
  // the switch to false.
  EXPECT_TRUE(user->warnInactiveMissions());
  tapOn(*screen()->checkBox());
  EXPECT_FALSE(user->warnInactiveMissions());
  tapOn(*screen()->checkBox());
  EXPECT_TRUE(user->warnInactiveMissions());
}

}  // namespace
}  // namespace tessilon::test
