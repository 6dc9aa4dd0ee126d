/*
 * Drives the game end screen through notifications and taps and checks what it shows and sends.
 * The tests put points on the players of a running match, send DISPLAY_GAME_END_DIALOG and read
 * the screen's texts, its boxes and the notification trace. Saving follows one path: a press on
 * the save button, a delay, SAVE_HIGHSCORE behind a busy message, then SAVE_HIGHSCORE_SUCCESS,
 * which makes the screen closable. Time moves only through animate(), so its lengths decide
 * whether a check falls before or after a delay or a slide.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/RendererTextureFactory.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInputHost.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/HighscoreEntryVO.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

class GameEndScreenTest : public PopUpFixture {
 protected:
  /// A computer match with both players' totals set, then the game end screen.
  void endMatch(double humanPoints, double computerPoints, const platform::mvc::Body& body) {
    // A computer match has the two seats filled below: the human at index 0, the computer at index
    // 1.
    create(GameType::AI_EASY, 0);
    auto& list = game->vo()->players;
    // A failed assertion here ends only this helper; the calling test runs on, with no end screen
    // shown.
    ASSERT_GE(list.size(), 2u);
    list[0]->name = "Ann";
    list[0]->points = humanPoints;
    list[0]->pointHistory = {10, 40, static_cast<std::int32_t>(humanPoints)};
    list[1]->name = "Computer";
    list[1]->points = computerPoints;
    list[1]->pointHistory = {20, static_cast<std::int32_t>(computerPoints)};
    send("DISPLAY_GAME_END_DIALOG", body);
    animate(0.6);
  }
  void typeAndSave(const std::string& name) {
    gameEnd()->setInputText(name);
    tapOn(*gameEnd()->saveButton());
    // The save goes out after a delay, not on the press; 0.55 s is long enough to pass it.
    animate(0.55);
  }
};

// The reward rows follow from the body. 1234 x 16 / 100 = 197.44 gives the base of 197, and the
// same product times 1.5 is 296.16, the reward of 296. The bonus row holds the difference, 296 -
// 197 = 99, and its 8% fits the extra half: 16 x 0.5.
TEST_F(GameEndScreenTest, ShowsWinnerLoserAndTheRewardBreakdown) {
  endMatch(1234, 800, endBody(1234, 0, 1.5, 296, 16));
  const auto content = gameEnd();
  EXPECT_EQ(content->scoreTexts(), (std::array<std::string, 4>{"Ann", "1,234", "Computer", "800"}));
  const auto rows = content->rewardTexts();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1], "1,234");
  EXPECT_EQ(rows[3], "197") << "base = 1234 x 16 / 100, cut";
  EXPECT_EQ(rows[4], "Bonus (8%)");
  EXPECT_EQ(rows[5], "+99");
  EXPECT_EQ(rows[6], "296");
  // The human's history has three values and the computer's two, so the longer one sets the x
  // range; 1234 is the highest value in either.
  EXPECT_EQ(content->chart()->xMax(), 3);
  EXPECT_EQ(content->chart()->yMax(), 1234);
  EXPECT_EQ(content->chart()->seriesCount(), 2u);
  ASSERT_EQ(popUpTrace->count("GAIN_REWARD_EFFECT"), 1);
  // The body is read from the end of the trace, so the reward effect has to be the last
  // notification recorded.
  const auto path = popUpTrace->entries.back().body.list();
  ASSERT_TRUE(path && path->size() == 2);
  // The name box and the actions box take turns: the one that is off the screen has no parent. The
  // actions come only after a save.
  EXPECT_EQ(content->nameBox()->parent(), content.get());
  EXPECT_EQ(content->actionsBox()->parent(), nullptr);
}

TEST_F(GameEndScreenTest, SinglePlayerHasNoLoserAndNoBonus) {
  // endMatch() insists on two players, so the match is set up by hand here. The dashes stand where
  // a loser or a bonus would be.
  create(GameType::SINGLE_PLAYER, 0);
  game->vo()->players[0]->name = "Solo";
  game->vo()->players[0]->points = 50;
  send("DISPLAY_GAME_END_DIALOG", endBody(50, 0, 1, 0, 16));
  const auto texts = gameEnd()->scoreTexts();
  EXPECT_EQ(texts[2], "--------");
  EXPECT_EQ(texts[3], "????");
  EXPECT_EQ(gameEnd()->chart()->seriesCount(), 1u);
  const auto rows = gameEnd()->rewardTexts();
  EXPECT_EQ(rows[4], "Bonus (0%)");
  EXPECT_EQ(rows[5], "---");
  EXPECT_EQ(popUpTrace->count("GAIN_REWARD_EFFECT"), 0) << "no reward, no flying coins";
}

TEST_F(GameEndScreenTest, SavingSendsTheHumansScoreThenTheNextActionsLeadOn) {
  // The computer wins 500 to 300, so the winner's points differ from the human's and saving the
  // wrong ones would be noticed.
  endMatch(300, 500, endBody(300, 0, 1, 48, 16));
  typeAndSave("Ann");

  ASSERT_EQ(popUpTrace->count("SAVE_HIGHSCORE"), 1);
  const auto entry = popUpTrace->entries.back().body.as<HighscoreEntryVO>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Ann");
  EXPECT_EQ(entry->points, 300) << "lost to the computer: the human's points";
  EXPECT_TRUE(frame->busyShown());
  EXPECT_EQ(gameEnd()->actionsBox()->parent(), gameEnd().get());
  // The screen must not be closable while the save runs. The success below lifts that at once,
  // whereas the busy message needs time to leave.
  EXPECT_FALSE(popUpMediator->activeMediator() && gameEnd()->closable());

  send("SAVE_HIGHSCORE_SUCCESS");
  EXPECT_TRUE(gameEnd()->closable());
  animate(0.5);
  EXPECT_FALSE(frame->busyShown());

  // Button 0 restarts the match and closes the frame, so it is kept out of this table and pressed
  // last.
  struct Case {
    std::size_t button;
    const char* sent;
  };
  // each action opens its screen in the frame; the buttons are pressed as their taps would
  for (const Case c : {Case{1, "ACTION_DISPLAY_HIGHSCORE"}, Case{2, "DISPLAY_REWARDS"}}) {
    // After the first press the frame shows another screen, so the event is dispatched on the
    // button itself and does not depend on a tap finding it.
    gameEnd()->actionButtons()[c.button]->dispatchEventWith(platform::display::Event::TRIGGERED);
    EXPECT_EQ(popUpTrace->count(c.sent), 1) << c.sent;
    EXPECT_NE(frame->content(), frame->gameEndContent()) << c.sent << " opens its screen";
  }
  // The trace may already hold the creation of the first match, so the restart is counted as a
  // difference.
  const int created = popUpTrace->count("CREATE_NEW_GAME");
  gameEnd()->actionButtons()[0]->dispatchEventWith(platform::display::Event::TRIGGERED);
  ASSERT_EQ(popUpTrace->count("CREATE_NEW_GAME"), created + 1);
  const auto meta = popUpTrace->entries.back().body.as<GameMetaVO>();
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->gameType(), GameType::AI_EASY);
  EXPECT_FALSE(frame->stage() && registered("PowerUpsMediator")) << "restart closes the frame";
}

TEST_F(GameEndScreenTest, AnEmptyNameIsRefusedAndLeavesTheScreenClosable) {
  endMatch(300, 100, endBody(300, 0, 1.5, 72, 16));
  // The wait in typeAndSave() also covers the refusal: when it ends, the name box is on the screen
  // again for another try.
  typeAndSave("");
  EXPECT_EQ(popUpTrace->count("SAVE_HIGHSCORE"), 0);
  EXPECT_EQ(popUpTrace->count("SHOW_ERROR_MESSAGE_EFFECT"), 1);
  EXPECT_TRUE(gameEnd()->closable());
  EXPECT_EQ(gameEnd()->nameBox()->parent(), gameEnd().get()) << "the name box is back";
}

TEST_F(GameEndScreenTest, ALastUsedNamePresetsTheInput) {
  // The name is stored before the screen is shown, because showing it is what fills the input.
  TessilonFacade::highscoreProxy()->setLastUsedName("Bea");
  endMatch(300, 100, endBody(300, 0, 1, 48, 16));
  EXPECT_EQ(gameEnd()->inputText(), "Bea");
}

TEST_F(GameEndScreenTest, OneSavePerShowingAndNoneOnceTheScreenClosed) {
  struct Case {
    const char* name;
    int presses;
    bool closeBeforeTheDelay;
    int saves;
  };
  // The last column is the number of saves expected from one showing, whatever the number of
  // presses.
  const Case cases[] = {
      {"one press saves once", 1, false, 1},
      {"a second press before the delay is ignored", 2, false, 1},
      {"three presses save once", 3, false, 1},
      {"closed before the delay: nothing is saved", 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    endMatch(300, 100, endBody(300, 0, 1.5, 72, 16));
    // The trace runs on through all cases, so only the saves added since this point count.
    const int before = popUpTrace->count("SAVE_HIGHSCORE");
    gameEnd()->setInputText("Ann");
    // Each press is followed by 0.1 s: the third comes 0.2 s after the first, and in the last case
    // the screen closes 0.1 s after its only press.
    for (int i = 0; i < c.presses; ++i) {
      tapOn(*gameEnd()->saveButton());
      animate(0.1);
    }
    if (c.closeBeforeTheDelay) send("ACTION_HIDE_POPUP");
    animate(1);
    EXPECT_EQ(popUpTrace->count("SAVE_HIGHSCORE") - before, c.saves);
    // The success and the close bring the screen back to its start, so that the next case gets a
    // new showing. The last case receives them too, though it saved nothing and is closed already.
    send("SAVE_HIGHSCORE_SUCCESS");
    animate(1);
    send("ACTION_HIDE_POPUP");
    animate(1);
  }
}

TEST_F(GameEndScreenTest, ClosingWhileTheBusyMessageSlidesAwayLeavesTheNextShowingUsable) {
  endMatch(300, 100, endBody(300, 0, 1.5, 72, 16));
  typeAndSave("Ann");
  ASSERT_EQ(popUpTrace->count("SAVE_HIGHSCORE"), 1);
  ASSERT_TRUE(frame->busyShown());
  send("SAVE_HIGHSCORE_SUCCESS");
  animate(0.05);  // the busy message is on its way out
  ASSERT_TRUE(frame->busyOverlay()->parent()) << "still sliding away";
  // Closing in the middle of the slide has to finish the hide. An overlay that kept its parent
  // would still be there when the next match's screen is shown.
  tapOn(*frame->closeButton());
  animate(1);
  EXPECT_EQ(frame->busyOverlay()->parent(), nullptr) << "the hide was completed";
  EXPECT_EQ(frame->busyGroup()->parent(), nullptr);

  // the next match's screen takes a save again
  endMatch(200, 100, endBody(200, 0, 1.5, 72, 16));
  ASSERT_EQ(frame->busyOverlay()->parent(), nullptr);
  typeAndSave("Bea");
  EXPECT_EQ(popUpTrace->count("SAVE_HIGHSCORE"), 2);
}

// The player clicks the name box, types, and presses Enter: the typed name is saved once,
// cut at 14 characters however many bytes they take.
TEST_F(GameEndScreenTest, ATypedNameIsCutByCharactersAndEnterSavesItOnce) {
  // Records only whether text input is on, which lets the test see that focus starts it and that
  // the save ends it.
  struct NoHost final : platform::ui::TextInputHost {
    void startTextInput(const platform::display::Rectangle&, platform::ui::KeyboardKind) override {
      on = true;
    }
    void stopTextInput() override { on = false; }
    std::string clipboardText() override { return {}; }
    void setClipboardText(const std::string&) override {}
    bool on = false;
  } host;
  // The focus manager is given the host's address, so the host is declared first and outlives it.
  platform::ui::FocusManager focus(&host);
  endMatch(300, 100, endBody(300, 0, 1, 48, 16));
  const auto input = gameEnd()->nameInput();
  input->setFocusManager(&focus);
  // Emptied first, so that the limit is measured on the typed text alone.
  input->setText("");
  tapOn(*input);
  ASSERT_TRUE(input->hasFocus());
  EXPECT_TRUE(host.on);
  focus.textTyped("Zo\xC3\xAB \xC3\x9Cnal-M\xC3\xBCller-Weiss");  // 21 characters, 24 bytes
  // The 14 characters kept take 17 bytes. A cut at 14 bytes would end three characters earlier,
  // after 11.
  EXPECT_EQ(gameEnd()->inputText(), "Zo\xC3\xAB \xC3\x9Cnal-M\xC3\xBClle");
  focus.keyDown({platform::ui::EditKey::Enter});
  // The second Enter falls into the delay of the first and must not add another save.
  focus.keyDown({platform::ui::EditKey::Enter});
  animate(0.55);
  ASSERT_EQ(popUpTrace->count("SAVE_HIGHSCORE"), 1);
  EXPECT_EQ(popUpTrace->entries.back().body.as<HighscoreEntryVO>()->name,
            "Zo\xC3\xAB \xC3\x9Cnal-M\xC3\xBClle");
  EXPECT_FALSE(input->hasFocus());
  EXPECT_FALSE(host.on);
}

// The characters of this name take two bytes each, so 14 of them are 28 bytes. A limit counted in
// bytes would keep only 7.
TEST_F(GameEndScreenTest, AStoredNameIsCutByCharactersNotBytes) {
  TessilonFacade::highscoreProxy()->setLastUsedName(
      "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3"
      "\xA4\xC3\xA4\xC3\xA4");
  endMatch(300, 100, endBody(300, 0, 1, 48, 16));
  EXPECT_EQ(gameEnd()->nameInput()->length(), 14u);
  EXPECT_EQ(gameEnd()->inputText().size(), 28u);
}

// In an online match both players are people: the saved points are always those of this
// device's backend player, whether it won or lost and whichever seat it had, and the score
// box then names that player by the saved name.
class OnlineGameEndTest : public LobbyFixture {};

TEST_F(OnlineGameEndTest, TheSavedPointsAreThoseOfThisDevicesPlayer) {
  online()->login("id-me");
  // The seat below needs the id of the logged-in player, so the login has to be finished before
  // the cases run.
  settle();
  ASSERT_TRUE(online()->isLoggedIn());
  struct Case {
    const char* what;
    std::size_t mySeat;
    double mine, theirs;
  };
  const Case cases[] = {
      {"lost as the challenger", 0, 300, 500},
      {"lost as the challenged", 1, 300, 500},
      {"won as the challenger", 0, 700, 200},
      {"won as the challenged", 1, 700, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    create(GameType::AI_EASY, 0);
    // A computer match is turned into an online one by hand: its type, both ids and the AI flag of
    // both seats. No second player has to join for it.
    game->vo()->gameType = GameType::ONLINE;
    auto& seats = game->vo()->players;
    ASSERT_EQ(seats.size(), 2u);
    const auto& me = seats[c.mySeat];
    // With two seats, 1 - mySeat is the other one: 1 for seat 0 and 0 for seat 1.
    const auto& other = seats[1 - c.mySeat];
    me->id = online()->player()->id;
    me->name = "kim";
    me->points = c.mine;
    other->id = "id-of-the-opponent";
    other->name = "Opponent";
    other->points = c.theirs;
    for (const auto& seat : seats) seat->isControlledByAI = false;

    send("DISPLAY_GAME_END_DIALOG", endBody(c.mine, 0, 1, 0, 16));
    animate(0.6);
    const int before = popUpTrace->count("SAVE_HIGHSCORE");
    gameEnd()->setInputText("J\xC3\xBCrgen");
    tapOn(*gameEnd()->saveButton());
    animate(0.55);
    ASSERT_EQ(popUpTrace->count("SAVE_HIGHSCORE"), before + 1);
    const auto entry = popUpTrace->entries.back().body.as<HighscoreEntryVO>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->points, static_cast<std::int32_t>(c.mine));
    const auto texts = gameEnd()->scoreTexts();
    // scoreTexts() has the winner's name at 0 and the loser's at 2. With 300 against 500 this
    // device's player lost, so the saved name is expected at 2 in either seat.
    const bool won = c.mine > c.theirs;
    EXPECT_EQ(texts[won ? 0 : 2], "J\xC3\xBCrgen") << "this device's player under the saved name";
    EXPECT_EQ(texts[won ? 2 : 0], "Opponent");
    send("SAVE_HIGHSCORE_SUCCESS");
    animate(0.5);
    send("ACTION_HIDE_POPUP");
    animate(1);
  }
}

}  // namespace
}  // namespace tessilon::test
