#pragma once

#include <memory>
#include <string>

#include "platform/backend/MemoryBackend.h"
#include "platform/push/FakePush.h"
#include "platform/runtime/Clock.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/online/BackendServerTime.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/support/FakeGameServer.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/UserFixture.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/SecureTimer.h"

namespace tessilon::test {

/// A facade whose game backend is in memory: `backend` is this device, `rival`
/// another player's client on the same server, `push` a push service the test drives.
class OnlineFixture : public UserFixture {
 protected:
  void SetUp() override {
    UserFixture::SetUp();
    Clocks::set(clock, wall);
    backend = std::make_shared<platform::backend::MemoryBackend>(server);
    rival = std::make_shared<platform::backend::MemoryBackend>(server);
    server->uniquePlayerFields = {"name"};  // as the real server's unique index
    installGameServer(*server);
    GameBackend::install(backend);
    GameBackend::registerKinds(*rival);
    GameBackend::installPush(push);
    SecureTimer::setServices(std::make_shared<BackendServerTime>(), clock);
    TessilonFacade::resetForTests();  // the online proxy takes the installed backend's player
  }
  void TearDown() override {
    UserFixture::TearDown();
    SecureTimer::reset();
    GameBackend::reset();
  }

  static std::shared_ptr<OnlineProxy> online() { return TessilonFacade::onlineProxy(); }
  /// Delivers every backend answer of both clients.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      backend->poll();
      rival->poll();
    }
  }
  void logInBoth() {
    online()->login("id-me");
    rival->login("id-rival", nullptr, nullptr);
    settle();
    ASSERT_TRUE(online()->isLoggedIn());
  }
  [[nodiscard]] std::string myId() const { return online()->player()->id; }
  [[nodiscard]] std::string rivalId() const { return rival->currentPlayer()->id; }

  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>(1000);
  std::shared_ptr<platform::backend::MemoryBackend::Store> server =
      std::make_shared<platform::backend::MemoryBackend::Store>();
  std::shared_ptr<platform::backend::MemoryBackend> backend;
  std::shared_ptr<platform::backend::MemoryBackend> rival;
  std::shared_ptr<platform::push::FakePush> push = std::make_shared<platform::push::FakePush>();
};

}  // namespace tessilon::test
