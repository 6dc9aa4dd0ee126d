#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/MemoryBackend.h"
#include "platform/ui/TextInput.h"
#include "tessilon/integration/StandInFixture.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/view/messages/MessagesMediator.h"
#include "tessilon/view/messages/MessagesPopUpContent.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;
using tools::webservice::Endpoint;

/// Two accounts chat through the stand-in: this device plays Ann with the game's own
/// commands and messages screen (its content off the stage); Bob is another player's
/// program speaking the services directly.
class StandInMessagesTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    // Polling state is shared between tests, so it is reset here and again in TearDown.
    MessagePolling::resetForTests();
    GameBackend::install(backend);
    // the game backend vouches for its players with the secret it shares with the stand-in
    backend->store().identitySigner = standIn->identitySigner();
    pollBackend = [this] { backend->poll(); };
    backendBusy = [this] { return backend->waiting() > 0; };
    TessilonFacade::onlineProxy()->login("key-ann");
    // The login gets four polls of the backend to complete. The assertion that follows stops the
    // test if it has not.
    for (int i = 0; i < 4; ++i) backend->poll();
    ASSERT_TRUE(TessilonFacade::onlineProxy()->isLoggedIn());
    TessilonFacade::onlineProxy()->player()->name = "ann";
    annPlayer = TessilonFacade::onlineProxy()->player()->id;
    // The name is set in two places: on the game's own player object above and in the backend's
    // stored record of the same player.
    backend->store().records[platform::backend::PlayerEntity::KIND][annPlayer].fields["name"] = "ann";
    // Listening starts before the mediator is registered, so the trace already runs when the
    // screen begins to act.
    trace = NotificationTrace::listen(
        {OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS, OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE,
         OnlineNotifications::CHAT_MESSAGE_RECEIVED, EffectNotifications::SHOW_NOTIFICATION,
         EffectNotifications::SHOW_ERROR_MESSAGE, UserNotifications::THREADS_UPDATED});
    content = std::make_shared<MessagesPopUpContent>();
    mediator = BaseMediator::make<MessagesMediator>(content);
    TessilonFacade::instance().registerMediator(mediator);
  }
  void TearDown() override {
    // A failed assertion in SetUp skips the test body but still runs TearDown, so the mediator may
    // not have been registered yet.
    if (TessilonFacade::instance().hasMediator(MessagesMediator::NAME))
      TessilonFacade::instance().removeMediator(MessagesMediator::NAME);
    mediator.reset();
    content.reset();
    MessagePolling::resetForTests();
    GameBackend::reset();
    StandInFixture::TearDown();
  }

  /// Both accounts; each device has registered itself with its backend player (this
  /// one without push, as the lobby does after the backend login).
  void twoAccounts() {
    ann = createAccount("ann@example.com");
    bob = createAccount("bob@example.com");
    ASSERT_FALSE(ann.empty());
    ASSERT_FALSE(bob.empty());
    logIn(ann);
    TessilonFacade::instance().sendNotification(OnlineNotifications::REGISTER_DEVICE);
    ASSERT_TRUE(settle());
    // Bob registers with a plain request that ties his account to his player id. Code 0 means
    // success; the fallback of -1 keeps a reply without a code from passing as 0.
    ASSERT_EQ(post(ServiceConstants::REGISTER_DEVICE_SERVICE(),
                   BodyMap{{"action", "register"},
                           {"account", bob},
                           {"device", "bobs-phone"},
                           {"player", BOB_PLAYER},
                           {"playerToken", standIn->tokenFor(BOB_PLAYER, "bob")}})["responseCode"]
                  .asInt(-1),
              0);
  }
  /// A request of Bob's program; its reply.
  Body post(const std::string& url, const Body& request) {
    Body value;
    bool answered = false;
    // The callback fills the two locals by reference, so the function has to wait below until it
    // has run.
    WebServiceEnvelope::postJson(url, "text/plain", request, [&](const WebServiceEnvelope::JsonReply& reply) {
      answered = true;
      value = reply.value;
    });
    // ASSERT macros need a function that returns void, so this one uses EXPECT. Without an answer
    // the test is marked as failed and the caller gets an empty Body.
    EXPECT_TRUE(pump([&] { return answered; }));
    return value;
  }
  // Returns the service's response code, 0 when the message was taken. The receiver is Ann's
  // player id, not her account.
  int bobSays(const std::string& text) {
    return post(ServiceConstants::SEND_MESSAGE_SERVICE(),
                BodyMap{{"player", BOB_PLAYER},
                        {"account", bob},
                        {"playerName", "bob"},
                        {"playerToken", standIn->tokenFor(BOB_PLAYER, "bob")},
                        {"type", "chat"},
                        {"receiver", annPlayer},
                        {"payload", text}})["responseCode"]
        .asInt(-1);
  }
  /// Bob's conversation with Ann, newest first.
  std::vector<std::string> bobReads() {
    // Reading takes two requests: the thread list of Bob's account, then the messages of the first
    // thread in it.
    const Body threads = post(ServiceConstants::THREADS_SERVICE(), BodyMap{{"uuid", "bob-uuid"},
                                                                           {"accountID", bob},
                                                                           {"lastTimestamp", 0},
                                                                           {"locale", "en_US"},
                                                                           {"version", "2.00"}});
    const auto list = threads["threads"].list();
    // No thread yet gives an empty result, which a comparison with the expected texts then
    // reports.
    if (!list || list->empty()) return {};
    // The sender comes from the listed thread itself, so Bob's side needs no knowledge of how the
    // server names Ann.
    const Body messages =
        post(ServiceConstants::THREAD_SERVICE(),
             BodyMap{{"sender", (*list)[0]["sender"]}, {"receiver", bob}, {"version", "2.00"}});
    std::vector<std::string> texts;
    if (auto all = messages["messages"].list())
      for (const auto& m : *all) texts.push_back(m["text"].asString());
    return texts;
  }
  /// Ann types and sends in the open conversation, and waits for the outcome.
  void annSends(const std::string& text) {
    // Clearing first makes the counts after this helper belong to this one send.
    trace->clear();
    content->input()->setText(text);
    content->input()->dispatchEventWith(platform::ui::TextInput::ENTER);
    // Either outcome ends the wait, so a failed send returns at once too. The caller checks which
    // of the two came.
    ASSERT_TRUE(pump([this] {
      return trace->count(OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS) +
                 trace->count(OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE) >
             0;
    }));
  }
  void retrieve() {
    trace->clear();
    TessilonFacade::instance().sendNotification(Notifications::RETRIEVE_MESSAGES);
    // The end of a retrieval is read from the user's flag, not from the trace, because a retrieval
    // that brings nothing or fails must end the wait as well.
    ASSERT_TRUE(pump([this] { return !user->retrievingMessages; }));
  }
  // Texts of the open conversation in stored order; empty when none is open or it has no messages.
  [[nodiscard]] std::vector<std::string> openTexts() const {
    std::vector<std::string> texts;
    if (content->thread() && content->thread()->messages)
      for (const auto& m : *content->thread()->messages) texts.push_back(m["text"].asString());
    return texts;
  }
  /// Opens Ann's conversation with Bob from the thread list, as a tap would.
  void annOpensBob() {
    // The thread must be known to the user before the screen is shown, since the selection below
    // takes it from the content's list.
    retrieve();
    ASSERT_EQ(user->threads.size(), 1u);
    mediator->beforeShow(Body());
    content->dispatchEventWith("threadSelected", true, Body(content->threads()[0]));
    ASSERT_TRUE(pump([this] { return content->thread() != nullptr; }));
  }

  // One fixed id serves Bob's registration, his messages and the match Ann starts from, so all
  // three mean the same player.
  static constexpr const char* BOB_PLAYER = "bobs-player";
  std::shared_ptr<platform::backend::MemoryBackend> backend =
      std::make_shared<platform::backend::MemoryBackend>();
  // The first two are account ids and the third is Ann's player id in the game backend. Requests
  // use both kinds, so they must not be swapped.
  std::string ann, bob, annPlayer;
  std::shared_ptr<NotificationTrace> trace;
  std::shared_ptr<MessagesPopUpContent> content;
  std::shared_ptr<MessagesMediator> mediator;
};

