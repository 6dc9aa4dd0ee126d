/*
 * Drives the online pop-up's screens with taps, typing and pulls, and checks what they show and
 * which events they send. SetUp records a fixed set of events, with their bodies, into one list,
 * and the tests compare that list as a whole, so they clear it between steps. Screens are opened
 * through a helper that lets the slide finish before anything is tapped. With no mediator to
 * answer, each test hands in players, lists and requests itself and a sent event changes no
 * screen.
 */
#include <gtest/gtest.h>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/online/NicknameUtil.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/online/OnlinePopupContent.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;

/// The lobby content on the stage at the frame's content area, without its mediator.
class LobbyBoxesTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    content = std::make_shared<OnlinePopupContent>();
    stage->addChild(content);
    content->updateLayout({30, 102, 900, 506});
    // Only the events named here are recorded. An empty list in a test therefore means that none
    // of these was sent; an event added to a screen must be added here too before a test can see
    // it.
    for (const char* name :
         {PopUpEvent::NAME_SELECTED, PopUpEvent::REFRESH_GAMES, PopUpEvent::SHOW_ONLINE_RANKINGS,
          PopUpEvent::CONFIGURE_NEW_GAME, PopUpEvent::ONLINE_BACK_TO_LOBBY, PopUpEvent::ONLINE_GO_TO_FACEBOOK,
          PopUpEvent::ONLINE_GO_TO_FRIENDS, PopUpEvent::ONLINE_GO_TO_GAME_CENTER,
          PopUpEvent::ONLINE_GO_TO_SEARCH, PopUpEvent::ONLINE_BACK_TO_GAME_MODES,
          PopUpEvent::ONLINE_CHALLENGE_RANDOM, PopUpEvent::ONLINE_SEARCH_PLAYER,
          PopUpEvent::ONLINE_GAME_MODE_SELECTED, PopUpEvent::ONLINE_ACTIVATE_GAME_SLOT}) {
      // The name is captured by value because the loop variable is gone by the time an event
      // arrives.
      content->addEventListener(name, [this, name](platform::display::Event& e) {
        // The pointer form of any_cast gives null instead of throwing when an event carries no
        // Body; an empty Body is then recorded, so the entry still counts.
        const auto* body = std::any_cast<Body>(&e.data());
        events.emplace_back(name, body ? *body : Body());
      });
    }
  }
  // Undoes SetUp in reverse: the content leaves the stage and is released before the base fixture
  // is torn down.
  void TearDown() override {
    content->removeFromParent();
    content.reset();
    LobbyFixture::TearDown();
  }
  // Runs the step, then advances time by 0.6 so that the slide is over. A test that wants to look
  // at a screen in mid-slide calls the content directly instead.
  void show(const std::function<void()>& step) {
    step();
    animate(0.6);
  }
  [[nodiscard]] std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& [name, body] : events) names.push_back(name);
    return names;
  }
  // Does not empty the field first; a test that starts from a prefilled field clears it before
  // calling this.
  void type(const std::shared_ptr<platform::ui::TextInput>& input, const std::string& text) {
    tapOn(*input);
    input->handleText(text);
  }

  std::shared_ptr<OnlinePopupContent> content;
  std::vector<std::pair<std::string, Body>> events;
};

TEST_F(LobbyBoxesTest, TheNicknameScreenReducesByTheOneNicknameRule) {
  // the table of the rule itself is NicknameUtil's; the screen uses nothing else
  for (const char* typed : {"John Doe", "Bert Ö!", "Jürgen", "!!!", ""}) {
    // Compared with the rule's own result and not with literals, so a change to the rule needs no
    // change here. The last input covers the empty field.
    EXPECT_EQ(OnlineNameInputBox::restrictInput(typed), NicknameUtil::fromText(typed).name) << typed;
  }
}

