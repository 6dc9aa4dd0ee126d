/*
 * Hands single messages to the CHECK_ONLINE_MESSAGE handler and checks what follows: the banner,
 * the refreshes of lobby and match, the unread count and the chat passed on to the conversation.
 * receive() empties the trace before it sends, so a check sees the notifications of one message
 * alone. Login, push and the unread count live in the fixture's shared proxies and carry over from
 * one message to the next within a test.
 */
#include "tessilon/controller/messages/CheckOnlineMessageCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/MessageIdentifier.h"
#include "tessilon/model/messages/MessageVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/support/OnlineFixture.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;

class CheckOnlineMessageTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    trace = NotificationTrace::listen(
        {EffectNotifications::SHOW_NOTIFICATION, OnlineNotifications::REFRESH_LOBBY,
         OnlineNotifications::REFRESH_CURRENT_GAME, UserNotifications::MESSAGES_UNREAD_CHANGED,
         OnlineNotifications::CHAT_MESSAGE_RECEIVED});
  }
  void receive(int type, std::optional<std::string> data, const std::string& body = "") {
    auto message = std::make_shared<MessageVO>("", "", body, "", std::move(data));
    message->type = type;
    // Cleared first so that earlier messages of a loop don't count. Nothing is waited for after
    // the send, so the handler has to raise its notifications before sendNotification returns.
    trace->clear();
    facade().sendNotification(OnlineNotifications::CHECK_ONLINE_MESSAGE, Body(message));
  }
  /// The match on screen has this backend id; `myTurn` seats the local player to move.
  void matchOnScreen(const std::string& id, bool myTurn) {
    auto game = std::make_shared<GameVO>();
    game->id = id;
    TessilonFacade::gameProxy()->setVo(game);
    auto me = std::make_shared<PlayerVO>();
    me->id = "me";
    auto other = std::make_shared<PlayerVO>();
    other->id = "other";
    auto players = TessilonFacade::playerProxy();
    players->setMyPlayer(me);
    // The turn is mine when both proxy entries hold the same player; otherwise the current player
    // is another object with another id.
    players->setCurrentPlayer(myTurn ? me : other);
  }
  // The pointer leads into trace->entries and is valid only until the next receive() clears them;
  // nullptr means no banner was shown.
  [[nodiscard]] const NotificationTrace::Entry* banner() const {
    for (const auto& e : trace->entries)
      if (e.name == EffectNotifications::SHOW_NOTIFICATION) return &e;
    return nullptr;
  }
  [[nodiscard]] Body received() const {
    for (const auto& e : trace->entries)
      if (e.name == OnlineNotifications::CHAT_MESSAGE_RECEIVED) return e.body;
    return {};
  }

  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(CheckOnlineMessageTest, TheBannerTextDependsOnLoginAndPush) {
  struct Case {
    bool loggedIn;
    bool push;
    const char* data;
    const char* body;
    const char* banner;  ///< nullptr: no banner
  };
  // push once enabled stays enabled: the cases without it come first
  const Case cases[] = {
      {false, false, R"({"aps":{"alert":"from aps"}})", "body", nullptr},
      {true, false, R"({"aps":{"alert":"from aps"}})", "the body", "the body"},
      {true, false, R"({})", "", ""},  // without push the body shows, empty or not
      {true, true, R"({"aps":{"alert":"from aps"},"contentText":"content"})", "body", "from aps"},
      {true, true, R"({"aps":{"alert":""},"contentText":"content"})", "body", "content"},
      {true, true, R"({"aps":{}})", "body", nullptr},
      {false, true, R"({"aps":{"alert":"from aps"}})", "body", nullptr},
  };
  // Remembers the login state between cases so that login and logout run only on a change: one
  // login before the second case, one logout before the last.
  bool loggedIn = false;
  for (const auto& c : cases) {
    if (c.loggedIn && !loggedIn) {
      logInBoth();
      loggedIn = true;
    }
    if (!c.loggedIn && loggedIn) {
      online()->logout();
      // The logout has to finish before isLoggedIn() is checked below.
      settle();
      loggedIn = false;
    }
    ASSERT_EQ(online()->isLoggedIn(), c.loggedIn);
    if (c.push) user()->setIsPushEnabled(true);
    receive(MessageIdentifier::ADDED_AS_FRIEND, c.data, c.body);
    // With push on, the alert inside aps wins ("from aps"), an empty alert gives way to
    // contentText ("content"), and with neither there is no banner, although the message has a
    // body. With push off the body is the text. Logged out, no banner appears either way.
    if (!c.banner) {
      EXPECT_EQ(banner(), nullptr) << c.data;
    } else {
      // ASSERT rather than EXPECT, because the next lines dereference the pointer.
      ASSERT_NE(banner(), nullptr) << c.data;
      EXPECT_EQ(banner()->body["text"].asString(), c.banner);
      EXPECT_EQ(banner()->body["type"].asInt(), MessageIdentifier::ADDED_AS_FRIEND);
      EXPECT_EQ(banner()->body["duration"].asDouble(), 4);
    }
  }
}