TEST_F(StandInMessagesTest, TwoAccountsChatBothWays) {
  startServer();
  twoAccounts();
  // Ann starts the conversation from a match with Bob
  mediator->beforeShow(BodyMap{{"enemyId", BOB_PLAYER}, {"enemyName", "bob"}});
  annSends("hello bob");
  ASSERT_EQ(trace->count(OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS), 1);
  EXPECT_EQ(openTexts(), std::vector<std::string>{"hello bob"});
  EXPECT_EQ(bobReads(), std::vector<std::string>{"hello bob"}) << "Bob's thread holds what Ann sent";

  // Bob answers; Ann's next retrieval brings it as a message, to the open conversation
  ASSERT_EQ(bobSays("hi ann, good game"), 0);
  retrieve();
  ASSERT_EQ(trace->count(OnlineNotifications::CHAT_MESSAGE_RECEIVED), 1);
  ASSERT_EQ(trace->count(EffectNotifications::SHOW_NOTIFICATION), 1);
  // The trace was cleared by the retrieval, so its first entry is the first listed notification
  // that retrieval caused.
  EXPECT_EQ(trace->entries[0].body["text"].asString(), "hi ann, good game") << "the banner";
  EXPECT_EQ(openTexts(), (std::vector<std::string>{"hi ann, good game", "hello bob"}));
  // Bob's answer must join the thread Ann began, not open a second one.
  ASSERT_EQ(user->threads.size(), 1u);
  EXPECT_EQ(user->threads[0]->senderName, "bob");
  EXPECT_EQ(user->threads[0]->senderOnlineId, BOB_PLAYER);
  EXPECT_EQ(user->numberOfUnreadMessages, 1) << "the server's count, not counted twice";

  // a message is brought once
  retrieve();
  // The second retrieval cleared the trace, so zero here speaks for that retrieval alone.
  EXPECT_EQ(trace->count(OnlineNotifications::CHAT_MESSAGE_RECEIVED), 0);

  // Ann opens the conversation from the list: both messages, newest first
  content->dispatchEventWith("threadSelected", true, Body(content->threads()[0]));
  // A conversation is already open from the match, so a check for non-null would pass at once. The
  // wait is for the listed thread itself.
  ASSERT_TRUE(pump([this] { return content->thread() == user->threads[0]; }));
  EXPECT_EQ(openTexts(), (std::vector<std::string>{"hi ann, good game", "hello bob"}));
  annSends("rematch?");
  // Read from Bob's side, this shows that all three messages reached the server in order, not just
  // Ann's screen.
  EXPECT_EQ(bobReads(), (std::vector<std::string>{"rematch?", "hi ann, good game", "hello bob"}));
}

