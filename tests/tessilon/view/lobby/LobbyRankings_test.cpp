/*
 * Follows the rankings from a tap in the lobby to the in-memory server and back to the rows. A
 * listener notes the skip value of each load request, so the tests check which pages were asked
 * for as well as what is shown. Other players are put on the server before the load that should
 * find them, and every step is followed by settling, because answers arrive only when the backends
 * are polled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/lobby/OnlineRankingRenderer.h"

// The rankings screen of the online lobby over an in-memory backend: pages of the
// players by rating, the own place, pull to refresh and what a failure shows.
namespace tessilon::test {
namespace {

using platform::mvc::Body;

class LobbyRankingsTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    create(GameType::SINGLE_PLAYER, 0);
    push->setSupported(false);
  }
  /// "anna" (rated `rating`) logs in, takes her nickname and opens the rankings.
  void enterRankings(std::int32_t rating) {
    logInAccount();
    // The login comes first, and the player can be rated only once the lobby has opened and the
    // backend has a current player. A new player meets the name screen before the lobby.
    openLobby();
    ASSERT_EQ(lobby()->activeScreenId(), "name");
    // Three games played make her ranked; a player without games is left out of the list.
    rateAsServer(online()->player(), rating, 0, 3);
    lobby()->nameBox()->nameInput()->setText("anna");
    tapOn(*lobby()->nameBox()->okButton());
    settleAll();
    ASSERT_EQ(lobby()->activeScreenId(), "lobby");
    // Added before the rankings button is tapped, otherwise the first page's request would be
    // missed.
    requestsListener =
        lobby()->addEventListener(PopUpEvent::ONLINE_LOAD_RANKINGS, [this](platform::display::Event& e) {
          const auto* skip = std::any_cast<Body>(&e.data());
          // A request without a number is noted as -1, which no page uses.
          skips.push_back(skip ? skip->toInt().value_or(-1) : -1);
        });
    tapOn(*lobby()->lobbyBox()->rankingsButton());
    settleAll();
    ASSERT_EQ(lobby()->activeScreenId(), "rankings");
  }
  void TearDown() override {
    // The id stays 0 in a test that never calls enterRankings, and then there is nothing to
    // remove. The listener writes to this fixture, so it goes before the base is torn down.
    if (requestsListener && lobby()) lobby()->removeEventListener(requestsListener);
    LobbyFixture::TearDown();
  }
  [[nodiscard]] const OnlineRankingsBox& box() const { return *lobby()->rankingsBox(); }
  /// The names of the rows, top to bottom, with their places.
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& item : box().list()->items()) {
      const auto& row = std::any_cast<const RankingRow&>(item);
      out.push_back(std::to_string(row.place) + " " + row.player->name);
    }
    return out;
  }
  // Reaching the end is what asks for the next page; settling then brings its rows in.
  void scrollToEnd() {
    const auto& list = box().list();
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
    settleAll();
  }

  platform::display::ListenerId requestsListener = 0;
  std::vector<int> skips;
};

TEST_F(LobbyRankingsTest, PagesFollowEachOtherToTheLastAndTheOwnPlaceCountsTheHigherRated) {
  // 44 others: two above anna, one level with her, the rest below
  rankedPlayer("top", 2000, 30, 40);
  rankedPlayer("second", 1900);
  rankedPlayer("level", 1600);
  // Ratings fall from 1500 for p100 to 1460 for p140, and counting from 100 keeps all names the
  // same length.
  for (int i = 0; i < 41; ++i) rankedPlayer("p" + std::to_string(100 + i), 1500 - i);
  enterRankings(1600);

  EXPECT_EQ(skips, std::vector<int>{0}) << "the screen asks for the first page when shown";
  // The place is one more than the number of players rated higher: 2 + 1 = 3.
  EXPECT_EQ(box().placeField()->text(), "Your place: 3")
      << "two rated higher; a level rating shares the place";
  ASSERT_EQ(box().rowCount(), 20u);
  const auto first = rows();
  EXPECT_EQ(first[0], "1 top");
  EXPECT_EQ(first[1], "2 second");
  EXPECT_EQ(first[2], "3 anna") << "equal ratings in nickname order, sharing the place";
  EXPECT_EQ(first[3], "3 level");
  // Two players share place 3, so place 4 is skipped: four are rated above p100.
  EXPECT_EQ(first[4], "5 p100");
  EXPECT_TRUE(box().hasMore());

  scrollToEnd();
  // The skip is the number of rows already loaded. The 45 players come as pages of 20, 20 and 5.
  EXPECT_EQ(skips, (std::vector<int>{0, 20}));
  ASSERT_EQ(box().rowCount(), 40u);
  scrollToEnd();
  EXPECT_EQ(skips, (std::vector<int>{0, 20, 40}));
  ASSERT_EQ(box().rowCount(), 45u) << "44 others and anna";
  EXPECT_FALSE(box().hasMore()) << "a short page is the last";
  EXPECT_EQ(rows().back(), "45 p140");
  scrollToEnd();
  EXPECT_EQ(skips.size(), 3u) << "nothing more is asked for";
  EXPECT_TRUE(box().textField()->text().empty());
}

TEST_F(LobbyRankingsTest, PullingDownLoadsTheRankingsAgainFromTheTop) {
  rankedPlayer("bert", 1450);
  enterRankings(1500);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 anna", "2 bert"}));
  // Added after the rankings were loaded, so only a new load can show her.
  rankedPlayer("cleo", 1700);
  const auto& list = box().list();
  const auto at = list->getBounds(nullptr);
  mouse->pointerDown({at.x + 100, at.y + 20});
  // Forty moves of 6 points pull the list down by 240, one move per frame of 1/60, ending where
  // the pointer is released.
  for (int step = 1; step <= 40; ++step) {
    animate(1.0 / 60);
    mouse->pointerMove({at.x + 100, at.y + 20 + step * 6});
  }
  mouse->pointerUp({at.x + 100, at.y + 260});
  settleAll();
  // The second request starts at 0 again, and its rows replace the old ones instead of being
  // appended.
  EXPECT_EQ(skips, (std::vector<int>{0, 0}));
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 cleo", "2 anna", "3 bert"}));
  EXPECT_EQ(box().placeField()->text(), "Your place: 2");
  EXPECT_FALSE(list->isRefreshing());
}

TEST_F(LobbyRankingsTest, AFailedLoadSaysSoAndALaterPullTriesAgain) {
  rankedPlayer("bert", 1450);
  logInAccount();
  openLobby();
  // Goes through the name screen by hand, because enterRankings would rate anna and expects a
  // reachable server.
  lobby()->nameBox()->nameInput()->setText("anna");
  tapOn(*lobby()->nameBox()->okButton());
  settleAll();
  // Cut off only once the lobby is open, so the failure falls on the rankings load.
  server->reachable = false;
  tapOn(*lobby()->lobbyBox()->rankingsButton());
  settleAll();
  EXPECT_EQ(box().rowCount(), 0u);
  EXPECT_EQ(box().textField()->text(), OnlineRankingsBox::FAILED);
  EXPECT_TRUE(box().textField()->visible());
  ASSERT_FALSE(errorTexts().empty());
  EXPECT_EQ(errorTexts().back(), OnlineMediator::RANKINGS_FAILED);
  EXPECT_EQ(box().placeField()->text(), OnlineRankingsBox::OWN_PLACE_UNKNOWN);

  server->reachable = true;
  // Asks for the load directly, without the pull gesture.
  lobby()->rankingsBox()->reload();
  settleAll();
  EXPECT_EQ(box().rowCount(), 1u) << "bert; anna has not played yet";
  EXPECT_FALSE(box().textField()->visible());
  // Not being ranked is a known answer and has its own text, apart from the one shown when the
  // place could not be loaded.
  EXPECT_EQ(box().placeField()->text(), OnlineRankingsBox::NOT_RANKED);
}

}  // namespace
}  // namespace tessilon::test
