/*
 * Exercises the facade as the hub between proxies, commands and mediators. A notification runs the
 * command mapped to its name first and then reaches the mediators listening for it, and a send
 * made inside a handler completes before the outer one goes on. Notification objects and command
 * objects are reused through two separate pools, so many tests compare object addresses and pool
 * sizes rather than results. The scripted commands and mediators record what they hear, which
 * makes the delivery order visible. The tests count on a facade whose pools start out empty.
 */
#include "tessilon/TessilonFacade.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "tessilon/Controller.h"
#include "tessilon/controller/CommandTable.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/support/FacadeFixture.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;
using platform::mvc::Notification;

using Facade = FacadeFixture;

TEST_F(Facade, MakesTheSevenProxiesInOrderAndServesThemByName) {
  std::vector<std::string> lines;
  Log::setEnabled(true);
  Log::setFilter({"[PROXY]"});
  Log::setSink([&](const std::string& line) {
    // Drops everything up to the first tab. A line without a tab stays whole, since npos + 1 wraps
    // around to 0.
    if (line.find(" - initialize") != std::string::npos) lines.push_back(line.substr(line.find('\t') + 1));
  });
  // The proxies log while the facade is being made, so the sink has to be set before this call.
  auto& f = facade();
  const std::vector<std::string> order = {"TessilonProxy",  "GameProxy", "PlayerProxy", "BitmapProxy",
                                          "HighscoreProxy", "UserProxy", "OnlineProxy"};
  ASSERT_EQ(lines.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(lines[i], "[PROXY] " + order[i] + " - initialize");
    EXPECT_TRUE(f.hasProxy(order[i])) << order[i];
  }
  EXPECT_EQ(f.retrieveProxy("TessilonProxy"), TessilonFacade::tessilonProxy());
  EXPECT_EQ(f.retrieveProxy("GameProxy"), TessilonFacade::gameProxy());
  EXPECT_EQ(f.retrieveProxy("PlayerProxy"), TessilonFacade::playerProxy());
  EXPECT_EQ(f.retrieveProxy("BitmapProxy"), TessilonFacade::bitmapProxy());
  EXPECT_EQ(f.retrieveProxy("HighscoreProxy"), TessilonFacade::highscoreProxy());
  EXPECT_EQ(f.retrieveProxy("UserProxy"), TessilonFacade::userProxy());
  EXPECT_EQ(f.retrieveProxy("OnlineProxy"), TessilonFacade::onlineProxy());
  // Making the proxies leaves no used notification behind.
  EXPECT_TRUE(f.notificationPool().empty());
}

TEST_F(Facade, ResetMakesAFreshFacade) {
  auto first = TessilonFacade::tessilonProxy();
  facade().sendNotification("CLEAR_UI");
  TessilonFacade::resetForTests();
  EXPECT_NE(TessilonFacade::tessilonProxy(), first);
  EXPECT_TRUE(facade().notificationPool().empty());
}

