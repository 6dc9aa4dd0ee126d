/*
 * Ends matches of different kinds by notification and checks the reward, the winner, the
 * statistics, the saved match and the timers. The tests set points directly on the players instead
 * of playing, send an end notification, and read the result from the dialog's body, the user and
 * the match state. Ending and paying are separate: tutorial and online matches reach the ended
 * state without a dialog or a reward. The second fixture arms the computer's move, the clock or
 * the hand-over wait, replaces or ends the match, and lets time pass to see that nothing fires
 * late.
 */
#include "tessilon/controller/commands/EndGameCommand.h"

#include <gtest/gtest.h>

#include "platform/runtime/Timer.h"
#include "tessilon/controller/commands/PassDeviceOverlay.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/support/TutorialStepStandIn.h"

namespace tessilon {
namespace {

using test::FlowFixture;

class EndGameTest : public FlowFixture {
 protected:
  void endGame(const char* name = "END_GAME") { TessilonFacade::instance().sendNotification(name); }
  // Points into the newest trace entry of this name, so in a loop it belongs to the match that
  // ended last. It is null when no dialog was requested.
  const platform::mvc::Body* dialog() const {
    const auto* entry = lastOf("DISPLAY_GAME_END_DIALOG");
    return entry ? &entry->body : nullptr;
  }
};

TEST_F(EndGameTest, RewardByKindModeAndWinner) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::int32_t mode;
    double mine;
    double other;
    double multiplier;
    double percentage;
    int reward;
  };
  // The reward is points x percentage x multiplier, rounded down once at the end. 523 x 16 % =
  // 83.68 pays 83; with the 1.5 of a win it is 125.52 and pays 125, where rounding before the
  // multiplier would give 124. The tie counts as a win for the first player: 400 x 16 % x 1.5 =
  // 96.
  const Case cases[] = {
      {"classic win against the computer", GameType::AI_HARD, GameMode::CLASSIC, 523, 400, 1.5, 16, 125},
      {"single player classic", GameType::SINGLE_PLAYER, GameMode::CLASSIC, 523, 0, 1, 16, 83},
      {"single player minimal", GameType::SINGLE_PLAYER, GameMode::MINIMAL, 523, 0, 1, 20, 104},
      {"single player extended", GameType::SINGLE_PLAYER, GameMode::EXTENDED, 523, 0, 1, 10, 52},
      {"time attack never 1.5", GameType::TIME_ATTACK, GameMode::CLASSIC, 523, 0, 1, 16, 83},
      {"a tie against the computer", GameType::AI_EASY, GameMode::CLASSIC, 400, 400, 1.5, 16, 96},
      {"a loss against the computer", GameType::AI_NORMAL, GameMode::CLASSIC, 100, 400, 1, 16, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    create(c.type, c.mode);
    game->players()[0]->points = c.mine;
    // Solo matches have one player, so the second entry exists only in some of the cases.
    if (game->players().size() > 1) game->players()[1]->points = c.other;
    // Rewards pile up on the same user from case to case, so each is measured against a newly read
    // balance.
    const double balance = user->tessilons();
    trace->clear();
    endGame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_DOUBLE_EQ((*dialog())["points"].asDouble(), c.mine);
    EXPECT_EQ((*dialog())["gameMode"].asInt(), c.mode);
    EXPECT_DOUBLE_EQ((*dialog())["bonusMultiplier"].asDouble(), c.multiplier);
    EXPECT_DOUBLE_EQ((*dialog())["reward"].asDouble(), c.reward);
    EXPECT_DOUBLE_EQ((*dialog())["rewardPercentage"].asDouble(), c.percentage);
    EXPECT_DOUBLE_EQ(user->tessilons(), balance + c.reward);
    EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
    // The end takes the token and both permissions from all players, not just from the one whose
    // turn it was.
    for (const auto& p : game->players()) {
      EXPECT_FALSE(p->hasPlayToken);
      EXPECT_FALSE(p->isAllowedToUndo);
      EXPECT_FALSE(p->isAllowedToChange);
    }
    EXPECT_EQ(players->currentPlayer(), game->players().back());
    const std::vector<std::string> order = {"GAME_ENDED", "COIN_GLOW_FADE_OUT_EFFECT", "COIN_DRAG_END",
                                            "TESSILONS_CHANGED", "DISPLAY_GAME_END_DIALOG"};
    EXPECT_EQ(tracedNames(order), order);
  }
}

TEST_F(EndGameTest, TwoPlayersOnOneDeviceRewardTheLocalHumanWithMorePoints) {
  struct Case {
    double first, second;
    int lastTurn;  // whose device it was
    int wantMine;
    double multiplier;
  };
  const Case cases[] = {
      {100, 300, 0, 1, 1.5},  // the second has more: it becomes my player and wins
      {300, 100, 1, 0, 1.5},
      {200, 200, 1, 1, 1},  // a tie: my player stays the last one, the winner is the first
      {200, 200, 0, 0, 1.5},
  };
  for (const auto& c : cases) {
    create(GameType::DUAL_PLAYER, GameMode::CLASSIC);
    game->players()[0]->points = c.first;
    game->players()[1]->points = c.second;
    // Sets whose turn it was last on the shared device. Ending the match replaces this player when
    // the other has more points; at equal points it stays, and then the 1.5 depends on whether it
    // is the first in the list.
    players->setMyPlayer(game->players()[static_cast<std::size_t>(c.lastTurn)]);
    endGame();
    EXPECT_EQ(players->myPlayer(), game->players()[static_cast<std::size_t>(c.wantMine)]);
    EXPECT_DOUBLE_EQ((*dialog())["bonusMultiplier"].asDouble(), c.multiplier);
  }
}

TEST_F(EndGameTest, WinStatisticsAndTheTimeAttackMission) {
  watchEveryStatistic();
  create(GameType::AI_HARD, GameMode::MINIMAL);
  // The computer has made no drop yet, so 50 points win. One such win counts in three statistics:
  // overall, by difficulty and by mode.
  game->players()[0]->points = 50;
  endGame();
  EXPECT_EQ(user->gamesWon(), 1);
  EXPECT_EQ(user->gamesWonHard(), 1);
  EXPECT_EQ(user->gamesWonMinimal(), 1);

  struct Case {
    const char* cause;
    double points;
    int counted;
  };
  // Two conditions must hold together: the end comes through "END_GAME_TIME_ATTACK", and the
  // points lie above 300. Exactly 300 is not enough, and 301 does not help under the plain name.
  const Case cases[] = {
      {"END_GAME_TIME_ATTACK", 301, 1}, {"END_GAME_TIME_ATTACK", 300, 0}, {"END_GAME", 301, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cause) + " " + std::to_string(c.points));
    create(GameType::TIME_ATTACK, GameMode::CLASSIC);
    game->players()[0]->points = c.points;
    const int before = user->timeAttackEnded();
    endGame(c.cause);
    EXPECT_EQ(user->timeAttackEnded(), before + c.counted);
    EXPECT_FALSE(game->getTimer().running());
    // Solo matches add no win, so the count is still the 1 from the match against the computer.
    EXPECT_EQ(user->gamesWon(), 1);
  }
}

