/*
 * Checks what the start-up command leaves behind and which notifications it sends, in order, for
 * different stored user states. A test prepares the user proxy, runs startUp() and compares the
 * recorded names with an exact list, so an extra notification fails it as much as a missing one.
 * The choice runs between the tutorial, a saved match and a new match, followed by a possible
 * pop-up or account sync. Tests with several cases rebuild the whole fixture for each case,
 * because the facade and its proxies are shared state.
 */
#include "tessilon/controller/commands/StartupCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tessilon/app/StartupFixture.h"
#include "tessilon/controller/ViewHooks.h"
#include "tessilon/controller/commands/CreateGameCommand.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/view/interfaces/ITutorialStep.h"

namespace tessilon::test {
namespace {

// sent() can report only names listed here. A notification that start-up may send has to be added
// before a test can notice it.
const std::vector<std::string> STARTUP_NAMES = {
    "TUTORIAL_STEP_COMPLETED", "LOAD_SAVEGAME", "CREATE_NEW_GAME",   "DISPLAY_UPDATE_DIALOG",
    "DISPLAY_LOGIN_DIALOG",    "SYNC_ACCOUNT",  "RETRIEVE_MESSAGES",
};

class StartupCommandTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    startTrace = NotificationTrace::listen(STARTUP_NAMES);
  }
  std::vector<std::string> sent() const {
    std::vector<std::string> names;
    for (const auto& entry : startTrace->entries) names.push_back(entry.name);
    return names;
  }
  std::shared_ptr<NotificationTrace> startTrace;
};

TEST_F(StartupCommandTest, RegistersTheNineScreenMediatorsAndMarksTheApplicationInitialised) {
  startUp();
  for (const char* name :
       {"TessilonMediator", "StoreMediator", "ScoreBarMediator", "BoardMediator", "GameActionBarMediator",
        "GeneralActionBarMediator", "DragLayerMediator", "EffectLayerMediator", "PopUpMediator"}) {
    EXPECT_NE(TessilonFacade::instance().retrieveMediator(name), nullptr) << name;
  }
  EXPECT_TRUE(app->isInitialized);
  EXPECT_EQ(app->view, root);
  ASSERT_NE(TessilonFacade::gameProxy()->vo(), nullptr) << "the first match is open";
}

// Which pop-up the stored version and the account ask for (the version compares as text).
TEST_F(StartupCommandTest, UpdateOrLoginPopUpByStoredVersionAndAccount) {
  struct Case {
    const char* stored;  // nullptr: none stored (reads "1.5.5")
    const char* running;
    bool initialAccount;
    std::vector<std::string> expected;
  };
  // The third row shows the text comparison: "1.5.10" sorts before "1.5.9" because '1' is less
  // than '9', so no update is announced and the login pop-up comes instead. In the first row both
  // pop-ups would apply, and the update one wins.
  const std::vector<Case> cases = {
      {nullptr, "1.6.0", true, {"CREATE_NEW_GAME", "DISPLAY_UPDATE_DIALOG"}},
      {"1.6.0", "1.6.0", true, {"CREATE_NEW_GAME", "DISPLAY_LOGIN_DIALOG"}},
      {"1.5.9", "1.5.10", true, {"CREATE_NEW_GAME", "DISPLAY_LOGIN_DIALOG"}},
      {"1.6.0", "1.6.0", false, {"CREATE_NEW_GAME"}},
  };
  for (const auto& c : cases) {
    // The framework has already called SetUp, so each round tears down first and sets up again.
    // The framework's own final TearDown then matches the last SetUp.
    TearDown();
    SetUp();
    Constants::system().version = c.running;
    if (c.stored) user->setLastUpdatedVersion(c.stored);
    if (!c.initialAccount) user->account()->setLocal();
    startUp();
    EXPECT_EQ(sent(), c.expected) << (c.stored ? c.stored : "none") << " vs " << c.running;
    EXPECT_EQ(user->lastUpdatedVersion(), c.running) << "the running version is stored";
  }
}

TEST_F(StartupCommandTest, FirstMatchOfTheLastKindAndAnOnlineKindBecomesTheEasyComputer) {
  // An online match cannot be reopened at start-up, so its kind is replaced by the easy computer
  // while the mode, 1 here, is kept.
  user->setLastCreatedGame(std::make_shared<GameMetaVO>(GameType::ONLINE, 1));
  startUp();
  const auto game = TessilonFacade::gameProxy()->vo();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->gameType, GameType::AI_EASY);
  EXPECT_EQ(game->gameMode, 1);
  EXPECT_EQ(user->lastCreatedGame()->gameType(), GameType::AI_EASY) << "the stored record changed";
}

TEST_F(StartupCommandTest, SavedMatchIsRestoredOnlyForProPlayers) {
  for (bool pro : {true, false}) {
    TearDown();
    SetUp();
    create(GameType::SINGLE_PLAYER, 0);
    TessilonFacade::gameProxy()->saveGame();
    ASSERT_TRUE(TessilonFacade::gameProxy()->hasSavedGame());
    user->setIsPro(pro);
    // A stored version equal to the running one and a local account rule out both pop-ups, which
    // leaves the choice between loading and creating as the only difference.
    user->setLastUpdatedVersion(Constants::system().version);
    user->account()->setLocal();
    // Making the match to be saved may leave notifications of its own in the trace, so it is
    // emptied just before the start-up under test.
    startTrace->entries.clear();
    startUp();
    EXPECT_EQ(sent(),
              (pro ? std::vector<std::string>{"LOAD_SAVEGAME"} : std::vector<std::string>{"CREATE_NEW_GAME"}))
        << "pro " << pro;
  }
}