// Ten names are repeats of a class already mapped: EndGameCommand, SyncAccountCommand and
// RegisterDeviceCommand serve two names each, which is 3 extra, and SendOnlineMessageCommand
// serves eight, which is 7 extra. That leaves 60 - 10 = 50 classes. The table is compared by
// index, so a new row must be added here at the same position.
TEST_F(Facade, CommandTableMapsSixtyNamesToFiftyClasses) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"START_UP", "StartupCommand"},
      {"CREATE_NEW_GAME", "CreateGameCommand"},
      {"END_GAME", "EndGameCommand"},
      {"END_GAME_TIME_ATTACK", "EndGameCommand"},
      {"PROVIDE_COINS", "ProvideCoinsCommand"},
      {"PASS_TO_NEXT_PLAYER", "PassToNextPlayerCommand"},
      {"SAVE_HIGHSCORE", "SaveHighscoreCommand"},
      {"REDEEM_WEEKLY_RECORD", "RedeemWeeklyRecordCommand"},
      {"TUTORIAL_STEP_COMPLETED", "TutorialStepCompletedCommand"},
      {"TUTORIAL_HINT", "TutorialHintCommand"},
      {"LOAD_SAVEGAME", "LoadSaveGameCommand"},
      {"ACTION_ROUND_DISMISS", "RoundDismissCommand"},
      {"ACTION_REQUEST_HINT", "RequestHintCommand"},
      {"ACTION_CHANGE_COINS", "ChangeCoinsCommand"},
      {"ACTION_UNDO", "UndoCommand"},
      {"ACTION_FOLD", "FoldCommand"},
      {"ACTION_LOGIN", "LoginCommand"},
      {"ACTION_LOGOUT", "LogoutCommand"},
      {"ACTION_REQUEST_NEW_PASSWORD", "RequestNewPasswordCommand"},
      {"LOGIN_SUCCESS", "SyncAccountCommand"},
      {"SYNC_ACCOUNT", "SyncAccountCommand"},
      {"RETRIEVE_MESSAGES", "RetrieveMessagesCommand"},
      {"ACTION_TOGGLE_MISSION", "ToggleMissionCommand"},
      {"COIN_DRAG_BOARD_OVER", "DragOverBoardCommand"},
      {"COIN_BOARD_DROP", "DropOnBoardCommand"},
      {"PLAYER_TOKEN_CHANGED", "PlayerTokenChangedCommand"},
      {"MISSION_COMPLETED", "MissionCompletedCommand"},
      {"REWARD_FREE_HINT", "FreeHintCommand"},
      {"REWARD_UNDO", "AdditionalUndoCommand"},
      {"CHANGE_COINS", "ChangeCoinsRewardCommand"},
      {"ACTIVATE_DOUBLE_MODE", "ActivateDoubleModeCommand"},
      {"REWARD_ACTIVATE_PRO", "ActivateProCommand"},
      {"REWARD_BUY_PRO", "BuyProCommand"},
      {"REWARD_LEVEL_UP", "LevelUpCommand"},
      {"ACTIVATE_GAME_TYPE", "ActivateGameTypeCommand"},
      {"REWARD_UPDATE_FINISH_ROUND", "UpdateFinishBonusCommand"},
      {"REWARD_UPDATE_TIME_ATTACK", "UpdateTimeAttackCommand"},
      {"REWARD_UPDATE_CHANGES", "UpdateAvailableChangesCommand"},
      {"REWARD_MISSION_SLOT", "ActivateMissionSlotCommand"},
      {"REWARD_ACTIVATE_ONLINE_GAME", "ActivateOnlineGameCommand"},
      {"ONLINE_CREATE_CHALLENGE", "CreateChallengeCommand"},
      {"ONLINE_CANCEL_CHALLENGE", "CancelChallengeCommand"},
      {"ONLINE_CREATE_GAME", "CreateOnlineGameCommand"},
      {"ONLINE_LOAD_GAME", "LoadOnlineGameCommand"},
      {"ONLINE_PASS_TO_NEXT_PLAYER", "PassToNextOnlinePlayerCommand"},
      {"ONLINE_REFRESH_GAME", "RefreshOnlineGameCommand"},
      {"ONLINE_DELETE_GAME", "AbortOnlineGameCommand"},
      {"ONLINE_HANDLE_FINISHED_GAME", "HandleFinishedOnlineGameCommand"},
      {"ONLINE_HANDLE_TIMED_OUT_GAME", "HandleOnlineGameTimeOutCommand"},
      {"ONLINE_REGISTER_DEVICE", "RegisterDeviceCommand"},
      {"ONLINE_DEREGISTER_DEVICE", "RegisterDeviceCommand"},
      {"ONLINE_SEND_ADDED_AS_FRIEND_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_CHALLENGED_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_CHALLENGE_CANCELED_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_TOKEN_RECEIVED_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_GAME_ENDED_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_GAME_ABORTED_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_GAME_TIMED_OUT_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_SEND_CHAT_MESSAGE", "SendOnlineMessageCommand"},
      {"ONLINE_CHECK_ONLINE_MESSAGE", "CheckOnlineMessageCommand"},
  };
  // Stops the test before the loop could index past the end of a shorter table.
  ASSERT_EQ(CommandTable::rows().size(), 60u);
  std::set<std::string> classes;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, cls] = expected[i];
    EXPECT_EQ(CommandTable::rows()[i].first, name);
    EXPECT_EQ(CommandTable::classNames()[i].second, cls);
    EXPECT_TRUE(facade().hasCommand(name)) << name;
    // A row holds a factory rather than an object. The cast gives null when the product is no
    // BaseCommand, and the name check below ties the factory to the class name listed for it.
    auto command = std::dynamic_pointer_cast<BaseCommand>(CommandTable::rows()[i].second());
    ASSERT_TRUE(command) << name;
    EXPECT_EQ(command->name(), cls);
    classes.insert(cls);
  }
  EXPECT_EQ(classes.size(), 50u);
}

