#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/backend/MemoryBackend.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/support/DesktopInput.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/StandInServer.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/view/messages/MessageItemRenderer.h"
#include "tessilon/view/messages/MessagesPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"
#include "tessilon/view/views/GeneralActionBar.h"

// A new player's first conversation, drawn offscreen, with the mouse and keyboard as
// SDL reports them and the web-service stand-in on 127.0.0.1: another player writes,
// the message arrives with the next retrieval, the drawer menu opens the messages
// screen, the player reads the conversation and answers, and the other player's thread
// then holds the answer. The thread list and the conversation are reference pictures.
namespace tessilon::test {
namespace {

using platform::mvc::Body;
using platform::mvc::BodyMap;
using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/screen";

class MessagesFlowTest : public PopUpFixture, protected OffscreenWindow {
 protected:
  static constexpr long WAIT_MS = 10000;
  static constexpr const char* BOB_PLAYER = "bobs-player";
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    MessagePolling::resetForTests();
    GameBackend::install(backend);
    PopUpFixture::SetUp();
    if (HasFatalFailure()) return;
    input = std::make_unique<DesktopInput>(*stage, *mouse);
    standIn.emplace(TEST_KEY, 1798027200000);
    ASSERT_TRUE(standIn->start());
    backend->store().identitySigner = standIn->identitySigner();
    ui::FocusManager::shared().setHost(&textHost);
  }
  void TearDown() override {
    ui::FocusManager::shared().clearFocus();
    ui::FocusManager::shared().setHost(nullptr);
    standIn.reset();
    input.reset();
    PopUpFixture::TearDown();
    MessagePolling::resetForTests();
    GameBackend::reset();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }

  /// Lets animations and the HTTP client run until `done` or WAIT_MS.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      standIn->client().poll();
      backend->poll();
      animate(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// A request of the other player's program; its reply.
  Body post(const std::string& url, const Body& request) {
    Body value;
    bool answered = false;
    WebServiceEnvelope::postJson(url, "text/plain", request, [&](const WebServiceEnvelope::JsonReply& reply) {
      answered = true;
      value = reply.value;
    });
    EXPECT_TRUE(runUntil([&] { return answered; }));
    return value;
  }
  void drawAndCompare(const char* name) {
    renderer->renderFrame(*stage);
    const auto frame = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(frame);
    const auto reference = REFERENCES / (std::string(name) + ".png");
    if (updateReferencePicture(*stage, *frame, reference)) return;
    EXPECT_TRUE(
        matchesReferencePicture(*stage, *frame, reference, {.clearlyOffPixels = 200, .meanDifference = 0.1}));
  }

  std::shared_ptr<backend::MemoryBackend> backend = std::make_shared<backend::MemoryBackend>();
  std::unique_ptr<DesktopInput> input;
  NoWindowHost textHost;
  std::optional<StandInServer> standIn;  ///< from SetUp to TearDown
};

TEST_F(MessagesFlowTest, ANewPlayerReadsAConversationAndAnswersIt) {
  ASSERT_TRUE(user->account()->accountID.empty()) << "a fresh profile";
  ASSERT_TRUE(user->threads.empty());
  create(GameType::SINGLE_PLAYER, GameMode::CLASSIC);
  animate(2);

  // 1. the player logs in (the login screen's request) and into the game backend, which
  //    registers this device without push (as the lobby does)
  send(ActionNotifications::LOGIN,
       BodyMap{{"type", "user"}, {"email", "ann@example.com"}, {"password", "pw1"}});
  ASSERT_TRUE(runUntil([&] { return !user->account()->accountID.empty(); }));
  TessilonFacade::onlineProxy()->login("ann-key");
  ASSERT_TRUE(runUntil([&] { return TessilonFacade::onlineProxy()->isLoggedIn(); }));
  TessilonFacade::onlineProxy()->player()->name = "ann";
  const std::string annPlayer = TessilonFacade::onlineProxy()->player()->id;
  backend->store().records[backend::PlayerEntity::KIND][annPlayer].fields["name"] = "ann";
  send(OnlineNotifications::REGISTER_DEVICE);
  ASSERT_TRUE(runUntil([&] { return !standIn->client().busy(); }));

  // 2. Bob, on another device, writes twice
  const Body created =
      post(ServiceConstants::LOGIN_SERVICE(), BodyMap{{"email", "bob@example.com"}, {"password", "pw2"}});
  const std::string bob = created["accountID"].asString();
  ASSERT_FALSE(bob.empty());
  for (const char* text : {"Hi Ann! Fancy a match?", "I play every evening, <b>any</b> time after six."}) {
    ASSERT_EQ(post(ServiceConstants::SEND_MESSAGE_SERVICE(),
                   BodyMap{{"player", BOB_PLAYER},
                           {"account", bob},
                           {"playerName", "bob"},
                           {"playerToken", standIn->tokenFor(BOB_PLAYER, "bob")},
                           {"type", "chat"},
                           {"receiver", annPlayer},
                           {"payload", text}})["responseCode"]
                  .asInt(-1),
              0);
  }

  // 3. the next retrieval (a poll, or coming back to the foreground) brings them
  send(Notifications::RETRIEVE_MESSAGES);
  ASSERT_TRUE(runUntil([&] { return !user->retrievingMessages && !user->threads.empty(); }));
  EXPECT_EQ(user->numberOfUnreadMessages, 2);
  const auto menu = root->generalActionBarView();
  EXPECT_EQ(menu->numberOfMessages(), 2) << "the drawer's messages button counts them";

  // 4. the drawer menu's messages entry opens the screen: one conversation with its badge
  input->clickOn(*root->menuButton());
  animate(1);
  ASSERT_TRUE(menu->messagesButton()->stage());
  input->clickOn(*menu->messagesButton());
  const auto screen = frame->messagesContent();
  ASSERT_TRUE(runUntil([&] { return frame->content() == screen; }));
  animate(1);
  EXPECT_EQ(user->numberOfUnreadMessages, 0);
  ASSERT_EQ(screen->threads().size(), 1u);
  EXPECT_EQ(screen->threads()[0]->senderName, "bob");
  EXPECT_EQ(screen->threads()[0]->numUnread, 2);
  drawAndCompare("messages_threads_960x640");

  // 5. a click opens the conversation, newest message first
  input->clickOn(*screen->threadList()->rendererAt(0));
  ASSERT_TRUE(runUntil([&] { return screen->thread() != nullptr && !frame->busyShown(); }));
  animate(1);
  ASSERT_EQ(screen->messageList()->items().size(), 2u);
  const auto newest = std::dynamic_pointer_cast<MessageItemRenderer>(screen->messageList()->rendererAt(0));
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->textLabel()->text(), "I play every evening, <b>any</b> time after six.")
      << "another player's markup is shown as the characters it is";
  EXPECT_FALSE(newest->isOwn());