TEST_F(CheckOnlineMessageTest, EachKindRefreshesWhatItConcerns) {
  logInBoth();
  struct Case {
    int type;
    std::vector<std::string> refreshes;
  };
  const std::string lobby = OnlineNotifications::REFRESH_LOBBY;
  const std::string current = OnlineNotifications::REFRESH_CURRENT_GAME;
  const Case cases[] = {
      {10, {lobby}},
      {11, {lobby}},
      {12, {lobby}},
      {13, {}},
      {14, {lobby, current}},
      {15, {lobby, current}},
      {16, {lobby, current}},
      {17, {lobby, current}},
      {18, {lobby, current}},
      {19, {lobby, current}},
      {20, {}},
      {99, {}},
      // no kind: a plain message, numbers beside and past the kinds
      {0, {}},
      {9, {}},
      {22, {}},
      {-14, {}},
  };
  // With g1 on screen and the other player to move, nothing holds back a refresh of the match, so
  // the table shows the kind's own effect: 10 to 12 refresh the lobby, 14 to 19 the lobby and then
  // the match, the remaining numbers neither.
  matchOnScreen("g1", false);
  for (const auto& c : cases) {
    // A refreshing kind leaves this flag set, so without the reset the next case would start with
    // it raised.
    online()->lobbyRefreshPending = false;
    receive(c.type, R"({"gameId":"g1"})", "news");
    std::vector<std::string> refreshes;
    // The banner is also in the trace; filtering keeps just the refreshes, in the order they were
    // sent.
    for (const auto& name : trace->names())
      if (name == lobby || name == current) refreshes.push_back(name);
    EXPECT_EQ(refreshes, c.refreshes) << c.type;
    // Each non-empty list in the table contains the lobby, so the flag has to be raised for
    // exactly those kinds.
    EXPECT_EQ(online()->lobbyRefreshPending, !c.refreshes.empty()) << c.type;
    EXPECT_NE(banner(), nullptr) << "every kind shows its banner";
  }
}

TEST_F(CheckOnlineMessageTest, MatchNewsRefreshesTheMatchOnlyWhenItIsOnScreenAndNotMyTurn) {
  logInBoth();
  struct Case {
    const char* onScreen;
    bool myTurn;
    bool refreshed;
  };
  // The message is about g1. It refreshes the match when g1 is shown and the opponent is to move,
  // but not when g2 is shown or the turn is already mine. The lobby is refreshed once in all three
  // cases.
  const Case cases[] = {{"g1", false, true}, {"g2", false, false}, {"g1", true, false}};
  for (const auto& c : cases) {
    matchOnScreen(c.onScreen, c.myTurn);
    receive(MessageIdentifier::GAME_MY_TURN, R"({"gameId":"g1"})");
    EXPECT_EQ(trace->count(OnlineNotifications::REFRESH_CURRENT_GAME), c.refreshed ? 1 : 0) << c.onScreen;
    EXPECT_EQ(trace->count(OnlineNotifications::REFRESH_LOBBY), 1);
  }
}

