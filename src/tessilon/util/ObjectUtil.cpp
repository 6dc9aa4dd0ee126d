/*
 * Copies tiles and boards so that the copies can change without touching the originals; the board
 * copy goes through the list copy, which copies tile by tile.
 */
#include "tessilon/util/ObjectUtil.h"

#include "tessilon/util/Factory.h"

namespace tessilon {

CoinPtr ObjectUtil::copyCoin(const CoinVO& coin) { return std::make_shared<CoinVO>(coin); }

// Fields are listed by hand, so a field added to CoinVO is not copied until it is added here.
CoinPtr ObjectUtil::deepCopyCoin(const CoinVO& coin) {
  auto copy = Factory::getCoinVO();
  copy->id = coin.id;
  copy->column = coin.column;
  copy->row = coin.row;
  copy->number = coin.number;
  copy->type = coin.type;
  copy->dropEnabled = coin.dropEnabled;
  return copy;
}

std::vector<CoinPtr> ObjectUtil::deepCopyCoins(const std::vector<CoinPtr>& coins,
                                               std::vector<CoinPtr>* into) {
  std::vector<CoinPtr> copies(coins.size());
  // Empty places stay null, so indices match the source.
  for (std::size_t i = 0; i < coins.size(); ++i) copies[i] = coins[i] ? deepCopyCoin(*coins[i]) : nullptr;
  if (into) {
    *into = copies;
  }
  return copies;
}

BoardPtr ObjectUtil::deepCopyBoard(const BoardVO& board, BoardPtr into) {
  if (!into) into = std::make_shared<BoardVO>();
  into->coins = deepCopyCoins(board.coins);
  return into;
}

}  // namespace tessilon