  // 6. the player types an answer and sends it with Enter
  input->clickOn(*screen->input());
  EXPECT_TRUE(screen->input()->hasFocus());
  input->typeText("Sure, ");
  input->typeText("see you at 7!");
  input->pressKey(SDLK_RETURN);
  ASSERT_TRUE(runUntil([&] { return screen->messageList()->items().size() == 3 && !frame->busyShown(); }));
  animate(1.5);  // the sending notice rises all the way, is read and leaves
  EXPECT_EQ(screen->input()->text(), "");
  const auto mine = std::dynamic_pointer_cast<MessageItemRenderer>(screen->messageList()->rendererAt(0));
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->isOwn());
  EXPECT_EQ(mine->textLabel()->text(), "Sure, see you at 7!");
  drawAndCompare("messages_conversation_960x640");

  // 7. Bob's thread holds the answer, newest first
  const Body threads = post(ServiceConstants::THREADS_SERVICE(), BodyMap{{"uuid", "bob-uuid"},
                                                                         {"accountID", bob},
                                                                         {"lastTimestamp", 0},
                                                                         {"locale", "en_US"},
                                                                         {"version", "2.00"}});
  ASSERT_TRUE(threads["threads"].list() && !threads["threads"].list()->empty());
  const Body messages = post(
      ServiceConstants::THREAD_SERVICE(),
      BodyMap{{"sender", (*threads["threads"].list())[0]["sender"]}, {"receiver", bob}, {"version", "2.00"}});
  ASSERT_TRUE(messages["messages"].list());
  EXPECT_EQ((*messages["messages"].list())[0]["text"].asString(), "Sure, see you at 7!");
}

}  // namespace
}  // namespace tessilon::test