TEST_F(CheckOnlineMessageTest, AChatRaisesTheUnreadCountAndReachesTheConversation) {
  logInBoth();
  // Starting at 2 shows that the count is raised by one and not set to one.
  user()->numberOfUnreadMessages = 2;
  receive(MessageIdentifier::CHAT, R"({"sender":"pt1","text":"hi"})", "hi there");
  EXPECT_EQ(user()->numberOfUnreadMessages, 3);
  // The whole list is compared, so the order matters and a refresh of lobby or match would fail
  // the test too.
  EXPECT_EQ(trace->names(), (std::vector<std::string>{EffectNotifications::SHOW_NOTIFICATION,
                                                      UserNotifications::MESSAGES_UNREAD_CHANGED,
                                                      OnlineNotifications::CHAT_MESSAGE_RECEIVED}));
  const Body payload = received();
  EXPECT_EQ(payload["sender"].asString(), "pt1");
  EXPECT_EQ(payload["message"].asString(), "hi there") << "the banner text is what the screen shows";
}

TEST_F(CheckOnlineMessageTest, AChatWhileLoggedOutArrivesWithoutTextOrBanner) {
  receive(MessageIdentifier::CHAT, R"({"sender":"pt1"})", "hi there");
  EXPECT_EQ(banner(), nullptr);
  // The chat still counts as unread when logged out, from 0 to 1; just its text is withheld.
  EXPECT_EQ(user()->numberOfUnreadMessages, 1);
  EXPECT_EQ(received()["message"].asString(), "");
}

TEST_F(CheckOnlineMessageTest, AnotherPlayersTextShowsAsPlainTextOnly) {
  logInBoth();
  const std::string flood(500, 'x');
  // A line break or tab turns into a space. The control bytes 0x07 and 0x1b vanish, which leaves
  // the harmless rest "[31m" as text. The emoji and the incomplete byte 0xC3 vanish too, and the
  // spaces on both sides of them stay, hence two in a row. The 500 characters are cut to 157 plus
  // three dots, 160 in all.
  const std::pair<std::string, std::string> cases[] = {
      {"line one\nline two\ttab", "line one line two tab"},
      {std::string("bell\x07 and escape\x1b[31m"), "bell and escape[31m"},
      {"emoji \xF0\x9F\x98\x80 gone", "emoji  gone"},
      {"broken \xC3 utf-8", "broken  utf-8"},
      {"<font size='99'>big</font>", "<font size='99'>big</font>"},  // shown as the characters it is
      {flood, std::string(157, 'x') + "..."},
  };
  for (const auto& [sent, shown] : cases) {
    receive(MessageIdentifier::CHAT, R"({"sender":"pt1"})", sent);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->body["text"].asString(), shown);
    // The conversation gets the same cleaned text as the banner, not the text as sent.
    EXPECT_EQ(received()["message"].asString(), shown);
  }
}

TEST_F(CheckOnlineMessageTest, AMessageWithoutPayloadIsDropped) {
  logInBoth();
  // A payload has to be a JSON object: a missing one, empty text, an array, a bare string and
  // broken JSON all drop the message, even though it has a body and the user is logged in.
  for (const auto& data :
       std::vector<std::optional<std::string>>{std::nullopt, "", "[1,2]", "\"text\"", "{broken"}) {
    receive(MessageIdentifier::CHAT, data, "hi");
    EXPECT_TRUE(trace->entries.empty()) << data.value_or("none");
  }
  EXPECT_EQ(user()->numberOfUnreadMessages, 0);
}

}  // namespace
}  // namespace tessilon::test