TEST_F(LobbyBoxesTest, TheNicknameScreenShowsWhatIsStoredAndWhatCannotBeKeptBeforeOk) {
  show([&] { content->showNameInput("Jürgen"); });
  ASSERT_EQ(content->activeScreenId(), "name");
  // This reference is used across the later showNameInput calls, so the test also relies on the
  // content keeping the same box for each proposal.
  const auto& box = *content->nameBox();
  EXPECT_EQ(box.nameInput()->text(), "Jürgen") << "the proposal as it was written";
  EXPECT_EQ(box.playerName(), "Jürgen");
  EXPECT_EQ(box.storedField()->text(), "Saved as: juergen");
  EXPECT_EQ(box.notKeptField()->text(), "") << "everything of it is kept";

  // the player types a name of their own: capitals are lower-cased, the rest is named
  box.nameInput()->setText("");
  type(box.nameInput(), "Bert Ö!");
  EXPECT_EQ(box.nameInput()->text(), "Bert Ö!") << "typing is not cut short";
  // The umlaut is spelled out, capitals are lowered, and the space and "!" drop out: "Bert Ö!"
  // becomes "bertoe".
  EXPECT_EQ(box.storedField()->text(), "Saved as: bertoe");
  EXPECT_EQ(box.notKeptField()->text(), "Cannot be kept: space, \"!\"");
  tapOn(*box.okButton());
  // The ASSERT ends the test when nothing was sent, so events[0] is read only if it exists.
  ASSERT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::NAME_SELECTED});
  EXPECT_EQ(events[0].second.asString(), "bertoe") << "OK sends the name that was shown";

  // a longer proposal: the stored name is cut to 14 and says so
  show([&] { content->showNameInput("Max Müller-Lüdenscheidt"); });
  EXPECT_EQ(box.nameInput()->text(), "Max Müller-Lüdenscheidt");
  // Umlauts are spelled out before the cut, so each counts as two characters:
  // "maxmuellerluedenscheidt" keeps its first 14, "maxmuellerlued".
  EXPECT_EQ(box.storedField()->text(), "Saved as: maxmuellerlued");
  EXPECT_EQ(box.notKeptField()->text(), "Cannot be kept: space, \"-\"; Cut to 14 characters");

  // a proposal of which nothing can be kept says so and sends ""
  events.clear();
  show([&] { content->showNameInput("!!!"); });
  EXPECT_EQ(box.storedField()->text(), "Please use letters or digits.");
  // Enter in the field has to submit as OK does, even when nothing of the text can be kept.
  box.nameInput()->dispatchEventWith(platform::ui::TextInput::ENTER);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second.asString(), "");
}

TEST_F(LobbyBoxesTest, TheLobbyHeaderAndTheEmptyTextFollowThePlayerAndTheList) {
  show([&] { content->showLobby(); });
  const auto& box = *content->lobbyBox();
  EXPECT_TRUE(box.emptyTextShown()) << "no list given yet";
  EXPECT_EQ(box.nameItem()->text(), "");
  EXPECT_EQ(box.rankingItem()->text(), "Ranking: 0");
  EXPECT_EQ(box.winsItem()->text(), "0% Wins");
  struct Case {
    std::int32_t played, won;
    const char* wins;
  };
  // No games played must give 0% and not a division by zero; 1 of 4 gives 25%. The rating is shown
  // with a thousands separator.
  for (const auto& c : {Case{0, 0, "0% Wins"}, Case{4, 1, "25% Wins"}, Case{3, 3, "100% Wins"}}) {
    auto player = std::make_shared<OnlinePlayerVO>();
    player->name = "anna";
    player->ranking = 1612;
    player->gamesPlayed = c.played;
    player->gamesWon = c.won;
    content->setPlayer(player);
    EXPECT_EQ(box.nameItem()->text(), "anna");
    EXPECT_EQ(box.rankingItem()->text(), "Ranking: 1,612");
    EXPECT_EQ(box.winsItem()->text(), c.wins);
  }
  content->setGameList({});
  EXPECT_TRUE(box.emptyTextShown());
  // The list goes from empty to one row and back, so the text must both disappear and return.
  content->setGameList({std::make_shared<OnlineChallengeVO>()});
  EXPECT_FALSE(box.emptyTextShown());
  EXPECT_EQ(box.gameList()->items().size(), 1u);
  content->setGameList({});
  EXPECT_TRUE(box.emptyTextShown());
  EXPECT_TRUE(box.gameList()->items().empty());
}

