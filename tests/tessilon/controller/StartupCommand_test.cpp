#include "tessilon/controller/commands/StartupCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessilon/app/StartupFixture.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"

namespace tessilon::test {
namespace {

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
  const std::vector<Case> cases = {
      {nullptr, "1.6.0", true, {"CREATE_NEW_GAME", "DISPLAY_UPDATE_DIALOG"}},
      {"1.6.0", "1.6.0", true, {"CREATE_NEW_GAME", "DISPLAY_LOGIN_DIALOG"}},
      {"1.5.9", "1.5.10", true, {"CREATE_NEW_GAME", "DISPLAY_LOGIN_DIALOG"}},
      {"1.6.0", "1.6.0", false, {"CREATE_NEW_GAME"}},
  };
  for (const auto& c : cases) {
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
    user->setLastUpdatedVersion(Constants::system().version);
    user->account()->setLocal();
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
    EXPECT_EQ(user->lastUpdatedVersion(), "1.6.0");
    EXPECT_EQ(TessilonFacade::gameProxy()->vo(), nullptr)
        << "the first step makes the match when it activates";
    EXPECT_EQ(root->tutorialLayerView()->parent(), root.get());
  }
}

}  // namespace
}  // namespace tessilon::test