TEST_F(EndGameTest, DuringTheTutorialOnlyTheTutorialHears) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  test::runTutorialStep(TutorialStatus::BASICS_FINISHED);
  game->players()[0]->points = 500;
  const double balance = user->tessilons();
  trace->clear();
  endGame();
  EXPECT_EQ(trace->count("TUTORIAL_GAME_ENDED"), 1);
  EXPECT_EQ(trace->count("DISPLAY_GAME_END_DIALOG"), 0);
  // Without the tutorial, 500 points in a classic solo match would pay 80; here the balance must
  // not move.
  EXPECT_DOUBLE_EQ(user->tessilons(), balance);
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
  EXPECT_FALSE(players->hasToken());
}

TEST_F(EndGameTest, ASecondEndOfTheSameMatchPaysNothingMore) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  game->players()[0]->points = 523;
  endGame();
  const double balance = user->tessilons();
  // The second end arrives under the other name and must still find the match already ended.
  endGame("END_GAME_TIME_ATTACK");
  EXPECT_DOUBLE_EQ(user->tessilons(), balance);
  EXPECT_EQ(trace->count("DISPLAY_GAME_END_DIALOG"), 1);
}

TEST_F(EndGameTest, OnlineEndsWaitForTheGameBackendAndPayNothingWithoutIt) {
  // an online match the opponent ended
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  const double balance = user->tessilons();
  trace->clear();
  // The end concerns the online match in the body, not the one being played. Without the backend
  // the outcome is one error message and no dialog.
  TessilonFacade::instance().sendNotification(
      "END_GAME", platform::mvc::BodyMap{{"showEndDialog", true}, {"onlineGame", platform::mvc::BodyMap{}}});
  EXPECT_EQ(trace->count("DISPLAY_GAME_END_DIALOG"), 0);
  EXPECT_EQ(trace->count("SHOW_ERROR_MESSAGE_EFFECT"), 1);
  EXPECT_NE(game->vo()->state, GameVO::STATE_ENDED);  // the running local match is not touched

  // the running online match: ended here, paid only once the backend has closed it
  game->vo()->gameType = GameType::ONLINE;
  game->players()[0]->points = 500;
  trace->clear();
  endGame();
  // The state changes at once, while dialog and payment wait. The balance was read at the start of
  // the test, so the last check covers both online ends.
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
  EXPECT_EQ(trace->count("DISPLAY_GAME_END_DIALOG"), 0);
  EXPECT_DOUBLE_EQ(user->tessilons(), balance);
}