TEST_F(LobbyBoxesTest, PullingTheGameListDownRefreshesUnlessARowIsSelected) {
  show([&] { content->showLobby(); });
  const auto& list = content->lobbyBox()->gameList();
  content->setGameList({std::make_shared<OnlineChallengeVO>(), std::make_shared<OnlineChallengeVO>()});
  const auto top = list->localToGlobal({100, 10});
  // Presses near the top of the list, moves down in five equal steps and releases at the full
  // distance: a pull of 150 moves by 30, 60, 90, 120 and 150. The time that follows lets the list
  // come to rest before the next pull.
  auto pull = [&](double by) {
    mouse->pointerDown(top);
    for (int step = 1; step <= 5; ++step) mouse->pointerMove({top.x, top.y + by * step / 5});
    mouse->pointerUp({top.x, top.y + by});
    animate(0.5);
  };
  pull(30);  // 30 points of finger give 10 of list (elasticity): not enough
  EXPECT_TRUE(events.empty());
  pull(150);
  EXPECT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::REFRESH_GAMES});
  events.clear();
  list->setSelectedIndex(0);
  pull(150);
  EXPECT_TRUE(events.empty()) << "a selected row holds the refresh";
  // The row is still selected and the list of events still empty, so the single entry expected
  // next can come only from the button.
  tapOn(*content->lobbyBox()->refreshButton());
  EXPECT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::REFRESH_GAMES}) << "the button always asks";
}

TEST_F(LobbyBoxesTest, EveryOpponentsRowSendsItsEventFromTheButtonAndFromTheExplanation) {
  show([&] { content->showOpponents(); });
  const auto& box = *content->opponentsBox();
  // Each row pairs two separate buttons with one label and one event; only the first of the two is
  // checked for the label.
  const std::tuple<OnlineButtonPtr, OnlineButtonPtr, const char*, const char*> rows[] = {
      {box.lobbyButton, box.lobbyExplanation, "Lobby", PopUpEvent::ONLINE_BACK_TO_LOBBY},
      {box.randomButton, box.randomExplanation, "Random Player", PopUpEvent::ONLINE_CHALLENGE_RANDOM},
      {box.searchButton, box.searchExplanation, "Search Player", PopUpEvent::ONLINE_GO_TO_SEARCH},
      {box.friendsButton, box.friendsExplanation, "Friends", PopUpEvent::ONLINE_GO_TO_FRIENDS},
      {box.facebookButton, box.facebookExplanation, "Facebook", PopUpEvent::ONLINE_GO_TO_FACEBOOK},
      {box.gameCenterButton, box.gameCenterExplanation, "GameCenter", PopUpEvent::ONLINE_GO_TO_GAME_CENTER},
  };
  for (const auto& [button, explanation, label, event] : rows) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(button && explanation);
    EXPECT_EQ(button->text(), label);
    for (const auto& target : {button, explanation}) {
      // Cleared before every tap, so each of the twelve targets must send exactly one event of its
      // own.
      events.clear();
      // rows below the fold scroll into view first
      box.scroller()->setVerticalScrollPosition(target->y() - 100);
      tapOn(*target);
      EXPECT_EQ(eventNames(), std::vector<std::string>{event});
    }
  }
}

TEST_F(LobbyBoxesTest, TheSearchScreenSaysWhenNobodyMatchedAndHidesItsFieldForFriends) {
  show([&] { content->showSearch(true); });
  const auto& box = *content->searchBox();
  EXPECT_TRUE(box.searchField()->visible());
  EXPECT_FALSE(box.emptyTextShown());
  type(box.searchField(), " Anna ");
  tapOn(*box.searchButton());
  ASSERT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::ONLINE_SEARCH_PLAYER});
  EXPECT_EQ(events[0].second.asString(), " Anna ") << "searched as typed";
  // A null list stands for a search without a match: the text appears and the rows are empty.
  // Before any search the text stays hidden, as checked above.
  content->setPlayerList(nullptr);
  EXPECT_TRUE(box.emptyTextShown());
  EXPECT_TRUE(box.playerList()->items().empty());
  const std::vector<OnlinePlayerPtr> found{std::make_shared<OnlinePlayerVO>()};
  content->setPlayerList(&found);
  EXPECT_FALSE(box.emptyTextShown());
  EXPECT_EQ(box.playerList()->items().size(), 1u);
  // the friend list: no field, Back still leads to the opponents
  events.clear();
  // Passing through the lobby makes the search screen leave and come back, so the same box is seen
  // changing from search to friend list.
  show([&] { content->showLobby(); });
  show([&] { content->showSearch(false); });
  EXPECT_FALSE(box.searchField()->visible());
  EXPECT_FALSE(box.searchButton()->visible());
  EXPECT_EQ(box.backButton()->text(), "Opponents");
  tapOn(*box.backButton());
  EXPECT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::CONFIGURE_NEW_GAME});
}