// These names differ only by their prefix, so mixing up two of them would still run some command.
// After a send the command rests in the pool under the notification's name, and that is where the
// test reads which class ran.
TEST_F(Facade, UndoNamesThatShareAnIdentifierReachDifferentCommands) {
  std::vector<std::string> ran;
  for (const char* name : {"ACTION_UNDO", "REWARD_UNDO", "ACTION_CHANGE_COINS", "CHANGE_COINS"}) {
    facade().sendNotification(name);
    auto command = std::dynamic_pointer_cast<BaseCommand>(Controller::getInstance().pooledCommand(name));
    ASSERT_TRUE(command) << name;
    ran.push_back(command->name());
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"UndoCommand", "AdditionalUndoCommand", "ChangeCoinsCommand",
                                           "ChangeCoinsRewardCommand"}));
}

// B is registered before A, so the expected order cannot come from sorting by name. OUTER's
// command sends INNER halfway: INNER's command and its listener B finish before "command:OUTER
// done" is recorded, and only then do B and A hear OUTER.
TEST_F(Facade, DeliversCommandFirstThenMediatorsInRegistrationOrderWithNestedSendsCompleteFirst) {
  std::vector<std::string> calls;
  scriptCommand("OUTER", [&](ScriptedCommand& self, Notification&) {
    calls.emplace_back("command:OUTER");
    self.sendNotification("INNER");
    calls.emplace_back("command:OUTER done");
  });
  scriptCommand("INNER", [&](ScriptedCommand&, Notification&) { calls.emplace_back("command:INNER"); });
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("B", std::vector<std::string>{"OUTER", "INNER"}, calls));
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("A", std::vector<std::string>{"OUTER"}, calls));
  facade().sendNotification("OUTER");
  EXPECT_EQ(calls, (std::vector<std::string>{"command:OUTER", "command:INNER", "B:INNER",
                                             "command:OUTER done", "B:OUTER", "A:OUTER"}));
}

// The listeners of a send are settled before the first of them is called. In the first send, First
// adds Late and removes Second, yet Second is still called and Late is not. The next send uses the
// changed list and reaches First and Late.
TEST_F(Facade, MediatorRegisteredDuringDeliveryHearsOnlyLaterOnesAndRemovedOneStillHearsThisOne) {
  std::vector<std::string> calls;
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("First", std::vector<std::string>{"CLEAR_UI"}, calls,
                                           [&](ScriptedMediator&, const std::string&, const Body&) {
                                             // The handler runs on both sends; without this check
                                             // Late would be registered a second time.
                                             if (!facade().hasMediator("Late")) {
                                               facade().registerMediator(BaseMediator::make<ScriptedMediator>(
                                                   "Late", std::vector<std::string>{"CLEAR_UI"}, calls));
                                             }
                                             facade().removeMediator("Second");
                                           }));
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("Second", std::vector<std::string>{"CLEAR_UI"}, calls));
  facade().sendNotification("CLEAR_UI");
  EXPECT_EQ(calls, (std::vector<std::string>{"First:CLEAR_UI", "Second:CLEAR_UI"}));
  calls.clear();
  facade().sendNotification("CLEAR_UI");
  EXPECT_EQ(calls, (std::vector<std::string>{"First:CLEAR_UI", "Late:CLEAR_UI"}));
}

// The listeners are settled even before the command runs, so a mediator the command adds misses
// the notification that caused it. Two sends therefore give two "command" entries but a single
// "Late:CLEAR_UI".
TEST_F(Facade, MediatorRegisteredByACommandHearsOnlyLaterNotifications) {
  std::vector<std::string> calls;
  scriptCommand("CLEAR_UI", [&](ScriptedCommand&, Notification&) {
    calls.emplace_back("command");
    if (!facade().hasMediator("Late")) {
      facade().registerMediator(
          BaseMediator::make<ScriptedMediator>("Late", std::vector<std::string>{"CLEAR_UI"}, calls));
    }
  });
  facade().sendNotification("CLEAR_UI");
  facade().sendNotification("CLEAR_UI");
  EXPECT_EQ(calls, (std::vector<std::string>{"command", "command", "Late:CLEAR_UI"}));
}

