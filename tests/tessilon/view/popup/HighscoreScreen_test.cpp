/*
 * Checks the highscore screen: which records its three rows show, when a medal marks them and
 * where its start button leads. The records come from the proxy's slots, one for each choice of
 * game type and mode, and the tests fill them directly. Opening the screen also starts a download,
 * which the fixture's client holds until failDownload() ends it. What the rows show afterwards is
 * therefore what was stored, and the start button either creates a match of the selected kind or
 * opens the power-ups screen.
 */
#include <gtest/gtest.h>

#include "platform/net/FakeHttpClient.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/view/components/popup/HighscorePopUpContent.h"
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

// The download goes to a fake client that the test lets fail.
class HighscoreScreenTest : public PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    // The client belongs to the envelope as a whole and not to one test, so TearDown() has to take
    // it out again.
    WebServiceEnvelope::setHttpClient(http);
  }
  void TearDown() override {
    WebServiceEnvelope::setHttpClient(nullptr);
    PopUpFixture::TearDown();
  }
  /// The download fails at the transport; the busy message goes.
  void failDownload() {
    // The failures are set first and delivered by poll(); the 0.6 s after it let the busy message
    // leave.
    for (auto id : http->pending()) http->fail(id, platform::net::TransportErrorKind::ConnectionFailed);
    http->poll();
    animate(0.6);
  }
  std::shared_ptr<platform::net::FakeHttpClient> http = std::make_shared<platform::net::FakeHttpClient>();
  [[nodiscard]] std::shared_ptr<HighscorePopUpContent> screen() const { return frame->highscoreContent(); }
  void open() {
    send("ACTION_DISPLAY_HIGHSCORE");
    animate(0.6);
    failDownload();
  }
  // The uuid tells whose record it is: a medal depends on it and not on the name shown.
  static void fill(const HighscoreEntryPtr& entry, const std::string& name, int points, int level,
                   const std::string& uuid) {
    entry->name = name;
    entry->points = points;
    entry->level = level;
    entry->uuid = uuid;
  }
};

TEST_F(HighscoreScreenTest, AnEmptySlotShowsThePlaceholdersInEveryRow) {
  // The running match is of mode 2, and the screen opens on that type and mode without a turn of
  // the wheel.
  create(GameType::SINGLE_PLAYER, 2);
  open();
  ASSERT_EQ(frame->content(), screen());
  EXPECT_TRUE(registered("HighscoresMediator"));
  EXPECT_EQ(frame->titleField()->text(), "HIGHSCORES");
  EXPECT_EQ(screen()->selectedGameType(), GameType::SINGLE_PLAYER);
  EXPECT_EQ(screen()->selectedGameMode(), 2);
  EXPECT_EQ(screen()->startButton()->text(), "BEAT THIS SCORE!");
  for (std::size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(screen()->rowTexts(row), (std::array<std::string, 3>{"0", "----------", "?"})) << row;
  }
  EXPECT_FALSE(screen()->medalShown(0));
  EXPECT_FALSE(screen()->medalShown(1));
  EXPECT_FALSE(screen()->gameCenterButton()->visible()) << "no game centre here";
  EXPECT_EQ(screen()->gameTypes().size(), 6u) << "online play is off";
}

TEST_F(HighscoreScreenTest, TheRowsFollowTheWheelAndMarkThePlayersOwnRecords) {
  create(GameType::SINGLE_PLAYER, 0);
  const auto proxy = TessilonFacade::highscoreProxy();
  const auto mine = user->uuid();
  // This slot differs from the running match in type and mode, so its rows appear only once both
  // selections have moved.
  const auto slot = proxy->getHighscore(GameType::AI_EASY, 1, 0);
  fill(slot->worldRecord, "Kim", 98765, 12, "someone else");
  fill(slot->weeklyRecord, "Me", 4321, 4, mine);
  fill(slot->localRecord, "Me", 4321, 4, mine);
  // Without the activation the start button would offer the unlock instead of a match.
  user->setActivatedGameType(GameType::AI_EASY, true);
  open();
  screen()->setSelectedGameType(GameType::AI_EASY);
  screen()->setSelectedGameMode(1);
  EXPECT_EQ(screen()->rowTexts(0), (std::array<std::string, 3>{"98,765", "Kim", "12"}));
  EXPECT_EQ(screen()->rowTexts(1), (std::array<std::string, 3>{"4,321", "Me", "4"}));
  EXPECT_EQ(screen()->rowTexts(2), (std::array<std::string, 3>{"4,321", "Me", "4"}));
  // The world record carries another uuid and gets no medal; the weekly one carries the player's
  // own.
  EXPECT_FALSE(screen()->medalShown(0));
  EXPECT_TRUE(screen()->medalShown(1)) << "the weekly record is the player's";
  // beat it: the screen closes and the match of that kind starts
  const int created = popUpTrace->count("CREATE_NEW_GAME");
  tapOn(*screen()->startButton());
  EXPECT_EQ(popUpTrace->count("CREATE_NEW_GAME"), created + 1);
  const auto meta = popUpTrace->entries.back().body.as<GameMetaVO>();
  ASSERT_TRUE(meta);
  // The new match takes the wheel's choice, AI_EASY in mode 1, and not the single player match in
  // mode 0 that was running.
  EXPECT_EQ(meta->gameType(), GameType::AI_EASY);
  EXPECT_EQ(meta->gameMode, 1);
  EXPECT_FALSE(registered("HighscoresMediator"));
}

TEST_F(HighscoreScreenTest, ALockedTypeLeadsToItsUnlockOnThePowerUpsScreen) {
  create(GameType::SINGLE_PLAYER, 0);
  // The test means something only while the type is locked, so this is made sure of first.
  ASSERT_FALSE(user->hasActivatedGameType(GameType::AI_HARD));
  open();
  screen()->setSelectedGameType(GameType::AI_HARD);
  EXPECT_EQ(screen()->startButton()->text(), "ACTIVATE\nHARD COMPUTER");
  tapOn(*screen()->startButton());
  animate(0.6);
  ASSERT_EQ(frame->content(), frame->powerUpsContent());
  // The power-ups screen must open on the very item that unlocks the chosen type, not merely on
  // its first one.
  EXPECT_EQ(frame->powerUpsContent()->selectedPowerUp(), RewardsUtil::getGameTypePowerUp(GameType::AI_HARD));
  EXPECT_FALSE(registered("HighscoresMediator"));
}

// Without the service the download fails: the busy message goes, the stored records stay.
TEST_F(HighscoreScreenTest, AFailedDownloadKeepsTheStoredRecords) {
  create(GameType::SINGLE_PLAYER, 0);
  const auto slot = TessilonFacade::highscoreProxy()->getHighscore(GameType::SINGLE_PLAYER, 0, 0);
  fill(slot->localRecord, "Ann", 777, 2, user->uuid());
  // open() would fail the download at once; it is sent by hand here to look at the rows while the
  // download still runs.
  send("ACTION_DISPLAY_HIGHSCORE");
  animate(0.6);
  EXPECT_TRUE(frame->busyShown()) << "the download runs";
  EXPECT_EQ(screen()->rowTexts(2), (std::array<std::string, 3>{"777", "Ann", "2"}));
  failDownload();
  EXPECT_FALSE(TessilonFacade::highscoreProxy()->isLoadingOnlineScores());
  EXPECT_FALSE(frame->busyShown());
  EXPECT_EQ(screen()->rowTexts(2), (std::array<std::string, 3>{"777", "Ann", "2"}));
}

}  // namespace
}  // namespace tessilon::test
