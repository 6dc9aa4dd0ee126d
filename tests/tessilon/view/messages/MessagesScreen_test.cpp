/*
 * Drives the messages screen inside the pop-up frame: notifications and taps go in, and the checks
 * read the screen, the user's threads and the recorded notifications. Web requests end in a fake
 * client, where they stay pending until a test answers or fails them. A typical test therefore
 * opens the screen, taps a row, answers its load and then looks at the result. The fixture's three
 * threads are listed in a different order from the one they are stored in, and row indices follow
 * the listed order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/FakeHttpClient.h"
#include "platform/runtime/Settings.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/view/messages/MessageItemRenderer.h"
#include "tessilon/view/messages/MessagesMediator.h"
#include "tessilon/view/messages/MessagesPopUpContent.h"
#include "tessilon/view/messages/ThreadItemRenderer.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {
namespace {

using nlohmann::json;
using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

// The account id of the signed-in user. A message with this sender counts as the user's own.
constexpr const char* ME = "id-me";

// A conversation has two ids for the other player: sender, which the load request carries, and
// senderOnlineId, which chat notifications carry. Unless one is given, the second is derived from
// the first, so "pt-lee" gets "p-pt-lee".
ThreadPtr thread(const std::string& sender, const std::string& name, int unread,
                 const std::string& onlineId = "") {
  auto t = std::make_shared<ThreadVO>();
  t->sender = sender;
  t->receiver = ME;
  t->senderName = name;
  t->senderOnlineId = onlineId.empty() ? "p-" + sender : onlineId;
  t->numUnread = unread;
  t->numMessages = unread + 2;
  return t;
}

// One message as a load answer lists it. The tests pass senderId for messages from players and
// leave it empty for their own and for system messages.
Body message(const std::string& sender, const std::string& text, const std::string& senderId = "") {
  return BodyMap{{"sender", sender}, {"receiver", ME}, {"senderid", senderId},
                 {"type", 21},       {"text", text},   {"timestamp", "2026-12-23 12:00"},
                 {"data", Body()},   {"readflag", 0}};
}

// The messages screen in the real frame; the web services answer through a fake client.
class MessagesScreenTest : public PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    // The client and the global settings are static and outlive the fixture, so TearDown has to
    // put both back or later tests would run with them.
    WebServiceEnvelope::setHttpClient(http);
    auto settings = platform::runtime::Settings::global();
    // Kept before the host is set, so that TearDown restores the settings as they were.
    savedSettings = settings;
    settings.set("webservice.host", "http://services.test:8080");
    platform::runtime::Settings::setGlobal(settings);
    user->account()->setUser("ann@example.org", "secret");
    user->account()->accountID = ME;
    // Stored as kim, Scores, lee, but listed by unread count: row 0 is lee with 5, row 1 kim with
    // 3, row 2 Scores with 0.
    user->threads = {thread("pt-kim", "kim", 3), thread("SCORES", "Scores", 0), thread("pt-lee", "lee", 5)};
    // Records these three notifications, so entries.back() in the tests is the newest of them and
    // not of everything that was sent.
    messagesTrace = NotificationTrace::listen(
        {OnlineNotifications::SEND_CHAT_MESSAGE, "MESSAGES_UNREAD_CHANGED", "SHOW_ERROR_MESSAGE_EFFECT"});
  }
  void TearDown() override {
    WebServiceEnvelope::setHttpClient(nullptr);
    platform::runtime::Settings::setGlobal(savedSettings);
    PopUpFixture::TearDown();
  }
  [[nodiscard]] std::shared_ptr<MessagesPopUpContent> screen() const { return frame->messagesContent(); }
  // Opens the screen and lets the transition run out, so that taps and sizes are read at rest.
  // With an enemyId and enemyName in the data it opens on a conversation with that player.
  void open(Body data = {}) {
    send(ActionNotifications::DISPLAY_MESSAGES, std::move(data));
    animate(0.6);
  }
  // Null if the list has no renderer at this index or one of another type, which is why tests
  // assert a row before reading from it.
  [[nodiscard]] std::shared_ptr<ThreadItemRenderer> row(std::size_t i) const {
    return std::dynamic_pointer_cast<ThreadItemRenderer>(screen()->threadList()->rendererAt(i));
  }
  // Reads the screen's threads and not the rendered rows, so it shows the order whatever is
  // scrolled into view.
  [[nodiscard]] std::vector<std::string> listedNames() const {
    std::vector<std::string> names;
    for (const auto& t : screen()->threads()) names.push_back(t->senderName);
    return names;
  }
  /// The request of the newest post, deciphered.
  [[nodiscard]] json lastRequest() const {
    // Nothing sent gives a null json and a body that cannot be deciphered an empty object. The
    // false passed to parse turns exceptions off, so malformed text gives a discarded value.
    if (http->sent().empty()) return json();
    auto plain = CryptUtil::decrypt(http->sent().back().request.body);
    return json::parse(plain ? *plain : std::string("{}"), nullptr, false);
  }
  // Answers the newest pending request with this text, enciphered. The HTTP status is 200 in any
  // case; a refusal by the service is expressed by responseCode inside the text. The ASSERT lines
  // leave this helper but not the calling test, which runs on with a recorded failure.
  void answer(const std::string& text) {
    ASSERT_FALSE(http->pending().empty());
    auto body = CryptUtil::encrypt(text);
    ASSERT_TRUE(body);
    http->respond(http->pending().back(), 200, *body);
    http->poll();
    animate(0.6);
  }
  // The connection itself fails, so there is no answer to read, unlike a refusal sent through
  // answer().
  void failLoad() {
    ASSERT_FALSE(http->pending().empty());
    http->fail(http->pending().back(), platform::net::TransportErrorKind::ConnectionFailed);
    http->poll();
    animate(0.6);
  }
  /// Taps the thread row of index i and answers its load with these messages.
  void openRow(std::size_t i, const BodyList& messages) {
    // The tap has to come first: it creates the request that answer() then finds pending.
    ASSERT_TRUE(row(i));
    tapOn(*row(i));
    answer(R"({"responseCode":0,"messages":)" + WebServiceEnvelope::toJson(Body(messages)) + "}");
  }
  [[nodiscard]] std::shared_ptr<MessageItemRenderer> bubble(std::size_t i) const {
    return std::dynamic_pointer_cast<MessageItemRenderer>(screen()->messageList()->rendererAt(i));
  }

  std::shared_ptr<platform::net::FakeHttpClient> http = std::make_shared<platform::net::FakeHttpClient>();
  platform::runtime::Settings savedSettings;
  std::shared_ptr<NotificationTrace> messagesTrace;
};

TEST_F(MessagesScreenTest, ConversationsAreListedByUnreadAndOpeningOneClearsItsBadgeInPlace) {
  user->numberOfUnreadMessages = 8;
  open();
  ASSERT_EQ(frame->content(), screen());
  EXPECT_EQ(frame->titleField()->text(), "MESSAGES");
  EXPECT_EQ(listedNames(), (std::vector<std::string>{"lee", "kim", "Scores"}));
  EXPECT_EQ(user->threads[0]->senderName, "kim") << "the proxy's list keeps its order";
  // Opening the screen clears the overall count, while the threads keep their own: the badges
  // below still show 5 and 3.
  EXPECT_EQ(user->numberOfUnreadMessages, 0);
  EXPECT_EQ(messagesTrace->count("MESSAGES_UNREAD_CHANGED"), 1);
  ASSERT_TRUE(row(0) && row(1) && row(2));
  EXPECT_EQ(row(0)->badge()->parent(), row(0).get());
  EXPECT_EQ(row(0)->badgeText()->text(), "5");
  EXPECT_EQ(row(1)->badgeText()->text(), "3");
  EXPECT_NE(row(2)->accessory(), row(2)->badge()) << "no badge without unread messages";
  EXPECT_EQ(screen()->thread(), nullptr);
  EXPECT_FALSE(screen()->input()->isEditable()) << "nothing to write to yet";

  openRow(0, {message("pt-lee", "hello ann", "p-pt-lee")});
  const json request = lastRequest();
  EXPECT_EQ(request["sender"], "pt-lee");
  EXPECT_EQ(request["receiver"], ME);
  EXPECT_EQ(request["version"], "2.00");
  // Compares pointers: the open conversation is the listed object itself, so clearing its unread
  // count shows in the list as well.
  ASSERT_EQ(screen()->thread(), screen()->threads()[0]);
  EXPECT_EQ(screen()->thread()->numUnread, 0);
  // lee now has 0 unread and kim 3, so sorting again would swap them under the user's finger. The
  // order is therefore kept while the screen is open.
  EXPECT_EQ(listedNames(), (std::vector<std::string>{"lee", "kim", "Scores"})) << "no row moves";
  EXPECT_EQ(row(0)->accessory(), nullptr) << "the badge is gone";
  EXPECT_EQ(screen()->threadList()->selectedIndex(), 0u);
  EXPECT_EQ(screen()->titleField()->text(), "lee");
  EXPECT_TRUE(screen()->input()->isEditable());
  EXPECT_TRUE(screen()->addFriendButton()->visible());
  ASSERT_TRUE(bubble(0));
  EXPECT_EQ(bubble(0)->textLabel()->text(), "hello ann");
  EXPECT_EQ(bubble(0)->timestampLabel()->text(), "2026-12-23 12:00");
  EXPECT_EQ(http->sent().size(), 1u) << "the selection the screen made itself loads nothing";
}

// Without an open conversation the panel says how one comes about: with no
// conversation at all, what arrives here; with some listed, how to open one; the way to
// write to another player only where online play is offered.
TEST_F(MessagesScreenTest, WithoutAnOpenConversationThePanelSaysHowOneStarts) {
  // The flag is shared by the whole program; it is put back after the loop.
  const bool savedOnline = Constants::system().onlineGameSupported;
  struct Case {
    bool threads, online;
    const char* opens;
    bool mentionsChat;
  };
  const Case cases[] = {
      {false, false, "No messages yet.", false},
      {false, true, "No messages yet.", true},
      {true, false, "Choose a conversation on the left to read it.", false},
      {true, true, "Choose a conversation on the left to read it.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opens) + (c.online ? " online" : ""));
    Constants::system().onlineGameSupported = c.online;
    std::vector<ThreadPtr> threads;
    if (c.threads) threads = {thread("pt-kim", "kim", 1)};
    user->threads = threads;
    // From the second round on the screen is already open, so it is given the new list directly.
    // In the first round open() brings it in.
    if (frame->content() == screen() && screen()) screen()->setThreads(threads);
    open();
    // The text belongs to the state without an open conversation, so none may be left open.
    screen()->setThread(nullptr);
    ASSERT_TRUE(screen()->emptyText()->visible());
    const std::string text = screen()->emptyText()->text();
    // rfind with position 0 can match only at the start, so this checks how the text begins.
    EXPECT_EQ(text.rfind(c.opens, 0), 0u) << text;
    EXPECT_EQ(text.find("chat button") != std::string::npos, c.mentionsChat) << text;
  }
  Constants::system().onlineGameSupported = savedOnline;
  // The last case left kim as the only thread, so row 0 is kim here and not lee as in the other
  // tests.
  openRow(0, {message("pt-kim", "hi", "p-pt-kim")});
  EXPECT_FALSE(screen()->emptyText()->visible()) << "an open conversation hides it";
}

TEST_F(MessagesScreenTest, ASystemConversationIsReadOnlyAndItsMessagesAreWide) {
  open();
  // Row 2 is Scores. The user's own message in it keeps the ordinary width, so the width follows
  // the sender of the message and not the conversation.
  openRow(2, {message("SCORES", "Your record was beaten"), message(ME, "thanks")});
  ASSERT_TRUE(screen()->isReadOnly());
  EXPECT_FALSE(screen()->input()->isEditable());
  EXPECT_FALSE(screen()->sendButton()->enabled());
  EXPECT_FALSE(screen()->addFriendButton()->visible());
  ASSERT_TRUE(bubble(0) && bubble(1));
  EXPECT_EQ(bubble(0)->actualWidth(), MessageItemRenderer::SYSTEM_WIDTH);
  EXPECT_EQ(bubble(1)->actualWidth(), MessageItemRenderer::WIDTH);
}

TEST_F(MessagesScreenTest, OwnMessagesSitAtTheRightEdgeAndTheOthersAtTheLeft) {
  open();
  openRow(0, {message(ME, "mine"), message("pt-lee", "theirs", "p-pt-lee")});
  ASSERT_TRUE(bubble(0) && bubble(1));
  const double listWidth = screen()->messageList()->actualWidth();
  EXPECT_TRUE(bubble(0)->isOwn());
  // Right-aligned: the bubble's right edge meets the list's edge.
  EXPECT_DOUBLE_EQ(bubble(0)->x(), listWidth - MessageItemRenderer::WIDTH);
  EXPECT_FALSE(bubble(1)->isOwn());
  EXPECT_DOUBLE_EQ(bubble(1)->x(), 0);
  // The messages appear in the order of the answer, the first at the top, with the gap between
  // them.
  EXPECT_DOUBLE_EQ(bubble(1)->y(), bubble(0)->actualHeight() + MessagesPopUpContent::MESSAGE_GAP);
}

TEST_F(MessagesScreenTest, OnlyChatCharactersAreTypedAndAnEmptyTextSendsNothing) {
  // The first three inputs lose characters. The last comes through unchanged although it holds
  // multi-byte UTF-8, so the filter is not a plain ASCII test. The literal with "break" is split
  // because a hex escape takes in all hex digits that follow, and the b would become part of it.
  const std::pair<std::string, std::string> cases[] = {
      {"a\tb", "ab"},
      {"no\xC2\xA0"
       "break",
       "nobreak"},
      {"smile \xF0\x9F\x98\x80", "smile "},
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D 5\xE2\x82\xAC \xC3\xA4",
       "\xE2\x80\x9Cquoted\xE2\x80\x9D 5\xE2\x82\xAC \xC3\xA4"},
  };
  for (const auto& [typed, kept] : cases)
    EXPECT_EQ(MessagesPopUpContent::restrictInput(typed), kept) << typed;

  open();
  openRow(0, {});
  screen()->input()->setFocus();
  // Nothing in this input passes the filter, so the field stays empty and the tap on the send
  // button has nothing to send.
  screen()->input()->handleText("\t\xC2\xA0\xF0\x9F\x98\x80");
  EXPECT_EQ(screen()->input()->text(), "");
  tapOn(*screen()->sendButton());
  EXPECT_EQ(messagesTrace->count(OnlineNotifications::SEND_CHAT_MESSAGE), 0);
  screen()->input()->handleText("hi\tthere");
  EXPECT_EQ(screen()->input()->text(), "hithere");
}

TEST_F(MessagesScreenTest, ASentMessageShowsAtTheTopOfANewConversationWithThePlayer) {
  // No stored thread has this player, so the screen makes a conversation of its own for them.
  open(BodyMap{{"enemyId", "p-new"}, {"enemyName", "newbie"}});
  ASSERT_TRUE(screen()->thread());
  EXPECT_EQ(screen()->titleField()->text(), "newbie");
  EXPECT_TRUE(http->sent().empty()) << "a conversation that does not exist yet is not loaded";
  EXPECT_EQ(screen()->threads().size(), 3u) << "nor listed";

  screen()->input()->setText("good game");
  // The Enter key has to send just as the button does in the next test.
  screen()->input()->dispatchEventWith(platform::ui::TextInput::ENTER);
  ASSERT_EQ(messagesTrace->count(OnlineNotifications::SEND_CHAT_MESSAGE), 1);
  const Body sent = messagesTrace->entries.back().body;
  EXPECT_EQ(sent["receiver"].asString(), "p-new");
  EXPECT_EQ(sent["message"].asString(), "good game");
  EXPECT_TRUE(frame->busyShown());
  // The request is still pending here. The busy sign stays, and the field is emptied and the
  // bubble added only once the answer arrives.
  const json request = lastRequest();
  EXPECT_EQ(request["type"], "chat");
  EXPECT_EQ(request["payload"], "good game");

  answer(R"({"responseCode":0})");
  EXPECT_FALSE(frame->busyShown());
  EXPECT_EQ(screen()->input()->text(), "");
  ASSERT_TRUE(bubble(0));
  EXPECT_TRUE(bubble(0)->isOwn());
  EXPECT_EQ(bubble(0)->textLabel()->text(), "good game");
  EXPECT_EQ(bubble(0)->timestampLabel()->text(), "now");
  // The load never ran for this conversation, so the echo is the single message in it.
  EXPECT_EQ(screen()->thread()->messages->size(), 1u) << "the echo goes into the thread's own messages";
}

TEST_F(MessagesScreenTest, AFailedSendKeepsTheTypedText) {
  open();
  // kim's conversation is loaded empty, so the check for 0 items at the end shows that a failed
  // send adds no bubble.
  openRow(1, {});
  screen()->input()->setText("are you there?");
  tapOn(*screen()->sendButton());
  // The transport succeeds and the service refuses: a responseCode other than 0 counts as a failed
  // send.
  answer(R"({"responseCode":4})");
  EXPECT_FALSE(frame->busyShown());
  EXPECT_EQ(screen()->input()->text(), "are you there?");
  ASSERT_EQ(messagesTrace->count("SHOW_ERROR_MESSAGE_EFFECT"), 1);
  EXPECT_EQ(messagesTrace->entries.back().body["message"].asString(),
            "Your message could not be sent. Please try again!");
  EXPECT_EQ(screen()->messageList()->items().size(), 0u);
}

TEST_F(MessagesScreenTest, AfterAFailedLoadTheSameConversationLoadsAgain) {
  open();
  // Taps the row directly, since openRow() would answer the load.
  tapOn(*row(0));
  failLoad();
  // The failed load leaves no conversation open. That lets the second tap on the same row count as
  // a new choice and send a second request.
  EXPECT_EQ(screen()->thread(), nullptr);
  ASSERT_EQ(messagesTrace->count("SHOW_ERROR_MESSAGE_EFFECT"), 1);
  EXPECT_EQ(messagesTrace->entries.back().body["message"].asString(),
            "You conversation cannot be loaded. Please try again!");
  // The error is shown over the screen, which stays the active pop-up, so the row can be tapped
  // again at once.
  EXPECT_EQ(popUpMediator->activeMediator()->getMediatorName(), MessagesMediator::NAME);
  tapOn(*row(0));
  EXPECT_EQ(http->sent().size(), 2u);
}

TEST_F(MessagesScreenTest, AReceivedChatGoesToItsConversationOrCountsOnItsRow) {
  open();
  openRow(0, {message("pt-lee", "first", "p-pt-lee")});
  // for the open conversation: at the top
  send(OnlineNotifications::CHAT_MESSAGE_RECEIVED, BodyMap{{"sender", "p-pt-lee"}, {"message", "second"}});
  ASSERT_TRUE(bubble(0));
  EXPECT_EQ(bubble(0)->textLabel()->text(), "second");
  EXPECT_FALSE(bubble(0)->isOwn());
  EXPECT_EQ(screen()->messageList()->verticalScrollPosition(), 0);
  // for a listed one that is not open: its badge
  send(OnlineNotifications::CHAT_MESSAGE_RECEIVED, BodyMap{{"sender", "p-pt-kim"}, {"message", "psst"}});
  // From 3 to 4: the message is counted on the thread but not shown in the open conversation. The
  // rows keep their places here too.
  EXPECT_EQ(screen()->threads()[1]->numUnread, 4);
  EXPECT_EQ(row(1)->badgeText()->text(), "4");
  EXPECT_EQ(listedNames(), (std::vector<std::string>{"lee", "kim", "Scores"}));
  // for no one listed: dropped
  send(OnlineNotifications::CHAT_MESSAGE_RECEIVED, BodyMap{{"sender", "p-stranger"}, {"message", "?"}});
  // "first" and "second"; neither kim's message nor the stranger's was added.
  EXPECT_EQ(screen()->messageList()->items().size(), 2u);
}

TEST_F(MessagesScreenTest, ATenThousandCharacterMessageWrapsAndScrolls) {
  std::string flood;
  // 1000 times 10 characters, with one space in each piece where a line can break.
  for (int i = 0; i < 1000; ++i) flood += "wordy text";
  open();
  openRow(0, {message("pt-lee", flood, "p-pt-lee"), message("pt-lee", "after", "p-pt-lee")});
  ASSERT_TRUE(bubble(0));
  EXPECT_EQ(bubble(0)->actualWidth(), MessageItemRenderer::WIDTH) << "as wide as any bubble";
  EXPECT_GT(bubble(0)->actualHeight(), 5000) << "many lines";
  const auto list = screen()->messageList();
  // The end of the scroll range has to take in the tall bubble's real height, or the message after
  // it could not be reached.
  list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
  ASSERT_TRUE(bubble(1));
  EXPECT_EQ(bubble(1)->textLabel()->text(), "after") << "the next message can be scrolled to";
}

TEST_F(MessagesScreenTest, TheDrawerMenusMessagesButtonOpensTheScreen) {
  const auto& button = root->generalActionBarView()->messagesButton();
  // Goes through the drawer's button and not through open(), so the application itself has to turn
  // the press into the opening of the screen.
  button->dispatchEventWith(platform::display::Event::TRIGGERED, true);
  animate(0.6);
  EXPECT_EQ(frame->content(), screen());
}

}  // namespace
}  // namespace tessilon::test