// While the outer command is running it cannot be handed out again, so the nested send gets a new
// object. The inner one finishes first and takes the slot for END_GAME, and the outer one does not
// replace it when it finishes later.
TEST_F(Facade, NestedSendOfTheSameNameGetsASecondCommandWhichKeepsTheSlot) {
  std::vector<const platform::mvc::Command*> objects;
  scriptCommand("END_GAME", [&](ScriptedCommand& self, Notification&) {
    objects.push_back(&self);
    // Nests once only; without the size check each run would send again without end.
    if (objects.size() == 1) self.sendNotification("END_GAME");
  });
  facade().sendNotification("END_GAME");
  ASSERT_EQ(objects.size(), 2u);
  // Both commands were alive at the same moment, so two objects cannot share an address here. The
  // pointers are compared, never followed.
  EXPECT_NE(objects[0], objects[1]);
  EXPECT_EQ(Controller::getInstance().pooledCommand("END_GAME").get(), objects[1]);
}

// A pooled command is not reset between runs, so a field set in one run is still there in the
// next. END_GAME runs twice and keeps the text of the first send, because the second has no body.
// END_GAME_TIME_ATTACK has an object of its own, with 1 run and nothing remembered. Real commands
// must clear any field that should not carry over.
TEST_F(Facade, PooledCommandKeepsItsFieldsAndSharedClassesKeepOneObjectPerName) {
  auto script = [](ScriptedCommand& self, Notification& n) {
    ++self.runs;
    if (!n.body().isNone()) self.remembered = n.body().asString();
  };
  scriptCommand("END_GAME", script);
  scriptCommand("END_GAME_TIME_ATTACK", script);
  facade().sendNotification("END_GAME", std::string("set in END_GAME"));
  facade().sendNotification("END_GAME");
  facade().sendNotification("END_GAME_TIME_ATTACK");
  auto endGame =
      std::dynamic_pointer_cast<ScriptedCommand>(Controller::getInstance().pooledCommand("END_GAME"));
  auto timeAttack = std::dynamic_pointer_cast<ScriptedCommand>(
      Controller::getInstance().pooledCommand("END_GAME_TIME_ATTACK"));
  ASSERT_TRUE(endGame && timeAttack);
  EXPECT_NE(endGame, timeAttack);
  EXPECT_EQ(endGame->runs, 2);
  EXPECT_EQ(endGame->remembered, "set in END_GAME");
  EXPECT_EQ(timeAttack->runs, 1);
  EXPECT_EQ(timeAttack->remembered, "");
}

// A notification goes back to the pool only when its delivery ends, so eleven nested deliveries
// need eleven objects at once. As they unwind, ten are kept and the eleventh is dropped.
TEST_F(Facade, ElevenNestedSendsUseElevenObjectsAndThePoolKeepsTen) {
  std::set<const Notification*> inFlight;
  int depth = 0;
  scriptCommand("NEST", [&](ScriptedCommand& self, Notification& n) {
    inFlight.insert(&n);
    // depth is raised before the comparison: runs 1 to 10 send again and run 11 stops.
    if (++depth < 11) self.sendNotification("NEST");
  });
  facade().sendNotification("NEST");
  EXPECT_EQ(inFlight.size(), 11u);
  EXPECT_EQ(facade().notificationPool().size(), 10u);
  // This send borrows one pooled object and gives it back, so the size stays at 10.
  facade().sendNotification("CLEAR_UI");
  EXPECT_EQ(facade().notificationPool().size(), 10u);
}

// The second send gets the object of the first one, but with body and type cleared, hence "none|".
TEST_F(Facade, WarmPoolReusesOneObjectAndNeverShowsAnEarlierBodyOrType) {
  std::vector<std::pair<const Notification*, std::string>> seen;
  scriptCommand("PROBE", [&](ScriptedCommand&, Notification& n) {
    // The text is copied during delivery, because the same object is refilled by the next send.
    // The address is kept only for comparison.
    seen.emplace_back(&n, n.body().toString() + "|" + n.type());
  });
  facade().sendNotification("PROBE", std::string("first"), "typed");
  facade().sendNotification("PROBE");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, seen[1].first);
  EXPECT_EQ(seen[0].second, "first|typed");
  EXPECT_EQ(seen[1].second, "none|");
  EXPECT_EQ(facade().notificationPool().size(), 1u);
}

