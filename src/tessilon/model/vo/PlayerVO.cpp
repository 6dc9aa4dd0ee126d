/*
 * Manages a player's hand and point history and stores the player as AMF3. Points are kept as a
 * double, while the history holds whole numbers made by toInt32, so an entry can differ from the
 * total it came from.
 */
#include "tessilon/model/vo/PlayerVO.h"

#include <cmath>

#include "platform/amf3/Fields.h"

namespace tessilon {

void PlayerVO::removeCoin(const CoinVO& coin) {
  for (std::size_t i = 0; i < coins.size(); ++i) {
    // Tiles are matched by id, not by object, so an equal copy will do. The last tile moves into
    // the gap, and the hand's order may change.
    if (coins[i]->id == coin.id) {
      coins[i] = coins.back();
      coins.pop_back();
      return;
    }
  }
}

void PlayerVO::addHistoryEntry(double points) { pointHistory.push_back(toInt32(points)); }

std::int32_t PlayerVO::toInt32(double value) {
  // Must come first: the remainder of an infinity is not a number, and casting that to an integer
  // is undefined.
  if (!std::isfinite(value)) return 0;
  const double cut = std::trunc(value);
  const double wrapped = std::fmod(cut, 4294967296.0);  // exact for doubles
  auto bits =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
  // Values from 2^31 up turn negative: 3000000000 gives -1294967296. For -1.5 the cut is -1,
  // adding 2^32 gives 4294967295, and that reads back as -1.
  return static_cast<std::int32_t>(bits);
}

void PlayerVO::describe(platform::amf3::Fields& f) {
  f("id", id)("name", name)("points", points)("hasPlayToken", hasPlayToken)(
      "isAllowedToChange", isAllowedToChange)("isAllowedToUndo", isAllowedToUndo)(
      "isAllowedToRequestHint", isAllowedToRequestHint)("isReadyToFold", isReadyToFold)(
      "hasInteracted", hasInteracted)("hasFolded", hasFolded)("didFinishLastRound", didFinishLastRound)(
      "status", status)("hintsUsedInRound", hintsUsedInRound)("pointsMultiplier", pointsMultiplier)(
      "availableChanges", availableChanges)("isControlledByAI", isControlledByAI)(
      "isControlledLocally", isControlledLocally)("coins", coins)("pointHistory", pointHistory)("ranking",
                                                                                                ranking);
}

}  // namespace tessilon
