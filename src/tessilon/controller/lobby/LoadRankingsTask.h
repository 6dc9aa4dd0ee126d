#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "tessilon/interfaces/ITask.h"

namespace tessilon {

/// One page of the online rankings from the game backend: players who have played an
/// online match, the best rating first (equal ratings by nickname), `limit` of them
/// from `skip` on; and, given the player's own rating, the player's place: one more
/// than the number of ranked players rated higher, so equal ratings share a place.
///
/// `result` gets {players: list of OnlinePlayerVO, skip: int, place: int (only when
/// asked)}; `fault` gets the backend's failure text, once, whichever part failed.
class LoadRankingsTask : public ITask {
 public:
  static constexpr int PAGE_SIZE = 20;

  LoadRankingsTask(int skip, int limit = PAGE_SIZE, std::optional<std::int32_t> ownRanking = std::nullopt)
      : _skip(skip), _limit(limit), _ownRanking(ownRanking) {}

  void setResponder(std::shared_ptr<IResponder> responder) override { _responder = std::move(responder); }
  void execute() override;

 private:
  int _skip, _limit;
  std::optional<std::int32_t> _ownRanking;
  std::shared_ptr<IResponder> _responder;
};

}  // namespace tessilon