struct PoolCase {
  const char* name;
  // Whether the notification object is in the pool once the send is over.
  bool pooled;
};

class FacadePool : public FacadeFixture, public ::testing::WithParamInterface<PoolCase> {};

// The pool starts empty, so one send leaves a size of 1 or 0. The prefix has to stand at the
// beginning: "ONLINE_" alone matches it, while ACTION_DISPLAY_ONLINE_LOBBY merely contains it and
// is pooled.
TEST_P(FacadePool, OnlyNamesBeginningOnlineStayOutOfThePool) {
  facade().sendNotification(GetParam().name);
  EXPECT_EQ(facade().notificationPool().size(), GetParam().pooled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, FacadePool,
                         ::testing::Values(PoolCase{"ONLINE_LOAD_GAME", false},
                                           PoolCase{"ONLINE_SCORES_LOADING_SUCCESS", false},
                                           PoolCase{"ONLINE_", false},
                                           PoolCase{"ACTION_DISPLAY_ONLINE_LOBBY", true},
                                           PoolCase{"LOGIN_SUCCESS", true}, PoolCase{"", false},
                                           PoolCase{"NAME_NOBODY_HEARS", true}));

// An ONLINE_ notification may be held after its delivery, because it is not recycled. The
// handler's reference gives no ownership, so the command takes the shared pointer from
// deliveringNotification(), which is set only while a delivery is running.
TEST_F(Facade, OnlineCommandKeepsItsNotificationBeyondLaterSends) {
  std::shared_ptr<Notification> kept;
  scriptCommand("ONLINE_LOAD_GAME",
                [&](ScriptedCommand&, Notification&) { kept = facade().deliveringNotification(); });
  facade().sendNotification("ONLINE_LOAD_GAME", std::string("game-17"));
  ASSERT_TRUE(kept);
  // Each of these sends carries a different number, which would show up in the kept body if its
  // object were reused.
  for (int i = 0; i < 12; ++i) facade().sendNotification("CLEAR_UI", i);
  EXPECT_EQ(kept->name(), "ONLINE_LOAD_GAME");
  EXPECT_EQ(kept->body().asString(), "game-17");
  for (const auto& pooled : facade().notificationPool()) EXPECT_NE(pooled, kept);
  EXPECT_FALSE(facade().deliveringNotification());
}

// The exception passes through sendNotification to the sender. The mediator is not called, and
// both the notification and the command are given up instead of being pooled, so a half-finished
// command is not used again. The delivering notification is cleared all the same, leaving the
// facade ready for the next send.
TEST_F(Facade, ThrowingCommandEndsTheDeliveryAndNeitherObjectReturnsToItsPool) {
  std::vector<std::string> calls;
  scriptCommand("BOOM", [](ScriptedCommand&, Notification&) { throw std::runtime_error("boom"); });
  facade().registerMediator(
      BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"BOOM"}, calls));
  EXPECT_THROW(facade().sendNotification("BOOM"), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(facade().notificationPool().empty());
  EXPECT_FALSE(Controller::getInstance().pooledCommand("BOOM"));
  EXPECT_FALSE(facade().deliveringNotification());
}

// The body carries a shared pointer, so a listener gets the sender's own record, and a change made
// by one holder is seen by the others.
TEST_F(Facade, RecordBodiesAreSharedNotCopied) {
  auto record = std::make_shared<platform::mvc::Record>();
  std::vector<std::string> calls;
  auto m = BaseMediator::make<ScriptedMediator>("M", std::vector<std::string>{"BRING_TO_FRONT"}, calls);
  facade().registerMediator(m);
  facade().sendNotification("BRING_TO_FRONT", Body(record));
  ASSERT_EQ(m->bodies.size(), 1u);
  EXPECT_EQ(m->bodies[0].asRecord(), record);
}

}  // namespace
}  // namespace tessilon::test
