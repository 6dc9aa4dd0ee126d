/*
 * Sends up to two independent backend requests, one for a page of ranked players and one for the
 * number of players rated higher, and joins their answers in a shared Pending. The callbacks hold
 * Pending rather than the task, so the order of the answers does not matter and the task need not
 * outlive execute.
 */
#include "tessilon/controller/lobby/LoadRankingsTask.h"

#include <string>

#include "platform/backend/Entity.h"
#include "tessilon/interfaces/IResponder.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::IBackend;
using platform::backend::PlayerEntity;
using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

namespace {

// A player is ranked from the first online match on (and has a nickname by then).
constexpr const char* RANKED = "gamesPlayed > ?";
// Strictly higher, so that players with the same rating do not push each other down.
constexpr const char* RANKED_AND_HIGHER = "gamesPlayed > ? AND ranking > ?";

/// The two answers of one task, joined: the result goes out once both are in, a
/// failure at once and only once.
struct Pending {
  std::shared_ptr<IResponder> responder;
  std::optional<BodyList> players;
  std::optional<std::int64_t> higher;
  bool wantsPlace = false;
  bool done = false;
  int skip = 0;

  // Called after each answer; returns without effect until the needed parts are in. Setting done
  // first keeps the moved-out list from being sent again.
  void finish() {
    if (done || !players || (wantsPlace && !higher)) return;
    done = true;
    BodyMap page{{"players", Body(std::move(*players))}, {"skip", Body(skip)}};
    // With 4 players rated higher the place is 5; with none it is 1.
    if (wantsPlace) page["place"] = Body(static_cast<int>(*higher + 1));
    if (responder) responder->result(Body(std::move(page)));
  }
  void fail(const BackendError& error) {
    if (done) return;
    done = true;
    if (responder) responder->fault(Body(error.message));
  }
};

}  // namespace

void LoadRankingsTask::execute() {
  auto pending = std::make_shared<Pending>();
  pending->responder = _responder;
  // Set before the first request, so a page that arrives early waits for the count.
  pending->wantsPlace = _ownRanking.has_value();
  pending->skip = _skip;
  auto& backend = GameBackend::backend();
  IBackend::Page page;
  // The minus sorts by falling rating; the name settles ties, which keeps the pages in a steady
  // order.
  page.order = {"-ranking", "name"};
  page.skip = _skip;
  page.limit = _limit;
  backend.queryPage(
      PlayerEntity::KIND, RANKED, {0}, page,
      [pending](const std::vector<EntityPtr>& records) {
        BodyList players;
        for (const auto& record : records)
          if (auto player = std::dynamic_pointer_cast<OnlinePlayerVO>(record)) players.emplace_back(player);
        pending->players = std::move(players);
        pending->finish();
      },
      [pending](const BackendError& error) { pending->fail(error); });
  if (!_ownRanking) return;
  backend.count(
      PlayerEntity::KIND, RANKED_AND_HIGHER, {0, *_ownRanking},
      [pending](std::int64_t higher) {
        pending->higher = higher;
        pending->finish();
      },
      [pending](const BackendError& error) { pending->fail(error); });
}

}  // namespace tessilon