TEST_F(LobbyBoxesTest, ModeButtonsSendTheirModeAndBackLeadsToTheLobby) {
  show([&] { content->showGameModes(); });
  const auto& box = *content->gameModeBox();
  // The button's index is the mode it sends. The screen stays open after a tap, so all three can
  // be tapped in turn.
  for (int mode = 0; mode < 3; ++mode) {
    events.clear();
    tapOn(*box.modeButtons()[static_cast<std::size_t>(mode)]);
    ASSERT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::ONLINE_GAME_MODE_SELECTED});
    // The fallback of -1 equals no mode, so a body without a number cannot pass for mode 0.
    EXPECT_EQ(events[0].second.asInt(-1), mode);
  }
  events.clear();
  tapOn(*box.backButton());
  EXPECT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::ONLINE_BACK_TO_LOBBY});
}

TEST_F(LobbyBoxesTest, TheLimitWarningOffersTheSlotOnlyWhenTheBalanceCoversIt) {
  const auto item = RewardsUtil::onlineGameSlot();
  const Body request(platform::mvc::BodyMap{{"type", Body("challenge")}, {"gameMode", Body(1)}});
  // Whether the balance suffices is passed in as canBuy, so the test sets up no balance. The
  // refusal runs first: the button is disabled, drawn at half alpha, and a tap on it sends
  // nothing.
  for (const bool canBuy : {false, true}) {
    SCOPED_TRACE(canBuy);
    events.clear();
    show([&] { content->showMaximumWarning(request, *item, *user, canBuy); });
    const auto& box = content->maximumWarningBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(content->activeScreenId(), "maximumWarning");
    EXPECT_EQ(box->warningField()->text(),
              "Sorry, you can only have 2 active games or challenges open at once.");
    EXPECT_EQ(box->offerField()->text(), "You could create an additional game now for just 2,500 Tessilons.");
    EXPECT_EQ(box->createButton()->isEnabled(), canBuy);
    EXPECT_DOUBLE_EQ(box->createButton()->alpha(), canBuy ? 1.0 : 0.5);
    tapOn(*box->createButton());
    if (canBuy) {
      ASSERT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::ONLINE_ACTIVATE_GAME_SLOT});
      // The request handed to the warning must return unchanged in the event, since it tells which
      // challenge to create once the slot is there.
      EXPECT_EQ(events[0].second.map(), request.map()) << "the very request comes back";
    } else {
      EXPECT_TRUE(events.empty());
    }
    // Leaves the warning so that the next pass shows it anew with the other value of canBuy.
    show([&] { content->showGameModes(); });
  }
  // The last pass of the loop left its slot event in the list.
  events.clear();
  show([&] { content->showMaximumWarning(request, *item, *user, true); });
  tapOn(*content->maximumWarningBox()->backButton());
  EXPECT_EQ(eventNames(), std::vector<std::string>{PopUpEvent::ONLINE_BACK_TO_GAME_MODES});
}

// A screen shown before slides back; the navigator's stack forgets what lay above it.
TEST_F(LobbyBoxesTest, ScreensShownBeforeSlideBackAndOthersArePushed) {
  show([&] { content->showLobby(); });
  show([&] { content->showOpponents(); });
  show([&] { content->showGameModes(); });
  EXPECT_EQ(content->activeScreenId(), "modes");
  // Called without the helper, so the slide has only begun and the lobby's position still tells
  // which side it comes from.
  content->showLobby();
  EXPECT_TRUE(content->navigator()->isTransitioning());
  const double lobbyX = content->lobbyBox()->x();
  EXPECT_LT(lobbyX, 0) << "the lobby comes back from the left";
  animate(0.6);
  // Going back to the lobby dropped the opponents and modes screens from the stack. The opponents
  // therefore count as new and enter from the right, although they were shown before.
  content->showOpponents();
  EXPECT_GT(content->opponentsBox()->x(), 0) << "pushed again: from the right";
}

}  // namespace
}  // namespace tessilon::test
