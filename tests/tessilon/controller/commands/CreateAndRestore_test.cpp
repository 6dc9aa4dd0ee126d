/*
 * Follows matches from creation through saving to restoring, including saves whose bytes are
 * damaged. Tests send CREATE_NEW_GAME or LOAD_SAVEGAME through the facade and read the result from
 * the game and player proxies and from the notification trace. A refused save is recognised by the
 * CREATE_NEW_GAME that loading then sends, so the trace is cleared right before a load whose
 * outcome is judged that way. The damage tests store the match unencrypted, change a few bytes in
 * a copy and write it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/runtime/Timer.h"
#include "tessilon/controller/commands/CreateGameCommand.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/support/FlowFixture.h"
#include "tessilon/support/TutorialStepStandIn.h"

namespace tessilon {
namespace {

using test::FlowFixture;

// Lists the fields open for the first coins as "row,column", in the order of the board's coin
// list. The expected lists must therefore be written in that order too.
std::vector<std::string> freeEnabledFields(const BoardVO& board) {
  std::vector<std::string> out;
  for (const auto& f : board.coins) {
    if (f->dropEnabled && !f->holdsNumber())
      out.push_back(std::to_string(f->row) + "," + std::to_string(f->column));
  }
  return out;
}

class CreateAndRestoreTest : public FlowFixture {
 protected:
  void send(const char* name, platform::mvc::Body body = {}) {
    TessilonFacade::instance().sendNotification(name, std::move(body));
  }
};

TEST_F(CreateAndRestoreTest, EveryLocalKindAndModeStartsWithItsPlayersHandsAndFirstTurn) {
  struct Kind {
    std::int32_t type;
    std::vector<std::string> names;
    std::vector<bool> computer;
  };
  // The names and computer lists run in parallel, one entry per player, with the local human
  // first.
  const Kind kinds[] = {
      {GameType::SINGLE_PLAYER, {"Player"}, {false}},
      {GameType::TIME_ATTACK, {"Player"}, {false}},
      {GameType::DUAL_PLAYER, {"Player 1", "Player 2"}, {false, false}},
      {GameType::AI_EASY, {"Player", "Computer"}, {false, true}},
      {GameType::AI_NORMAL, {"Player", "Computer"}, {false, true}},
      {GameType::AI_HARD, {"Player", "Computer"}, {false, true}},
  };
  const std::pair<std::int32_t, std::vector<std::string>> modes[] = {
      {GameMode::CLASSIC, {"3,2", "5,1", "6,2", "7,2", "9,1"}},
      {GameMode::EXTENDED, {"3,1", "3,2", "5,1", "6,1", "6,2", "6,3", "7,2", "9,1", "9,2"}},
      {GameMode::MINIMAL, {"3,2", "6,2", "9,1"}},
  };
  user->setChangesPerRound(4);
  for (const auto& kind : kinds) {
    for (const auto& [mode, enabled] : modes) {
      SCOPED_TRACE(std::to_string(kind.type) + "/" + std::to_string(mode));
      // Cleared for each combination, since the order check at the end must see the notifications
      // of this one match.
      trace->clear();
      create(kind.type, mode);
      ASSERT_EQ(game->players().size(), kind.names.size());
      std::set<std::string> ids;
      for (std::size_t i = 0; i < kind.names.size(); ++i) {
        const PlayerPtr& p = game->players()[i];
        EXPECT_EQ(p->name, kind.names[i]);
        EXPECT_EQ(p->isControlledByAI, kind.computer[i]);
        EXPECT_TRUE(p->isControlledLocally);
        EXPECT_EQ(p->availableChanges, 4);
        ids.insert(p->id);
        ASSERT_EQ(p->coins.size(), 5u);
        for (const auto& coin : p->coins) {
          EXPECT_LT(coin->number, 16);
          EXPECT_EQ(coin->type, CoinType::TYPE_PLAYER_NUMBER);
        }
      }
      EXPECT_EQ(ids.size(), kind.names.size());
      // The pool holds 76 coins and each player draws 5, which leaves 71 with one player and 66
      // with two.
      EXPECT_EQ(game->numCoins(), 76 - 5 * static_cast<int>(kind.names.size()));
      EXPECT_EQ(freeEnabledFields(*game->board()), enabled);
      EXPECT_EQ(game->vo()->state, GameVO::STATE_RUNNING);
      EXPECT_EQ(game->vo()->currentPlayerIndex, 0);
      EXPECT_EQ(players->currentPlayer(), game->players()[0]);
      EXPECT_TRUE(players->hasToken());
      // The computer, if there is one, sits last, so the last flag tells whether one controller or
      // none is expected.
      EXPECT_EQ(game->vo()->aiControllers.size(), kind.computer.back() ? 1u : 0u);
      ASSERT_NE(user->lastCreatedGame(), nullptr);
      EXPECT_EQ(user->lastCreatedGame()->gameType(), kind.type);
      EXPECT_TRUE(tracker->logged("create_game"));
      // the first hands come before "GAME_CREATED", the turn after it
      const std::vector<std::string> order = {"CLEAR_UI",           "BOARD_CREATED", "FREEZE_BOARD",
                                              "PLAYER_JOINED_GAME", "GAME_CREATED",  "PASS_TO_NEXT_PLAYER"};
      auto names = tracedNames(order);
      // Collapses neighbouring repeats, because PLAYER_JOINED_GAME comes once per player. Two
      // players then give the same sequence as one, while a name returning later out of order
      // still fails.
      names.erase(std::unique(names.begin(), names.end()), names.end());
      EXPECT_EQ(names, order);
    }
  }
}

TEST_F(CreateAndRestoreTest, ADamagedKindStillMakesAPlayableMatch) {
  // The quantity stands for a number of players that may come from damaged data. Zero, a negative,
  // a huge value and NaN must each still end in one or two players, with the turn handed out.
  for (double quantity : {0.0, -3.0, 1e9, std::nan("")}) {
    SCOPED_TRACE(quantity);
    auto meta = std::make_shared<GameMetaVO>(GameType::AI_HARD, GameMode::CLASSIC);
    meta->quantity = quantity;
    TessilonFacade::instance().sendNotification("CREATE_NEW_GAME", meta);
    EXPECT_GE(game->players().size(), 1u);
    EXPECT_LE(game->players().size(), 2u);
    EXPECT_TRUE(players->hasToken());
  }
  // A body of the wrong type, text in place of a GameMetaVO, falls back to a single-player match.
  TessilonFacade::instance().sendNotification("CREATE_NEW_GAME", std::string("not a kind"));
  EXPECT_TRUE(game->isSinglePlayer());
  EXPECT_TRUE(players->hasToken());
}

TEST_F(CreateAndRestoreTest, ATimeAttackStartsWithTheUsersSecondsOnARunningClock) {
  user->setTimeAttackTime(75);
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  // The user's setting is in seconds and the match counts in milliseconds, so 75 becomes 75000,
  // and one second later 74000 are left.
  EXPECT_DOUBLE_EQ(game->remainingTime(), 75000);
  EXPECT_TRUE(game->getTimer().running());
  advance(1000);
  EXPECT_DOUBLE_EQ(game->remainingTime(), 74000);
}

TEST_F(CreateAndRestoreTest, TheInactiveMissionsReminderIsDueOnlyWhenEverythingSaysSo) {
  user->setWarnInactiveMissions(true);
  // The reminder needs more slots than active missions. Checking this first makes sure the false
  // results further down come from the conditions changed there.
  ASSERT_GT(user->missionSlots(), user->numActiveMissions());
  EXPECT_TRUE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::SINGLE_PLAYER));
  EXPECT_TRUE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::AI_NORMAL));
  EXPECT_FALSE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::DUAL_PLAYER));
  EXPECT_FALSE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::TIME_ATTACK));
  test::runTutorialStep();
  EXPECT_FALSE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::SINGLE_PLAYER));
  user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
  user->setWarnInactiveMissions(false);
  EXPECT_FALSE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::SINGLE_PLAYER));
  user->setWarnInactiveMissions(true);
  watchEveryStatistic();  // every slot in use
  EXPECT_FALSE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::SINGLE_PLAYER));
}

TEST_F(CreateAndRestoreTest, WithoutARestorableMatchTheLastKindOrSingleClassicIsCreated) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::int32_t wantType;
    std::int32_t wantMode;
  };
  // Mode 2 is MINIMAL, which differs from the CLASSIC default, so the result shows whether the
  // last kind was used or the fallback.
  auto lastKind = [this] { user->setLastCreatedGame(std::make_shared<GameMetaVO>(GameType::AI_NORMAL, 2)); };
  // The lambdas reach the fixture's members when they are called, not when the table is built.
  // They therefore work on the proxies and stores that SetUp makes anew in each round.
  const Case cases[] = {
      {"no saved match, no last kind", [] {}, GameType::SINGLE_PLAYER, GameMode::CLASSIC},
      {"no saved match", lastKind, GameType::AI_NORMAL, GameMode::MINIMAL},
      {"unreadable bytes",
       [&] {
         lastKind();
         EXPECT_TRUE(
             store->write(Constants::SAVEGAME_SO_NAME, std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7}));
       },
       GameType::AI_NORMAL, GameMode::MINIMAL},
      {"an ended match",
       [&] {
         create(GameType::DUAL_PLAYER, GameMode::EXTENDED);
         game->vo()->state = GameVO::STATE_ENDED;
         game->saveGame();
         // Creating the dual match has recorded it as the last kind. Setting another one here
         // keeps the results apart: a wrongly restored match would be DUAL_PLAYER and EXTENDED,
         // the fallback AI_NORMAL and MINIMAL.
         user->setLastCreatedGame(std::make_shared<GameMetaVO>(GameType::AI_NORMAL, 2));
       },
       GameType::AI_NORMAL, GameMode::MINIMAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.prepare();
    trace->clear();
    send("LOAD_SAVEGAME");
    EXPECT_TRUE(tracker->logged("load_savegame"));
    ASSERT_EQ(trace->count("CREATE_NEW_GAME"), 1);
    EXPECT_EQ(game->gameType(), c.wantType);
    EXPECT_EQ(game->gameMode(), c.wantMode);
    EXPECT_TRUE(players->hasToken());
  }
}

TEST_F(CreateAndRestoreTest, ARestoredMatchPlaysOnWithItsCurrentPlayerHoldingTheTurn) {
  create(GameType::AI_EASY, GameMode::EXTENDED);
  const PlayerPtr me = game->players()[0];
  auto hand = giveHand({3, 7, 9});
  drop(hand[0], 6, 2);
  TessilonFacade::instance().sendNotification("ACTION_ROUND_DISMISS");  // the computer's turn
  const PlayerPtr cpu = players->currentPlayer();
  ASSERT_TRUE(cpu->isControlledByAI);
  cpu->hasPlayToken = false;  // whatever the flag said, the restored turn holds the token
  cpu->pointsMultiplier = 4;
  game->saveGame();
  // Kept as a plain number because the board it comes from is dropped with the old facade below.
  const auto board = game->board()->getCoinAt(6, 2)->number;

  // a new run of the program
  TessilonFacade::resetForTests();
  // The store is set before the new facade's proxies are used, so they find the same user data as
  // the run before.
  UserProxy::setDefaultStore(userStore);
  // The old pointers belong to the dropped facade. The new proxies also start without the loop,
  // the random source and the local store, so they have to be connected again before the load.
  game = TessilonFacade::gameProxy();
  players = TessilonFacade::playerProxy();
  game->setEventLoop(&loop);
  game->setRandomSource(random.source());
  game->setLocalStore(store);
  TessilonFacade::userProxy()->createLocalAndRemoteProgress();
  trace = test::NotificationTrace::listen(flowNames());

  TessilonFacade::instance().sendNotification("LOAD_SAVEGAME");
  // Restoring must not pass through the creation path. A CLEAR_UI or a PASS_TO_NEXT_PLAYER here
  // would mean that the saved turn was started over or handed on.
  EXPECT_EQ(trace->count("CREATE_NEW_GAME"), 0);
  EXPECT_EQ(trace->count("CLEAR_UI"), 0);
  EXPECT_EQ(trace->count("PASS_TO_NEXT_PLAYER"), 0);
  ASSERT_EQ(game->players().size(), 2u);
  EXPECT_EQ(game->board()->getCoinAt(6, 2)->number, board);
  EXPECT_EQ(players->myPlayer()->id, me->id);
  ASSERT_EQ(players->currentPlayer()->id, cpu->id);
  EXPECT_TRUE(players->hasToken());
  EXPECT_DOUBLE_EQ(players->pointsMultiplier(), 4);
  EXPECT_EQ(game->vo()->state, GameVO::STATE_RUNNING);

  // the easy computer keeps the easy computer's chances, and thinks
  auto controller = std::dynamic_pointer_cast<AIController>(game->getAIController(cpu->id));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->difficulty(), GameType::AI_EASY);
  EXPECT_DOUBLE_EQ(controller->suddenPassProbability(), 0.32);
  EXPECT_DOUBLE_EQ(controller->notBestMoveProbability(), 0.75);
  // The controller must hold the very object that the player proxy calls current, not a second
  // player with the same id. Its running timer is what makes the computer act after the load.
  EXPECT_EQ(controller->player(), players->currentPlayer());
  EXPECT_TRUE(controller->timer().running());
}

TEST_F(CreateAndRestoreTest, ARestoredTimeAttackRunsOnFromItsSavedTime) {
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  advance(3000);
  game->saveGame();
  // Taken from the proxy after saving and before the next match replaces it. With the clock then
  // stopped by the single-player match, a running clock further down can only come from the load.
  const double saved = game->remainingTime();
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);  // the clock stops with it
  EXPECT_FALSE(game->getTimer().running());
  trace->clear();
  TessilonFacade::instance().sendNotification("LOAD_SAVEGAME");
  ASSERT_TRUE(game->isTimeAttack());
  ASSERT_NE(lastOf("REMAINING_TIME_CHANGED"), nullptr);
  EXPECT_DOUBLE_EQ(lastOf("REMAINING_TIME_CHANGED")->body.asDouble(), saved);
  EXPECT_TRUE(game->getTimer().running());
  advance(1000);
  EXPECT_DOUBLE_EQ(game->remainingTime(), saved - 1000);
}

// A saved match damaged where the rest of it cannot tell (a member name, one flipped byte
// inside a number) is either refused or plays on: the computer's restored turn ends by
// itself, and the human gets the turn back.
TEST_F(CreateAndRestoreTest, ADamagedSaveIsRefusedOrTheComputerEndsItsRestoredTurn) {
  // The identity cipher leaves the saved bytes as they were written, so member names can be found
  // and changed directly.
  game->setCipher(identityCipher());
  create(GameType::AI_HARD, GameMode::CLASSIC);
  auto hand = giveHand({3, 7, 9});
  drop(hand[0], 6, 2);
  send("ACTION_ROUND_DISMISS");  // the computer's turn
  ASSERT_TRUE(players->currentPlayer()->isControlledByAI);
  game->saveGame();
  const auto good = *store->read(Constants::SAVEGAME_SO_NAME);

  // every member name of the stored records (its first place in the bytes), damaged in its
  // last letter: the same length, so the bytes stay well formed
  for (const std::string member : {"aiControllers",
                                   "player",
                                   "thinkingTimeSkipped",
                                   "isControlledByAI",
                                   "isControlledLocally",
                                   "hasPlayToken",
                                   "isAllowedToChange",
                                   "isReadyToFold",
                                   "hasInteracted",
                                   "hasFolded",
                                   "availableChanges",
                                   "pointsMultiplier",
                                   "status",
                                   "coins",
                                   "board",
                                   "players",
                                   "currentPlayerIndex",
                                   "gameType",
                                   "gameMode",
                                   "state",
                                   "dropEnabled",
                                   "number",
                                   "type",
                                   "row",
                                   "column",
                                   "id",
                                   "currentPlayerID",
                                   "myPlayerID",
                                   "lastMoves",
                                   "remainingTime"}) {
    SCOPED_TRACE(member);
    // Each round starts from the intact bytes, so one damaged name is tested at a time and damage
    // does not add up.
    std::string bytes(good.begin(), good.end());
    const auto at = bytes.find(member);
    ASSERT_NE(at, std::string::npos);
    auto& last = bytes[at + member.size() - 1];
    // The replacement is sure to differ from the letter that was there: "board" becomes "boarz",
    // and a name ending in z would end in y.
    last = last == 'z' ? 'y' : 'z';
    ASSERT_TRUE(
        store->write(Constants::SAVEGAME_SO_NAME, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    trace->clear();
    send("LOAD_SAVEGAME");
    if (trace->count("CREATE_NEW_GAME")) continue;  // refused: a new match instead
    // The human is player 0 in a match against the computer; the check keeps the access below from
    // reading an empty list.
    ASSERT_FALSE(game->players().empty());
    const auto human = game->players()[0];
    bool humanAgain = false;
    // Gives the computer up to two minutes of clock time in steps of 100 ms and stops early once
    // the human holds the turn. A match that has ended also counts, as there is no turn left to
    // come back.
    for (int ms = 0; ms < 120000 && !humanAgain && game->isRunning(); ms += 100) {
      advance(100);
      humanAgain = players->currentPlayer() == human && players->hasToken();
    }
    EXPECT_TRUE(humanAgain || !game->isRunning()) << "the computer's turn never ended";
  }
}

// One flipped byte that makes the saved clock of a time attack NaN (or any number play
// cannot have) is refused: a new match starts instead of one whose clock never runs out.
TEST_F(CreateAndRestoreTest, ATimeAttackWithADamagedClockIsRefused) {
  game->setCipher(identityCipher());
  create(GameType::TIME_ATTACK, GameMode::CLASSIC);
  game->setRemainingTime(70000);  // 0x40F1170000000000: a flipped first byte makes it NaN
  game->saveGame();
  const auto good = *store->read(Constants::SAVEGAME_SO_NAME);
  // The intact clock as it is stored: the byte 0x05, then the double 70000 with its most
  // significant byte first.
  const std::vector<std::uint8_t> seventy{0x05, 0x40, 0xF1, 0x17, 0, 0, 0, 0, 0};
  const auto at = std::search(good.begin(), good.end(), seventy.begin(), seventy.end());
  ASSERT_NE(at, good.end());
  // One past the 0x05, at the first of the double's eight bytes. Eight bytes are overwritten from
  // there, so the length of the save stays the same.
  const auto first = static_cast<std::size_t>(at - good.begin()) + 1;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> number;  ///< the 8 bytes of the stored double
  };
  // A double with its eleven exponent bits set is NaN if the fraction is not zero, as with 7F F1
  // 17, and infinity if it is zero, as with 7F F0. Changing 40 to C0 sets just the sign bit and
  // gives -70000.
  const Case cases[] = {
      {"NaN by one flipped byte", {0x7F, 0xF1, 0x17, 0, 0, 0, 0, 0}},
      {"infinity", {0x7F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"below zero", {0xC0, 0xF1, 0x17, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = good;
    std::copy(c.number.begin(), c.number.end(), bytes.begin() + static_cast<long>(first));
    ASSERT_TRUE(store->write(Constants::SAVEGAME_SO_NAME, bytes));
    trace->clear();
    send("LOAD_SAVEGAME");
    EXPECT_EQ(trace->count("CREATE_NEW_GAME"), 1) << "refused";
    // The fallback match repeats the last created kind, a time attack, so it has a clock of its
    // own, which must be finite.
    EXPECT_TRUE(std::isfinite(game->remainingTime()) || !game->isTimeAttack());
  }
  // the sound save plays on from its clock
  ASSERT_TRUE(store->write(Constants::SAVEGAME_SO_NAME, good));
  trace->clear();
  send("LOAD_SAVEGAME");
  // The counterpart to the cases above: with the same cipher and store the unchanged bytes load,
  // so the refusals come from the clock value and not from the way the test writes the save.
  EXPECT_EQ(trace->count("CREATE_NEW_GAME"), 0);
  EXPECT_DOUBLE_EQ(game->remainingTime(), 70000);
}

}  // namespace
}  // namespace tessilon
