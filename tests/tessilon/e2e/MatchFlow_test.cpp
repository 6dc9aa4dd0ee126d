/*
 * Plays whole matches with scripted humans and the game's own AI players, then checks why they
 * ended, the scores and the reward. playOn() loops until the end, dealing with the hand-over
 * overlay first, then letting time pass for the computer, and otherwise asking humanActs() for one
 * action. outcome() gathers the result from the tracker, the players, the traced end dialog and
 * the ScoreBook. These recorders keep running from match to match, so a test that plays several
 * has to empty the ones it reads in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "platform/display/TouchEvent.h"
#include "platform/runtime/MemoryStore.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/support/ScoreBook.h"
#include "tessilon/support/TutorialStepStandIn.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {
namespace {

using test::FlowFixture;
using test::ScoreBook;

/// How the humans at the device play.
enum class Style {
  Greedy,     ///< the first legal drop, else a change while allowed, else pass or (when ready) fold
  Folding,    ///< never drops: passes, and folds when ready
  SlowGreedy  ///< greedy, thinking 6 s before every action (a time attack runs out)
};

/// What one whole match came to.
struct Outcome {
  std::string cause;                     ///< the analytics event of the end
  std::map<std::string, double> points;  ///< by player id
  // Stays at -1, like the reward, when no end dialog was sent, which keeps that case apart from a
  // dialog that reports 0.
  double dialogPoints = -1;
  double reward = -1;
  int drops = 0;
  bool operator==(const Outcome&) const = default;
};

// A match that ends with none of these events leaves the cause empty, and expectScoresAddUp()
// rejects that.
const char* const kEndCauses[] = {"end_game_no_coins", "end_game_board_full", "end_game_fold",
                                  "end_game_time_attack"};

class MatchFlowTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    if (HasFatalFailure()) return;
    book = ScoreBook::listen();
  }

  void touchEnded() {
    platform::display::Touch t;
    t.phase = platform::display::TouchPhase::Ended;
    platform::display::TouchEvent event({t});
    stage->dispatchEvent(event);
  }

  [[nodiscard]] bool ended() const { return game->vo() && game->vo()->state == GameVO::STATE_ENDED; }

  /// The human's first legal drop in board order, tiles in hand order.
  std::optional<std::pair<CoinPtr, CoinPtr>> firstDrop() const {
    // The field order outranks the hand order: if the first open field takes only the third tile,
    // that pair wins even when the first tile fits a later field. The choice is the same for the
    // same board and hand, which the comparison of a restored match with an uninterrupted one
    // relies on.
    const auto& board = *game->board();
    for (const auto& field : board.coins) {
      if (!field->dropEnabled) continue;
      for (const auto& tile : players->currentPlayer()->coins) {
        if (!BoardUtil::getDropHits(board, tile, field, game->gameMode()).empty())
          return std::make_pair(tile, field);
      }
    }
    return std::nullopt;
  }

  /// One action of the human holding the token.
  void humanActs(Style style) {
    if (style == Style::SlowGreedy) {
      advance(6000);
      // The match can end or the turn can pass on during those 6 s, so acting without asking again
      // could hit a finished match.
      if (ended() || !players->hasToken()) return;
    }
    auto& facade = TessilonFacade::instance();
    const PlayerPtr me = players->currentPlayer();
    if (style != Style::Folding) {
      if (auto move = firstDrop()) {
        drop(move->first, move->second->row, move->second->column);
        return;
      }
      // A change swaps the whole hand, so the pool must hold at least that many tiles: a hand of 3
      // needs 3 left.
      if (players->isAllowedToChange() && !me->coins.empty() &&
          game->numCoins() >= static_cast<int>(me->coins.size()) && changedIn.count(me->id) == 0) {
        // The mark makes the next call pass or fold if the new hand has no legal drop either,
        // instead of changing again. Passing or folding lifts it; a drop does not.
        changedIn.insert(me->id);
        platform::mvc::BodyList hand;
        for (const auto& coin : me->coins) hand.emplace_back(coin);
        facade.sendNotification("ACTION_CHANGE_COINS", platform::mvc::Body(hand));
        return;
      }
    }
    changedIn.erase(me->id);
    facade.sendNotification(players->isReadyToFold() ? "ACTION_FOLD" : "ACTION_ROUND_DISMISS");
  }

  /// Plays until the match ends; `stopAfter` human actions, when given, pauses there
  /// (at a human's turn) instead.
  void playOn(Style style, int stopAfter = -1) {
    // The limit on passes turns a match that never ends into the failure below instead of a hang.
    for (int guard = 0; guard < 20000 && !ended(); ++guard) {
      if (app->modalState()) {  // the pass-the-device overlay: hand the device over
        advance(600);
        touchEnded();
        continue;
      }
      const PlayerPtr& current = players->currentPlayer();
      if (!players->hasToken() || current->isControlledByAI) {
        advance(250);  // the computer thinks, or the clock runs
        continue;
      }
      if (stopAfter >= 0 && actions >= stopAfter && noControllerJustChanged()) return;
      humanActs(style);
      ++actions;
    }
    ASSERT_TRUE(ended()) << "the match did not end";
  }

  [[nodiscard]] bool noControllerJustChanged() const {
    // A match without AI controllers gives true, as there is nothing to wait for; one controller
    // that has just changed is enough to put the pause off to a later human turn.
    for (const auto& controller : game->vo()->aiControllers) {
      if (std::dynamic_pointer_cast<AIController>(controller)->changedInPreviousRound()) return false;
    }
    return true;
  }

  Outcome outcome() const {
    Outcome o;
    for (const char* cause : kEndCauses) {
      // The last match in the list wins, so an old event can hide the real one: a leftover
      // end_game_time_attack would replace a new end_game_fold.
      if (tracker->logged(cause)) o.cause = cause;
    }
    for (const auto& p : game->players()) o.points[p->id] = p->points;
    if (const auto* dialog = lastOf("DISPLAY_GAME_END_DIALOG")) {
      o.dialogPoints = dialog->body["points"].asDouble();
      o.reward = dialog->body["reward"].asDouble();
    }
    o.drops = book->drops;
    return o;
  }

  /// Every score is the sum of the points its drops and bonuses announced, and the
  /// end screen shows the own player's.
  void expectScoresAddUp(const Outcome& o) {
    EXPECT_EQ(trace->count("DISPLAY_GAME_END_DIALOG"), 1);
    for (const auto& p : game->players()) {
      // The tolerance allows for rounding, since the two totals are added up separately in
      // floating point.
      EXPECT_NEAR(p->points, book->points[p->id], 1e-9) << p->name;
    }
    ASSERT_NE(players->myPlayer(), nullptr);
    EXPECT_DOUBLE_EQ(o.dialogPoints, players->myPlayer()->points);
    EXPECT_FALSE(o.cause.empty());
  }

  Outcome playWhole(std::int32_t type, std::int32_t mode, Style style) {
    create(type, mode);
    playOn(style);
    return outcome();
  }

  std::shared_ptr<ScoreBook> book;
  std::set<std::string> changedIn;  ///< humans who changed in this turn
  int actions = 0;
};

TEST_F(MatchFlowTest, EveryKindInEveryModePlaysToAnEndWhoseScoresAddUp) {
  struct Kind {
    std::int32_t type;
    Style style;
  };
  const Kind kinds[] = {{GameType::SINGLE_PLAYER, Style::Greedy}, {GameType::DUAL_PLAYER, Style::Greedy},
                        {GameType::AI_EASY, Style::Greedy},       {GameType::AI_NORMAL, Style::Greedy},
                        {GameType::AI_HARD, Style::Greedy},       {GameType::AI_VELMOTH, Style::Greedy},
                        {GameType::TIME_ATTACK, Style::Greedy}};
  std::set<std::string> causes;
  // With a factor other than 1, a multiplier that reached the score but not the announced points,
  // or the reverse, breaks the sums.
  user->setPointsMultiplier(1.5);
  for (const auto& kind : kinds) {
    for (std::int32_t mode : {GameMode::CLASSIC, GameMode::EXTENDED, GameMode::MINIMAL}) {
      SCOPED_TRACE(std::to_string(kind.type) + "/" + std::to_string(mode));
      tracker->events.clear();
      trace->clear();
      book->points.clear();
      book->drops = 0;
      const Outcome o = playWhole(kind.type, mode, kind.style);
      expectScoresAddUp(o);
      EXPECT_GT(o.drops, 0);
      causes.insert(o.cause);
    }
  }
  // Which end a match meets depends on the draws, so one of these three among the 21 matches is
  // enough; EachWayAMatchEnds sets up each cause on purpose.
  EXPECT_TRUE(causes.count("end_game_board_full") || causes.count("end_game_no_coins") ||
              causes.count("end_game_fold"));
}

TEST_F(MatchFlowTest, AMatchPlayedOutsideATutorialStepEndsWithItsResultScreenAndReward) {
  struct Case {
    const char* name;
    std::function<void(UserProxy&)> tutorial;  ///< on a fresh profile
    bool stepRuns;
  };
  // The loop does not undo what runTutorialStep() sets up, so that case comes last.
  const Case cases[] = {
      {"fresh profile, no tutorial run", [](UserProxy&) {}, false},
      {"tutorial quit half-way",
       [](UserProxy& u) {
         // A stored step number alone must not make the match count as part of the tutorial; the
         // normal end screen and reward are still expected.
         u.setTutorialStatus(TutorialStatus::NOT_STARTED);
         u.setTutorialStep(4);  // its step mediator is gone
       },
       false},
      {"tutorial finished", [](UserProxy& u) { u.setTutorialStatus(TutorialStatus::ALL_FINISHED); }, false},
      {"a tutorial step runs", [](UserProxy&) { test::runTutorialStep(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player: no stored record, the profile made as start-up makes it.
    user->setLocalStore(std::make_shared<platform::runtime::MemoryStore>());
    user->createLocalAndRemoteProgress();
    user->createMissions();
    c.tutorial(*user);
    tracker->events.clear();
    trace->clear();
    book->points.clear();
    // Read after the tutorial set-up and before the match, so the difference at the end is the
    // match's own payment.
    const double balance = user->tessilons();
    const Outcome o = playWhole(GameType::SINGLE_PLAYER, GameMode::CLASSIC, Style::Greedy);
    // While a step runs, the end is reported to the tutorial instead: no dialog and no payment,
    // hence no score check against a dialog.
    if (c.stepRuns) {
      EXPECT_EQ(trace->count("TUTORIAL_GAME_ENDED"), 1);
      EXPECT_EQ(trace->count("DISPLAY_GAME_END_DIALOG"), 0);
      EXPECT_DOUBLE_EQ(user->tessilons(), balance);
      continue;
    }
    EXPECT_EQ(trace->count("TUTORIAL_GAME_ENDED"), 0);
    expectScoresAddUp(o);
    EXPECT_GT(o.reward, 0) << "a finished match pays";
    EXPECT_DOUBLE_EQ(user->tessilons() - balance, o.reward);
  }
}

TEST_F(MatchFlowTest, EachWayAMatchEnds) {
  struct Case {
    const char* cause;
    std::int32_t type;
    std::int32_t mode;
    Style style;
    int poolLeft;  ///< tiles left in the pool after the first hands; -1 leaves it
    bool crowded;  ///< numbers on every field but the ones open at the start
  };
  const Case cases[] = {
      {"end_game_fold", GameType::SINGLE_PLAYER, GameMode::CLASSIC, Style::Folding, -1, false},
      {"end_game_fold", GameType::DUAL_PLAYER, GameMode::MINIMAL, Style::Folding, -1, false},
      {"end_game_time_attack", GameType::TIME_ATTACK, GameMode::EXTENDED, Style::SlowGreedy, -1, false},
      {"end_game_no_coins", GameType::SINGLE_PLAYER, GameMode::EXTENDED, Style::Greedy, 0, false},
      {"end_game_board_full", GameType::SINGLE_PLAYER, GameMode::EXTENDED, Style::Greedy, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    tracker->events.clear();
    trace->clear();
    // The drop count is left running here, because nothing in this test reads it.
    book->points.clear();
    create(c.type, c.mode);
    // Has to follow create(), which deals the first hands; with 0 tiles left those hands are all
    // there is to play.
    if (c.poolLeft >= 0) drainPool(c.poolLeft);
    if (c.crowded) {
      int n = 0;
      for (const auto& field : game->board()->coins) {
        if (field->holdsNumber() || field->dropEnabled) continue;
        field->type = CoinType::TYPE_BOARD_NUMBER;
        // Counts only the fields it fills and cycles through 1 to 6, starting at 2: n = 1 gives 2,
        // n = 5 gives 6, n = 6 gives 1.
        field->number = ++n % 6 + 1;
        field->dropEnabled = true;
      }
      // The fields were written directly, so the flags are worked out again before firstDrop()
      // reads them.
      game->updateBoardCoinEnabledFlags(false);
    }
    playOn(c.style);
    const Outcome o = outcome();
    EXPECT_EQ(o.cause, c.cause);
    expectScoresAddUp(o);
  }
}

TEST_F(MatchFlowTest, ASavedAndRestoredMatchPlaysOnToTheSameEnd) {
  struct Case {
    std::int32_t type;
    std::int32_t mode;
    int saveAfter;  ///< human actions before the save
  };
  const Case cases[] = {{GameType::AI_HARD, GameMode::CLASSIC, 6},
                        {GameType::AI_EASY, GameMode::MINIMAL, 4},
                        {GameType::DUAL_PLAYER, GameMode::EXTENDED, 7},
                        {GameType::SINGLE_PLAYER, GameMode::CLASSIC, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.mode));
    // A: uninterrupted
    TearDown();
    // Both runs start from a new script, so they see the same draws from the first one on.
    random = test::DrawScript();
    SetUp();
    const Outcome whole = playWhole(c.type, c.mode, Style::Greedy);
    // Two empty causes would compare as equal further down, so the reference run must have a real
    // one.
    ASSERT_FALSE(whole.cause.empty());

    // B: the same draws, saved and restored in a new run of the program mid-way
    TearDown();
    random = test::DrawScript();
    SetUp();
    create(c.type, c.mode);
    playOn(Style::Greedy, c.saveAfter);
    ASSERT_FALSE(ended());
    game->saveGame();
    user->saveLocalStatistics();
    // The new ScoreBook hears only what follows the restore, while the players' scores cover the
    // whole match; the earlier sums are carried over by hand.
    const auto before = book->points;
    const int dropsBefore = book->drops;

    TessilonFacade::resetForTests();
    game = TessilonFacade::gameProxy();
    players = TessilonFacade::playerProxy();
    game->setEventLoop(&loop);
    // The same script goes on from where the save left it. A new one here would repeat the opening
    // draws, and the rest of the match would differ from the uninterrupted run.
    game->setRandomSource(random.source());
    game->setLocalStore(store);
    user = TessilonFacade::userProxy();
    app = TessilonFacade::tessilonProxy();
    app->setStage(stage);
    user->createLocalAndRemoteProgress();
    user->createMissions();
    Constants::system().tracker = tracker;
    // The listeners were registered before the reset, so new ones are needed, and before the load,
    // or its notifications would go unrecorded.
    trace = test::NotificationTrace::listen(flowNames());
    book = ScoreBook::listen();
    book->points = before;
    book->drops = dropsBefore;

    TessilonFacade::instance().sendNotification("LOAD_SAVEGAME");
    // A load that fell back on a new match would also play to an end, so this is checked before
    // playing on.
    ASSERT_EQ(trace->count("CREATE_NEW_GAME"), 0);
    playOn(Style::Greedy);
    const Outcome restored = outcome();
    EXPECT_EQ(restored.cause, whole.cause);
    // Compared without tolerance: the same draws and the same actions must lead to exactly the
    // same numbers.
    EXPECT_EQ(restored.points, whole.points);
    EXPECT_EQ(restored.dialogPoints, whole.dialogPoints);
    EXPECT_EQ(restored.reward, whole.reward);
    EXPECT_EQ(restored.drops, whole.drops);
    expectScoresAddUp(restored);
  }
}

}  // namespace
}  // namespace tessilon
