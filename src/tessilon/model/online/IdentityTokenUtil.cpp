#include "tessilon/model/online/IdentityTokenUtil.h"

#include <memory>
#include <vector>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/util/Clocks.h"

namespace tessilon {

namespace {

struct Kept {
  std::string token;
  std::string player;  // whom it was made for
  std::string name;
  std::int64_t fetchedMs = 0;
  // a fetch under way and those waiting for it; a new generation drops an old answer
  std::shared_ptr<std::vector<IdentityTokenUtil::Then>> waiting;
  unsigned generation = 0;
};

constinit platform::runtime::ServiceSlot<Kept> keptToken("the identity token");

Kept& kept() { return keptToken.get(); }

}  // namespace

void IdentityTokenUtil::withToken(Then then) {
  const auto online = TessilonFacade::onlineProxy();
  const auto& player = online->player();
  // only a player logged into the backend has a proof to get
  if (!online->isLoggedIn() || !player || player->id.empty()) {
    then("");
    return;
  }
  Kept& state = kept();
  const std::int64_t now = Clocks::wall().epochMs();
  const bool fresh = !state.token.empty() && state.player == player->id && state.name == player->name &&
                     now - state.fetchedMs >= 0 && now - state.fetchedMs < REFRESH_AFTER_MS;
  if (fresh) {
    then(state.token);
    return;
  }
  if (state.waiting) {
    state.waiting->push_back(std::move(then));
    return;
  }
  state.waiting = std::make_shared<std::vector<Then>>();
  state.waiting->push_back(std::move(then));
  const unsigned generation = ++state.generation;
  const std::string id = player->id;
  const std::string name = player->name;
  const auto finish = [generation, id, name](const std::string& token) {
    Kept* held = keptToken.find();  // none: the lifetime that asked is over
    if (!held || held->generation != generation || !held->waiting) return;
    Kept& now = *held;
    const auto waiting = std::move(now.waiting);
    now.waiting.reset();
    if (!token.empty()) now = Kept{token, id, name, Clocks::wall().epochMs(), nullptr, generation};
    for (const Then& each : *waiting) each(token);
  };
  GameBackend::backend().identityToken(finish,
                                       [finish](const platform::backend::BackendError&) { finish(""); });
}

platform::runtime::ServiceScope IdentityTokenUtil::make() { return keptToken.open(); }

void IdentityTokenUtil::forget() {
  Kept* held = keptToken.find();
  if (!held) return;  // the backend changes before the token is made or after it went
  Kept& state = *held;
  const auto waiting = std::move(state.waiting);
  const unsigned next = state.generation + 1;  // an answer still out is dropped
  state = Kept{};
  state.generation = next;
  if (waiting) {
    for (const Then& each : *waiting) each("");
  }
}

}  // namespace tessilon
