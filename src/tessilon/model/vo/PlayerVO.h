#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/vo/CoinVO.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// One player of a match. Shared: the player proxy, the match and a computer
/// controller hold the same object.
class PlayerVO : public platform::mvc::Record {
 public:
  /// Local ids are the decimal text of a whole number 0 to this.
  static constexpr std::int32_t LOCAL_ID_RANGE = 16777215;

  [[nodiscard]] bool isLocalHuman() const { return !isControlledByAI && isControlledLocally; }

  void addCoin(CoinPtr coin) { coins.push_back(std::move(coin)); }
  /// Removes the first hand tile with the tile's id; the last tile takes its place.
  /// A tile that is not in the hand changes nothing.
  void removeCoin(const CoinVO& coin);
  /// Appends the points cut to a 32-bit integer.
  void addHistoryEntry(double points);
  void describe(platform::amf3::Fields& fields);

  /// The 32-bit integer a number converts to when cut: the fraction dropped, wrapped
  /// modulo 2^32; not-a-number and infinities give 0.
  [[nodiscard]] static std::int32_t toInt32(double value);

  std::string id;  ///< local: decimal text of a random number; online: the backend id
  std::string name;
  double points = 0;  ///< not rounded
  bool hasPlayToken = false;
  bool isAllowedToChange = false;
  bool isAllowedToUndo = false;
  bool isAllowedToRequestHint = false;
  bool isReadyToFold = false;
  bool hasInteracted = false;
  bool hasFolded = false;
  bool didFinishLastRound = false;
  std::int32_t status = PlayerStatus::NONE;
  std::int32_t hintsUsedInRound = 0;
  double pointsMultiplier = 1;  ///< chain multiplier of the next drop
  std::int32_t availableChanges = 3;
  bool isControlledByAI = false;
  bool isControlledLocally = true;
  std::vector<CoinPtr> coins;              ///< the hand, at most five tiles
  std::vector<std::int32_t> pointHistory;  ///< points after each pass and fold
  std::int32_t ranking = 0;                ///< online rating; 0 in local matches
};

using PlayerPtr = std::shared_ptr<PlayerVO>;

}  // namespace tessilon