TEST_F(EndGameTest, AnEndedMatchLeavesNoSavedMatchAndStaysEnded) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  game->saveGame();
  ASSERT_TRUE(game->hasSavedGame());
  endGame();
  EXPECT_FALSE(game->hasSavedGame());
  // Resuming may not turn the ended state back into a running one.
  game->resume();
  EXPECT_EQ(game->vo()->state, GameVO::STATE_ENDED);
}

/// Nothing armed for one match acts on the next: a new match, a restore and the end
/// stop the computer's move, the hand-over wait and the clock.
class TimersOfAMatchTest : public FlowFixture {
 protected:
  // Counts the notifications a computer's turn can show up as in the trace. computersTurn() sends
  // one of them itself, so the trace must be cleared before counting.
  int computerMoves() const {
    return static_cast<int>(
        tracedNames({"COIN_BOARD_DROP", "ACTION_CHANGE_COINS", "ACTION_ROUND_DISMISS", "ACTION_FOLD"})
            .size());
  }
  // Dismissing the human's turn passes it to the computer, whose timer then waits to make the
  // move. The return type has to be void because ASSERT macros return from the function on
  // failure.
  void computersTurn() {
    create(GameType::AI_HARD, GameMode::CLASSIC);
    TessilonFacade::instance().sendNotification("ACTION_ROUND_DISMISS");
    ASSERT_TRUE(players->currentPlayer()->isControlledByAI);
    ASSERT_TRUE(game->getAIController(players->currentPlayer()->id)->timer().running());
  }
};

TEST_F(TimersOfAMatchTest, ANewMatchStopsThePendingComputerMoveTheClockAndTheHandOver) {
  computersTurn();
  // Fetched before the next create(), since afterwards the lookup would go to the new match.
  auto stale = game->getAIController(players->currentPlayer()->id);
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  EXPECT_FALSE(stale->timer().running());
  trace->clear();
  // Lets time pass so that a move still pending would appear in the trace.
  advance(2000);
  EXPECT_EQ(computerMoves(), 0);
  EXPECT_TRUE(players->hasToken());

  // Time attack starts the clock and the solo match replaces it at once. Three seconds without a
  // time change show that the clock did not carry over.
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  trace->clear();
  advance(3000);
  EXPECT_EQ(trace->count("REMAINING_TIME_CHANGED"), 0);

  // A match for two on one device opens with the hand-over, which sets the modal state.
  create(GameType::DUAL_PLAYER, GameMode::CLASSIC);
  ASSERT_TRUE(app->modalState());
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  EXPECT_FALSE(app->modalState());  // a match never starts on a modal screen
  advance(1000);
  EXPECT_FALSE(PassDeviceOverlay::isListening());
}

TEST_F(TimersOfAMatchTest, ARestoreStopsThePendingComputerMove) {
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  // Saved before the match against the computer begins, so that loading has a solo match to return
  // to.
  game->saveGame();
  computersTurn();
  auto stale = game->getAIController(players->currentPlayer()->id);
  TessilonFacade::instance().sendNotification("LOAD_SAVEGAME");
  // Shows that the restore really took place; otherwise the checks on the old timer would prove
  // nothing.
  ASSERT_TRUE(game->isSinglePlayer());
  EXPECT_FALSE(stale->timer().running());
  trace->clear();
  advance(2000);
  EXPECT_EQ(computerMoves(), 0);
}

TEST_F(TimersOfAMatchTest, TheEndStopsTheComputerAndTheHandOver) {
  computersTurn();
  // Kept from before the end, so the same controller can be asked whether its timer has stopped.
  auto controller = game->getAIController(players->currentPlayer()->id);
  TessilonFacade::instance().sendNotification("END_GAME");
  EXPECT_FALSE(controller->timer().running());
  trace->clear();
  advance(2000);
  EXPECT_EQ(computerMoves(), 0);

  create(GameType::DUAL_PLAYER, GameMode::CLASSIC);
  // Ends the match while the hand-over is still open: the modal state must go at once, and the
  // overlay must not start listening later.
  TessilonFacade::instance().sendNotification("END_GAME");
  EXPECT_FALSE(app->modalState());
  advance(1000);
  EXPECT_FALSE(PassDeviceOverlay::isListening());
}

}  // namespace
}  // namespace tessilon
