#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/MemoryBackend.h"
#include "platform/push/FakePush.h"
#include "tessilon/model/online/BackendServerTime.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/support/FakeGameServer.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/view/online/OnlineMediator.h"
#include "tessilon/view/online/OnlinePopupContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

namespace tessilon::test {

/// The game screen with the pop-up frame over an in-memory game backend: `backend` is
/// this device, `rival` another player's client on the same server.
class LobbyFixture : public PopUpFixture {
 protected:
  void SetUp() override {
    backend = std::make_shared<platform::backend::MemoryBackend>(server);
    rival = std::make_shared<platform::backend::MemoryBackend>(server);
    installGameServer(*server);
    GameBackend::install(backend);
    GameBackend::registerKinds(*rival);
    GameBackend::installPush(push);
    PopUpFixture::SetUp();
    SecureTimer::setServices(std::make_shared<BackendServerTime>(),
                             std::make_shared<platform::runtime::ManualClock>(0));
    lobbyTrace = NotificationTrace::listen(
        {"ONLINE_REGISTER_DEVICE", "ONLINE_CREATE_CHALLENGE", "ONLINE_CREATE_GAME", "ONLINE_CANCEL_CHALLENGE",
         "ONLINE_LOAD_GAME", "ONLINE_DELETE_GAME", "END_GAME", "EFFECT_SHOW_NOTIFICATION",
         "ONLINE_SEND_ADDED_AS_FRIEND_MESSAGE", "REWARD_ACTIVATE_ONLINE_GAME", "DISPLAY_LOGIN_DIALOG",
         "SHOW_ERROR_MESSAGE_EFFECT", "ONLINE_GAME_SLOT_ACTIVATED", "ONLINE_REFRESH_GAME"});
  }
  void TearDown() override {
    auto& facade = TessilonFacade::instance();
    if (facade.hasMediator(OnlineMediator::NAME)) facade.removeMediator(OnlineMediator::NAME);
    PopUpFixture::TearDown();
    SecureTimer::reset();
    GameBackend::reset();
  }

  static std::shared_ptr<OnlineProxy> online() { return TessilonFacade::onlineProxy(); }
  [[nodiscard]] std::shared_ptr<OnlinePopupContent> lobby() const { return frame->onlineContent(); }
  [[nodiscard]] std::shared_ptr<OnlineMediator> lobbyMediator() const {
    return popUpMediator->lobbyMediator();
  }

  /// Delivers every backend answer of both clients.
  void settle() {
    for (int i = 0; i < 6; ++i) {
      backend->poll();
      rival->poll();
    }
  }
  /// The account is logged in to the web services (the backend key is its id).
  void logInAccount(const std::string& accountId = "id-me") {
    auto account = user->account();
    account->setUser("me@example.org", "secret");
    account->accountID = accountId;
  }
  /// The rival's client logs in and takes a nickname.
  OnlinePlayerPtr rivalWithName(const std::string& name, const std::string& realName = "rival@example.org") {
    rival->login("id-rival", nullptr, nullptr);
    settle();
    auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(rival->currentPlayer());
    EXPECT_TRUE(player);
    player->name = name;
    player->setRealName(realName);
    rival->save(player, nullptr, nullptr);
    settle();
    return player;
  }
  /// Another player on the server, with a nickname, a rating and games won of played
  /// (ranked once played).
  OnlinePlayerPtr rankedPlayer(const std::string& name, std::int32_t ranking, std::int32_t won = 0,
                               std::int32_t played = 1) {
    auto client = std::make_shared<platform::backend::MemoryBackend>(server);
    GameBackend::registerKinds(*client);
    client->login("id-" + name, nullptr, nullptr);
    client->poll();
    auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(client->currentPlayer());
    EXPECT_TRUE(player);
    if (!player) return nullptr;
    player->name = name;
    client->save(player, nullptr, nullptr);
    client->poll();
    rateAsServer(player, ranking, won, played);
    return player;
  }
  /// Books a rating and games won of played on the server, as its results do (a
  /// client never writes them), and into the given copy of the player.
  void rateAsServer(const OnlinePlayerPtr& player, std::int32_t ranking, std::int32_t won,
                    std::int32_t played) {
    ASSERT_TRUE(player);
    auto& fields = server->records[platform::backend::PlayerEntity::KIND][player->id].fields;
    fields["ranking"] = ranking;
    fields["gamesWon"] = won;
    fields["gamesPlayed"] = played;
    player->ranking = ranking;
    player->gamesWon = won;
    player->gamesPlayed = played;
  }
  /// Opens the lobby and lets its slides and the backend settle.
  void openLobby() {
    send("ACTION_DISPLAY_ONLINE_LOBBY");
    settleAll();
  }
  void settleAll() {
    for (int i = 0; i < 3; ++i) {
      settle();
      animate(0.6);
    }
  }
  /// Dispatches a view event from a screen, as its control would.
  void dispatch(platform::display::DisplayObject& from, const std::string& event,
                platform::mvc::Body data = {}) {
    from.dispatchEventWith(event, true, std::move(data));
  }
  [[nodiscard]] std::vector<std::string> errorTexts() const {
    std::vector<std::string> texts;
    for (const auto& e : lobbyTrace->entries)
      if (e.name == "SHOW_ERROR_MESSAGE_EFFECT") texts.push_back(e.body["message"].asString());
    return texts;
  }
  [[nodiscard]] const NotificationTrace::Entry* lastLobbyEntry(const std::string& name) const {
    const NotificationTrace::Entry* found = nullptr;
    for (const auto& e : lobbyTrace->entries)
      if (e.name == name) found = &e;
    return found;
  }

  std::shared_ptr<platform::backend::MemoryBackend::Store> server =
      std::make_shared<platform::backend::MemoryBackend::Store>();
  std::shared_ptr<platform::backend::MemoryBackend> backend;
  std::shared_ptr<platform::backend::MemoryBackend> rival;
  std::shared_ptr<platform::push::FakePush> push = std::make_shared<platform::push::FakePush>();
  std::shared_ptr<NotificationTrace> lobbyTrace;
};

}  // namespace tessilon::test
