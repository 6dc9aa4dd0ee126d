/*
 * Finds board fields by position and stores them.
 */
#include "tessilon/model/vo/BoardVO.h"

#include "platform/amf3/Fields.h"

namespace tessilon {

CoinPtr BoardVO::getCoinAt(int row, int column) const {
  const auto index = indexOf(row, column);
  // A board of only 9 coins gives null for (2, 0), index 9.
  if (!index || *index >= coins.size()) return nullptr;
  return coins[*index];
}

void BoardVO::describe(platform::amf3::Fields& f) { f("coins", coins); }

}  // namespace tessilon