TEST_F(StartupCommandTest, LoggedInAccountSyncsAndFetchesMessages) {
  user->setLastUpdatedVersion(Constants::system().version);
  user->account()->setUser("player@example.org", "secret");
  user->account()->accountID = "42";
  startUp();
  EXPECT_EQ(sent(), (std::vector<std::string>{"CREATE_NEW_GAME", "SYNC_ACCOUNT", "RETRIEVE_MESSAGES"}));
}

TEST_F(StartupCommandTest, ActiveTutorialStartsItsFirstStepAndNothingElse) {
  // The counter shows two effects at once. With NOT_STARTED a leftover 5 is set back to 0, and
  // completing the opening step makes it 1. With BASICS_FINISHED the 0 is kept and becomes 1 in
  // the same way.
  struct Case {
    std::int32_t status;
    std::int32_t stepBefore;
    std::int32_t stepAfter;  ///< the counter once the driver moved on
  };
  // "not started" counts from 0; the never-written middle status keeps its counter
  const Case cases[] = {{TutorialStatus::NOT_STARTED, 5, 1}, {TutorialStatus::BASICS_FINISHED, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    TearDown();
    SetUp();
    user->setTutorialStatus(c.status);
    user->setTutorialStep(c.stepBefore);
    startUp();
    EXPECT_EQ(sent(), (std::vector<std::string>{"TUTORIAL_STEP_COMPLETED"}));
    EXPECT_EQ(user->tutorialStep(), c.stepAfter);
    // The running version is stored even though the tutorial suppresses the update pop-up.
    EXPECT_EQ(user->lastUpdatedVersion(), "1.6.0");
    EXPECT_EQ(TessilonFacade::gameProxy()->vo(), nullptr)
        << "the first step makes the match when it activates";
    EXPECT_EQ(root->tutorialLayerView()->parent(), root.get());
  }
}

// Below a view layer that installed nothing the commands do their model part, skip the
// screen's and say so: no mediator, no tutorial step, no reminder, nothing broken.
TEST_F(StartupCommandTest, WithoutTheViewsMediatorsTheCommandsSkipTheScreenAndGoOn) {
  struct Case {
    const char* what;
    std::int32_t status;
    bool matchOpened;
  };
  const Case cases[] = {{"returning player", TutorialStatus::ALL_FINISHED, true},
                        {"tutorial due", TutorialStatus::NOT_STARTED, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto& facade = TessilonFacade::instance();  // a new one each round
    // The hooks are removed after SetUp and before startUp(), so the commands run with a working
    // model and no view layer to ask.
    ViewHooks::install(nullptr);
    user->setTutorialStatus(c.status);
    startUp();
    EXPECT_TRUE(app->isInitialized);
    EXPECT_EQ(app->view, root);
    for (const char* name : {"TessilonMediator", "BoardMediator", "EffectLayerMediator", "PopUpMediator"}) {
      EXPECT_FALSE(facade.hasMediator(name)) << name;
    }
    EXPECT_EQ(TessilonFacade::gameProxy()->vo() != nullptr, c.matchOpened);
    EXPECT_EQ(root->tutorialLayerView(), nullptr) << "the overlay is not made";
    const auto names = sent();
    EXPECT_EQ(std::count(names.begin(), names.end(), "TUTORIAL_STEP_COMPLETED"), 0);

    // the tutorial's driver counts the step but has no step to show
    const std::int32_t step = user->tutorialStep();
    facade.sendNotification("TUTORIAL_STEP_COMPLETED");
    EXPECT_EQ(user->tutorialStep(), step + 1);
    EXPECT_FALSE(facade.hasMediator(ITutorialStep::MEDIATOR_NAME));
  }

  // a new match with the reminder due shows none
  auto& facade = TessilonFacade::instance();
  // This goes on with the state of the last round, where the hooks are still removed. The tutorial
  // has to be finished and a mission slot free for the reminder to be due.
  user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
  user->setWarnInactiveMissions(true);
  user->setMissionSlots(2);
  // Without this check the missing mediator below would prove nothing, as the reminder might
  // simply not have been due.
  ASSERT_TRUE(CreateGameCommand::shouldRemindOfInactiveMissions(GameType::SINGLE_PLAYER));
  facade.sendNotification("CREATE_NEW_GAME", platform::mvc::Body(std::make_shared<GameMetaVO>(
                                                 GameType::SINGLE_PLAYER, GameMode::CLASSIC)));
  EXPECT_NE(TessilonFacade::gameProxy()->vo(), nullptr);
  EXPECT_FALSE(facade.hasMediator(ITutorialStep::MEDIATOR_NAME));
}

}  // namespace
}  // namespace tessilon::test