TEST_F(StandInMessagesTest, AServerDownOrGarbageFailsTheSendAndKeepsTheConversation) {
  startServer();
  twoAccounts();
  ASSERT_EQ(bobSays("are you there?"), 0);
  annOpensBob();
  // A copy of the texts, compared again after each failure below.
  const auto before = openTexts();
  ASSERT_EQ(before, std::vector<std::string>{"are you there?"});

  stopServer();
  annSends("yes!");
  EXPECT_EQ(trace->count(OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE), 1);
  ASSERT_EQ(trace->count(EffectNotifications::SHOW_ERROR_MESSAGE), 1);
  // The error is the last notification of the failed send, after the failure itself.
  EXPECT_EQ(trace->entries.back().body["message"].asString(),
            "Your message could not be sent. Please try again!");
  EXPECT_EQ(content->input()->text(), "yes!") << "the typed text stays";
  EXPECT_EQ(openTexts(), before);
  // a retrieval while the server is down changes nothing
  const auto threads = user->threads;
  retrieve();
  // The elements are pointers, so this asks for the same thread objects, not just equal contents.
  // The texts are checked separately.
  EXPECT_EQ(user->threads, threads);
  EXPECT_EQ(openTexts(), before);

  // The handler ignores the endpoint, so sending and retrieving both get this reply. Its status is
  // 200, so the body alone has to make them fail.
  startServer([](Endpoint, int& status, std::string& body) {
    status = 200;
    body = "QUJDREVGR0g=";  // Base64 of bytes that do not decipher
  });
  annSends("yes!");
  EXPECT_EQ(trace->count(OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE), 1);
  EXPECT_EQ(content->input()->text(), "yes!");
  EXPECT_EQ(openTexts(), before);
  retrieve();
  EXPECT_EQ(user->threads, threads);

  stopServer();
  // The accounts are not created again and Ann does not log in again, so the send relies on both
  // outlasting the restart.
  startServer();
  annSends("yes!");
  EXPECT_EQ(trace->count(OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS), 1);
  EXPECT_EQ(content->input()->text(), "");
  EXPECT_EQ(openTexts(), (std::vector<std::string>{"yes!", "are you there?"}));
}

TEST_F(StandInMessagesTest, AFailedLoadReportsItAndTheConversationCanBeOpenedAgain) {
  startServer();
  twoAccounts();
  ASSERT_EQ(bobSays("one"), 0);
  retrieve();
  mediator->beforeShow(Body());
  // The list entry is held so that the same thread can be selected before and after the outage.
  const ThreadPtr listed = content->threads()[0];
  // Stopping only after the list was fetched makes the loading of the messages the step that
  // fails.
  stopServer();
  content->dispatchEventWith("threadSelected", true, Body(listed));
  ASSERT_TRUE(pump([this] { return trace->count(EffectNotifications::SHOW_ERROR_MESSAGE) > 0; }));
  EXPECT_EQ(trace->entries.back().body["message"].asString(),
            "You conversation cannot be loaded. Please try again!");
  // A failed load must leave no conversation open, or the wait after the restart would end before
  // the second load.
  EXPECT_EQ(content->thread(), nullptr);
  startServer();
  content->dispatchEventWith("threadSelected", true, Body(listed));
  ASSERT_TRUE(pump([this] { return content->thread() != nullptr; }));
  EXPECT_EQ(openTexts(), std::vector<std::string>{"one"});
}

}  // namespace
}  // namespace tessilon::test
