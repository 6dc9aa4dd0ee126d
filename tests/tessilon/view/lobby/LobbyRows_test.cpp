/*
 * Builds single lobby rows on a stage, outside any list, and checks what they show and what a tap
 * on them dispatches. Each test makes a record, passes it to the row helper with a viewer that
 * answers "is this me" and "is this a friend", then reads the label, icon and accessory back from
 * the renderer. The viewer asks the online state, so the login during set-up has to succeed before
 * a record or row is made. The expected texts are written out in full, so a change of wording,
 * number format or line break fails here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/LobbyFixture.h"
#include "tessilon/view/lobby/OnlineGameRenderer.h"
#include "tessilon/view/lobby/OnlinePlayerRenderer.h"

namespace tessilon::test {
namespace {

using platform::backend::EntityPtr;
using platform::display::TexturePtr;
using platform::mvc::Body;
using platform::mvc::BodyMap;

class LobbyRowsTest : public LobbyFixture {
 protected:
  // The login answers only after settling. Without the check behind it, a failed login would first
  // show up in me(), which reads the id of the logged-in player.
  void SetUp() override {
    LobbyFixture::SetUp();
    online()->login("id-me");
    settle();
    ASSERT_TRUE(online()->isLoggedIn());
  }
  [[nodiscard]] std::string me() const { return online()->player()->id; }

  /// The lobby's mediator answers this way from the online state.
  [[nodiscard]] static LobbyViewer onlineViewer() {
    // Neither function captures anything; both ask online() at each call, so a friend added after
    // the viewer was made still counts.
    return {[](const std::string& id) { return online()->isMyId(id); },
            [](const OnlinePlayerVO& player) { return online()->isFriend(player); }};
  }
  template <class R>
  std::shared_ptr<R> row(std::any record, std::shared_ptr<const LobbyViewer> viewer =
                                              std::make_shared<LobbyViewer>(onlineViewer())) {
    // The renderer gets the caller's own viewer object, not a fresh one, so a test that keeps the
    // pointer can fill the viewer in later.
    auto renderer = R::make(std::move(viewer));
    renderer->setSize(560, OnlineItemRenderer::HEIGHT);
    stage->addChild(renderer);
    // setData takes the address of the record. Each one is boxed on the heap, so that address
    // stays valid when the vector grows with the next row.
    _records.push_back(std::make_unique<std::any>(std::move(record)));
    renderer->setData(_records.back().get(), 0);
    return renderer;
  }
  /// A challenge between the player and "rival".
  std::shared_ptr<OnlineChallengeVO> challenge(bool mine, bool named, std::int32_t mode) {
    // `named` matters only when `mine` is true: an own challenge without a name leaves the
    // challengee unset, which is the challenge to a random player. A received challenge always has
    // both sides filled in.
    auto c = std::make_shared<OnlineChallengeVO>();
    c->gameMode = mode;
    if (mine) {
      c->challengerId = me();
      c->challengerName = "myself";
      if (named) c->challengeeId = "rival-id", c->challengeeName = "rival";
    } else {
      c->challengerId = "rival-id";
      c->challengerName = "rival";
      c->challengeeId = me();
      c->challengeeName = "myself";
    }
    return c;
  }
  /// A match of the player (first or second) against "rival".
  std::shared_ptr<OnlineGameVO> match(bool iAmFirst, std::int32_t status, std::int32_t toMove,
                                      double myPoints, double theirPoints, double remaining) {
    // Ids and player maps are filled in the same order, so index 0 is player1Id and index 1 is
    // player2Id. `toMove` counts in that order too, not from the player's view: with iAmFirst
    // false, 1 is the player's own move; with iAmFirst true, 1 is the rival's.
    auto g = std::make_shared<OnlineGameVO>();
    g->status = status;
    g->player1Id = iAmFirst ? me() : "rival-id";
    g->player2Id = iAmFirst ? "rival-id" : me();
    const BodyMap mine{{"id", Body(me())}, {"n", Body("myself")}, {"p", Body(myPoints)}};
    const BodyMap theirs{{"id", Body("rival-id")}, {"n", Body("rival")}, {"p", Body(theirPoints)}};
    g->players = iAmFirst ? std::vector<BodyMap>{mine, theirs} : std::vector<BodyMap>{theirs, mine};
    g->playerIdx = toMove;
    g->remainingTime = remaining;
    return g;
  }

  // Holds the records in the order of the row() calls, so a test can hand a row its own record
  // again by index. They live as long as the fixture.
  std::vector<std::unique_ptr<std::any>> _records;
};

TEST_F(LobbyRowsTest, GameRowsSayWhoseTurnItIsWithTheirIconAndAccessory) {
  const auto& p = *bitmap;
  // 65 minutes in milliseconds, 3,900,000, which the row must split into "01h 05m". The 47-hour
  // case below adds 999 ms that must not round up to another minute, and its hours are not turned
  // into days.
  const double h65 = 65 * 60 * 1000.0;
  struct Case {
    const char* what;
    // A function instead of a finished record, so each record is made inside the loop. It returns
    // EntityPtr because that is the type the game row's std::any holds here; a std::any matches
    // only the exact type stored in it.
    std::function<EntityPtr()> record;
    std::string label;
    TexturePtr icon;
    TexturePtr accessory;  ///< null: no accessory
  };
  const Case cases[] = {
      {"own challenge to rival", [&] { return challenge(true, true, 1); },
       "You challenged rival in EXTENDED!\nWaiting for his/her response...", p.popUpOnlineIconWait(),
       p.buttonIconWhiteOnlineCancel()},
      {"own random challenge", [&] { return challenge(true, false, 2); },
       "Waiting for a random player to accept your challenge in MINIMAL...", p.popUpOnlineIconWait(),
       p.buttonIconWhiteOnlineCancel()},
      {"received challenge", [&] { return challenge(false, true, 0); },
       "rival challenges you in CLASSIC!\nClick here to accept the challenge!", p.popUpOnlineIconChallenge(),
       p.buttonIconWhiteOnlineCancel()},
      {"my move as second player", [&] { return match(false, OnlineGameVO::STATUS_RUNNING, 1, 0, 0, h65); },
       "You vs. rival\nYou have 01h 05m to make a move!", p.popUpOnlineIconPlay(),
       p.buttonIconWhiteOnlineAbort()},
      {"their move, 47h 5m left",
       [&] { return match(true, OnlineGameVO::STATUS_RUNNING, 1, 0, 0, (47 * 60 + 5) * 60 * 1000.0 + 999); },
       "You vs. rival\nrival has 47h 05m to make a move!", p.popUpOnlineIconWait(), nullptr},
      {"time past its end", [&] { return match(false, OnlineGameVO::STATUS_RUNNING, 1, 0, 0, -5000); },
       "You vs. rival\nYou have 00h 00m to make a move!", p.popUpOnlineIconPlay(),
       p.buttonIconWhiteOnlineAbort()},
      {"time that is no number",
       [&] {
         // NaN is neither below nor above zero, so a plain "less than zero" test would let it
         // through. The row must still read 00h 00m.
         return match(false, OnlineGameVO::STATUS_RUNNING, 1, 0, 0, std::numeric_limits<double>::quiet_NaN());
       },
       "You vs. rival\nYou have 00h 00m to make a move!", p.popUpOnlineIconPlay(),
       p.buttonIconWhiteOnlineAbort()},
      {"won", [&] { return match(true, OnlineGameVO::STATUS_ENDED, 0, 300, 200, 0); },
       "You won against rival!", p.popUpOnlineIconOverWon(), p.buttonIconWhiteOnlineRemove()},
      {"tie reads as lost", [&] { return match(false, OnlineGameVO::STATUS_ENDED, 0, 250, 250, 0); },
       "You lost against rival!", p.popUpOnlineIconOverLost(), p.buttonIconWhiteOnlineRemove()},
      {"aborted in place", [&] { return match(true, OnlineGameVO::STATUS_ABORTED, 0, 0, 0, 0); },
       "Your game against rival was aborted.", p.popUpOnlineIconSelect(), p.buttonIconWhiteOnlineRemove()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a new renderer, so nothing left over from the case before can make a check
    // pass.
    const auto renderer = row<OnlineGameRenderer>(c.record());
    EXPECT_EQ(renderer->label()->text(), c.label);
    EXPECT_EQ(renderer->iconTexture(), c.icon);
    EXPECT_EQ(renderer->accessoryIconTexture(), c.accessory);
    if (c.accessory) {
      EXPECT_EQ(renderer->accessorySkinTexture(), p.accessoryButtonRedSkin());
      EXPECT_TRUE(renderer->accessory()->visible());
    } else {
      EXPECT_EQ(renderer->accessory(), nullptr);
    }
  }
}

// The list makes its rows before the lobby's mediator says who is looking: they show no
// case of their own until then, and the answer reaches the rows already made.
TEST_F(LobbyRowsTest, RowsMadeBeforeTheViewerIsKnownShowNothingUntilItIs) {
  // Both functions in this viewer are empty, so a row that called one without checking would throw
  // std::bad_function_call.
  auto viewer = std::make_shared<LobbyViewer>();
  const EntityPtr record = challenge(true, true, 1);
  const auto game = row<OnlineGameRenderer>(record, viewer);
  auto buddy = std::make_shared<OnlinePlayerVO>();
  buddy->name = "buddy";
  // The buddy is already a friend when the row is made. The add button expected below therefore
  // comes from the viewer having no answer yet, not from the friend list.
  online()->addFriend(buddy);
  const auto player = row<OnlinePlayerRenderer>(buddy, viewer);
  EXPECT_EQ(game->label()->text(), "");
  EXPECT_EQ(game->iconTexture(), nullptr);
  EXPECT_EQ(game->accessory(), nullptr);
  EXPECT_EQ(player->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineAddFriend());

  *viewer = onlineViewer();
  // The assignment above changes the object both rows share. Each row is then given the same
  // record at the same address, and it has to work out its content again even though the pointer
  // has not changed.
  game->setData(_records[0].get(), 0);
  player->setData(_records[1].get(), 0);
  EXPECT_EQ(game->label()->text(), "You challenged rival in EXTENDED!\nWaiting for his/her response...");
  EXPECT_EQ(game->iconTexture(), bitmap->popUpOnlineIconWait());
  EXPECT_EQ(player->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineRemoveFriend());
}

// One renderer serves many records: a row that showed an accessory and then a match
// on the opponent's move loses it, and gets it back for the next record.
TEST_F(LobbyRowsTest, ARecycledRowRecomputesItsAccessory) {
  const auto renderer = row<OnlineGameRenderer>(EntityPtr(challenge(true, true, 0)));
  ASSERT_TRUE(renderer->accessory());
  const auto button = renderer->accessoryButton();
  // The player is first and index 1 is to move, so it is the rival's turn and the row has nothing
  // to abort. The record further down differs only in its index 0, which makes it the player's
  // turn.
  std::any theirs = EntityPtr(match(true, OnlineGameVO::STATUS_RUNNING, 1, 0, 0, 1000));
  renderer->setData(&theirs, 0);
  EXPECT_EQ(renderer->accessory(), nullptr);
  EXPECT_FALSE(button->parent()) << "the hidden accessory takes no taps";
  std::any mine = EntityPtr(match(true, OnlineGameVO::STATUS_RUNNING, 0, 0, 0, 1000));
  renderer->setData(&mine, 0);
  EXPECT_EQ(renderer->accessory(), button) << "made once, reused";
  EXPECT_EQ(renderer->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineAbort());
}

// The source picks the icon. For the "id" source an address keeps its part before the @ and the
// rest is masked, while a plain name is shown whole; "anna@play" from "gp" keeps its @ part. An
// unknown source drops the real name altogether. The ranking 1512 is grouped as "1,512".
TEST_F(LobbyRowsTest, PlayerRowsShowWhereThePlayerComesFromAndHideMailAddresses) {
  const auto& p = *bitmap;
  struct Case {
    const char* source;
    const char* realName;
    std::string label;
    TexturePtr icon;
  };
  const Case cases[] = {
      {"id", "anna.b@example.org", "anna (1,512) [anna.b@*****]", p.buttonIconColorMail()},
      {"id", "Anna B", "anna (1,512) [Anna B]", p.buttonIconColorMail()},
      {"fb", "Anna Facebook", "anna (1,512) [Anna Facebook]", p.buttonIconColorFacebook()},
      {"gc", "annagc", "anna (1,512) [annagc]", p.buttonIconColorGameCenter()},
      {"gp", "anna@play", "anna (1,512) [anna@play]", p.buttonIconColorGooglePlay()},
      {"zz", "hidden", "anna (1,512)", p.popUpOnlineIconSelect()},
  };
  for (const auto& c : cases) {
    // The std::string in the middle is needed: two C strings cannot be joined with +.
    SCOPED_TRACE(c.source + std::string(" ") + c.realName);
    auto player = std::make_shared<OnlinePlayerVO>();
    player->name = "anna";
    player->ranking = 1512;
    player->source = c.source;
    player->realName = c.realName;
    const auto renderer = row<OnlinePlayerRenderer>(player);
    EXPECT_EQ(renderer->label()->text(), c.label);
    EXPECT_EQ(renderer->iconTexture(), c.icon);
    EXPECT_EQ(renderer->accessorySkinTexture(), p.accessoryButtonGreenSkin());
    EXPECT_EQ(renderer->accessoryIconTexture(), p.buttonIconWhiteOnlineAddFriend());
  }
}

TEST_F(LobbyRowsTest, AFriendRowCarriesTheRemoveButtonAndTheOwnRecordTheAddButton) {
  auto buddy = std::make_shared<OnlinePlayerVO>();
  buddy->name = "buddy";
  // The friend is added before the row is made, because the row asks the viewer while it takes its
  // record.
  online()->addFriend(buddy);
  const auto friendRow = row<OnlinePlayerRenderer>(buddy);
  EXPECT_EQ(friendRow->accessorySkinTexture(), bitmap->accessoryButtonRedSkin());
  EXPECT_EQ(friendRow->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineRemoveFriend());
  const auto ownRow = row<OnlinePlayerRenderer>(online()->player());
  EXPECT_EQ(ownRow->accessoryIconTexture(), bitmap->buttonIconWhiteOnlineAddFriend());
}

// Another player's client may store any name: it is drawn on its line, without the
// line breaks and control characters it carries, and a placeholder in it stays text.
TEST_F(LobbyRowsTest, AHostileNicknameStaysOnItsLineAndIsNotFilledIn) {
  auto c = challenge(false, true, 0);
  // The name carries a line break, a placeholder, an escape character, a tab and 200 letters. The
  // hex escape ends at the bracket, which is no hex digit.
  c->challengerName = "ev\nil{1}\x1b[2J\t" + std::string(200, 'x');
  const auto renderer = row<OnlineGameRenderer>(EntityPtr(c));
  const auto& text = renderer->label()->text();
  const auto firstBreak = text.find('\n');
  ASSERT_NE(firstBreak, std::string::npos);
  // The control characters vanish without a space in their place, so "ev", line break, "il"
  // becomes "evil".
  EXPECT_EQ(text.substr(0, firstBreak).find("evil{1}[2J"), 0u) << text;
  // " in " is four characters long, so the first CLASSIC must follow it directly. Had {1} been
  // filled in, the name would start "evilCLASSIC" and the first match would come too early.
  EXPECT_EQ(text.find("CLASSIC"), text.find(" in ") + 4) << "the mode goes only where the text asks for it";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_LT(text.size(), 120u) << "cut to a drawable length";
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST_F(LobbyRowsTest, ATapOnTheRowAndOnItsAccessoryEachDispatchTheirOwnEvent) {
  const auto record = EntityPtr(challenge(false, true, 0));
  const auto renderer = row<OnlineGameRenderer>(record);
  renderer->setPosition(100, 200);
  std::vector<std::string> heard;
  // The listeners sit on the stage, so the events have to get there from the row. Both also check
  // that the body carries this very record, compared by pointer.
  for (const char* name : {PopUpEvent::ONLINE_SELECT_GAME, PopUpEvent::ONLINE_ABORT_GAME}) {
    stage->addEventListener(name, [&heard, name, record](platform::display::Event& e) {
      const auto* body = std::any_cast<Body>(&e.data());
      EXPECT_TRUE(body && body->asRecord() == record);
      heard.emplace_back(name);
    });
  }
  // The row starts at 100, 200, so this point lies 44 below its top edge and 20 plus the inset
  // from its left edge, away from the accessory. Comparing the whole list also catches an event
  // sent twice.
  tap({120 + OnlineItemRenderer::INSET, 244});
  EXPECT_EQ(heard, std::vector<std::string>{PopUpEvent::ONLINE_SELECT_GAME});
  heard.clear();
  tapOn(*renderer->accessory());
  EXPECT_EQ(heard, std::vector<std::string>{PopUpEvent::ONLINE_ABORT_GAME}) << "the row itself stays quiet";
  heard.clear();
  // a press that leaves the row is no tap
  mouse->pointerDown({150, 244});
  // The pointer goes down inside the row, moves 156 straight down and is released outside it.
  // Neither event may follow.
  mouse->pointerMove({150, 400});
  mouse->pointerUp({150, 400});
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace tessilon::test
