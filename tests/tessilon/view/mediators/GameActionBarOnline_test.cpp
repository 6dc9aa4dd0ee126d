/*
 * Sends the action bar's notifications in an online match and checks what comes back, a loaded
 * record or an error text. The fixture relabels a local game as an online one and logs a player
 * in, and both tests build on that. The first test runs the refresh against three backend
 * situations on the same game, server and trace, so each round must leave the button usable for
 * the next. The second follows the lobby click to the open lobby.
 */
#include <gtest/gtest.h>

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/mediators/GameActionBarMediator.h"

namespace tessilon::test {
namespace {

// The game screen's refresh of an online match loads the match's record from the game
// backend; a record that is gone, or a backend that does not answer, ends in the error
// banner with the button usable again.
class GameActionBarOnlineTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    create(GameType::SINGLE_PLAYER, 0);
    game->vo()->gameType = GameType::ONLINE;
    online()->login("id-me");
    settle();
  }
  [[nodiscard]] bool refreshEnabled() const { return root->gameActionBar()->refreshButtonEnabled(); }
};

TEST_F(GameActionBarOnlineTest, TheRefreshLoadsTheMatchRecordOrSaysItCannot) {
  auto stored = std::make_shared<OnlineGameVO>();
  stored->status = OnlineGameVO::STATUS_RUNNING;
  stored->playerIdx = 1;
  storeAsServer(*server, *stored, backend->currentPlayer()->id);
  settle();

  struct Case {
    const char* what;
    std::string id;
    bool reachable;
    bool loads;
  };
  const Case cases[] = {
      {"stored", stored->id, true, true},
      {"deleted meanwhile", "no-such-id", true, false},
      {"no answer", stored->id, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The trace is shared by the three rounds. Left uncleared, the load recorded in the first
    // round would still be counted where the later ones expect 0.
    lobbyTrace->entries.clear();
    server->reachable = c.reachable;
    game->vo()->id = c.id;
    ASSERT_TRUE(refreshEnabled());
    send("ONLINE_REFRESH_CURRENT_GAME");
    // Read before settle(), while the request is still open: the application is modal and the
    // button is off. Both must be undone after settle(), whether the record came or not.
    EXPECT_TRUE(app->modalState());
    EXPECT_FALSE(refreshEnabled()) << "one refresh at a time";
    // Sent while the first request is pending. The count of exactly 1 further down shows that it
    // adds no second load.
    send("ONLINE_REFRESH_CURRENT_GAME");
    settle();
    EXPECT_FALSE(app->modalState());
    EXPECT_TRUE(refreshEnabled());
    if (c.loads) {
      ASSERT_EQ(lobbyTrace->count("ONLINE_REFRESH_GAME"), 1);
      const auto loaded = lastLobbyEntry("ONLINE_REFRESH_GAME")->body.as<OnlineGameVO>();
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->id, stored->id);
      EXPECT_EQ(loaded->playerIdx, 1);
      EXPECT_TRUE(errorTexts().empty());
    } else {
      EXPECT_EQ(lobbyTrace->count("ONLINE_REFRESH_GAME"), 0);
      // A missing record and a silent backend are not told apart: both give this one text, and it
      // appears once although two requests were sent.
      EXPECT_EQ(errorTexts(), std::vector<std::string>{GameActionBarMediator::REFRESH_ERROR_TEXT});
    }
  }
}

TEST_F(GameActionBarOnlineTest, TheLobbyButtonOfAnOnlineMatchOpensTheLobby) {
  logInAccount();
  push->setSupported(false);
  root->gameActionBarView()->dispatchEventWith(TessilonEvent::LOBBY_CLICKED);
  settleAll();
  EXPECT_EQ(frame->content(), lobby());
  EXPECT_TRUE(registered(OnlineMediator::NAME));
  // a second request while it shows changes nothing
  const auto screen = lobby()->activeScreenId();
  send("ACTION_DISPLAY_ONLINE_LOBBY");
  EXPECT_EQ(lobby()->activeScreenId(), screen);
  EXPECT_EQ(popUpMediator->activeMediator(), lobbyMediator());
}

}  // namespace
}  // namespace tessilon::test
