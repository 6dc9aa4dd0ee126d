#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Entity.h"
#include "platform/mvc/Body.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon {

/// One online match on the game backend, the whole match packed with short keys
/// between turns. Only the owner writes it: the player to move while it runs, the
/// player who has yet to book the result once it is over.
///
/// Packed tile: {id, r row, c column, n number, t type, d dropEnabled, m marked}.
/// Packed player: {id, n name, r ranking, p points, s status, hpt hasPlayToken,
/// iatc, iatu, iatrh (change, undo, hint rights), irtf isReadyToFold, hi
/// hasInteracted, hf hasFolded, dflr didFinishLastRound, huir hintsUsedInRound, pm
/// pointsMultiplier, ac availableChanges, c hand, ph pointHistory}. Not packed:
/// computer control, the deck, numberSet, controllers, undo moves, time attack.
class OnlineGameVO : public platform::backend::Entity {
 public:
  static constexpr const char* KIND = "OnlineGameVO";

  static constexpr std::int32_t STATUS_RUNNING = 0;
  static constexpr std::int32_t STATUS_ABORTED = 1;
  static constexpr std::int32_t STATUS_TIMEOUT = 2;
  static constexpr std::int32_t STATUS_ENDED = 3;

  using Packed = platform::mvc::BodyMap;

  /// Writes a match into the record; status, owner and remaining time stay.
  void fromValueObject(const GameVO& game);
  /// A new online match (type 8) unpacked from the record, tile ids kept.
  [[nodiscard]] GamePtr toValueObject() const;

  [[nodiscard]] static Packed packCoin(const CoinVO& coin);
  [[nodiscard]] static CoinPtr unpackCoin(const Packed& packed);
  [[nodiscard]] static Packed packPlayer(const PlayerVO& player);
  [[nodiscard]] static PlayerPtr unpackPlayer(const Packed& packed);

  // stored form; remainingTime stays on this device
  [[nodiscard]] std::string kind() const override { return KIND; }
  void writeFields(platform::backend::Json& out) const override;
  void readFields(const platform::backend::Json& in) override;

  std::int32_t status = STATUS_RUNNING;
  std::int32_t gameMode = 0;
  std::int32_t state = GameVO::STATE_INITIAL;
  std::string playerQuery;  ///< player1Id-player2Id
  std::string player1Id;    ///< the challenger
  std::string player2Id;    ///< the challenged player
  std::int32_t playerIdx = 0;
  std::vector<Packed> players;  ///< packed, in turn order
  std::vector<Packed> coins;    ///< packed undrawn pool, in pool order
  std::vector<Packed> board;    ///< packed fields, in board order
  double remainingTime = 0;     ///< ms left for the move
};

using OnlineGamePtr = std::shared_ptr<OnlineGameVO>;

}  // namespace tessilon
