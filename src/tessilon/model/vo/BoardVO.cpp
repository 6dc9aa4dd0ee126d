#include "tessilon/model/vo/BoardVO.h"

namespace tessilon {

CoinPtr BoardVO::getCoinAt(int row, int column) const {
  const auto index = indexOf(row, column);
  if (!index || *index >= coins.size()) return nullptr;
  return coins[*index];
}

}  // namespace tessilon
