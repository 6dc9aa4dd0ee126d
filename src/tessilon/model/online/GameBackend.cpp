#include "tessilon/model/online/GameBackend.h"

#include "platform/backend/MemoryBackend.h"
#include "platform/push/UnsupportedPush.h"
#include "tessilon/model/online/IdentityTokenUtil.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

namespace {

struct Installed {
  std::shared_ptr<platform::backend::IBackend> backend;
  std::shared_ptr<platform::push::IPushService> push;
};

constinit platform::runtime::ServiceSlot<Installed> installedBackend("the game backend");

Installed& installed() { return installedBackend.get(); }

}  // namespace

void GameBackend::registerKinds(platform::backend::IBackend& backend) {
  backend.setPlayerFactory([] { return std::make_shared<OnlinePlayerVO>(); });
  backend.registerKind(OnlineChallengeVO::KIND, [] { return std::make_shared<OnlineChallengeVO>(); });
  backend.registerKind(OnlineGameVO::KIND, [] { return std::make_shared<OnlineGameVO>(); });
}

std::shared_ptr<platform::backend::IBackend> GameBackend::shared() {
  // A reference into the slot, so the backend that install() stores below is seen by the return.
  auto& state = installed();
  if (!state.backend) {
    auto offline = std::make_shared<platform::backend::MemoryBackend>();
    offline->store().reachable = false;
    install(offline);
  }
  return state.backend;
}

platform::backend::IBackend& GameBackend::backend() { return *shared(); }

void GameBackend::install(std::shared_ptr<platform::backend::IBackend> backend) {
  // A null backend is accepted and leaves the slot empty; the next shared() then makes the offline
  // one.
  if (backend) registerKinds(*backend);
  installed().backend = std::move(backend);
  // Runs after the swap: it answers waiting callers with an empty token, and one that asks again
  // at once reaches the new backend.
  IdentityTokenUtil::forget();
}

platform::push::IPushService& GameBackend::push() {
  auto& state = installed();
  if (!state.push) state.push = std::make_shared<platform::push::UnsupportedPush>(nullptr);
  return *state.push;
}

void GameBackend::installPush(std::shared_ptr<platform::push::IPushService> push) {
  installed().push = std::move(push);
}

platform::runtime::ServiceScope GameBackend::make() { return installedBackend.open(); }

void GameBackend::reset() {
  installed().backend.reset();
  installed().push.reset();
  IdentityTokenUtil::forget();
}

}  // namespace tessilon
