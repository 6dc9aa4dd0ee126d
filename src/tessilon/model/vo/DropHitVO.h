#pragma once

#include <cstdint>
#include <memory>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/CoinVO.h"

namespace tessilon {

/// One neighbour pair that matches a drop. Made by the drop rules and never changed;
/// the fields are the board's own records.
class DropHitVO : public platform::mvc::Record {
 public:
  DropHitVO(CoinPtr firstNeighbor, CoinPtr secondNeighbor, CoinPtr targetCoin, CoinPtr sourceCoin,
            std::int32_t usedArithmetic, std::int32_t usedGameMode)
      : firstNeighbor(std::move(firstNeighbor)),
        secondNeighbor(std::move(secondNeighbor)),
        targetCoin(std::move(targetCoin)),
        sourceCoin(std::move(sourceCoin)),
        usedArithmetic(usedArithmetic),
        usedGameMode(usedGameMode) {}

  const CoinPtr firstNeighbor;
  const CoinPtr secondNeighbor;
  const CoinPtr targetCoin;           ///< the field dropped on
  const CoinPtr sourceCoin;           ///< the dropped tile
  const std::int32_t usedArithmetic;  ///< 7 sum, 8 difference, 9 product, 10 quotient
  const std::int32_t usedGameMode;    ///< the mode the pair was found under
};

using DropHitPtr = std::shared_ptr<DropHitVO>;

}  // namespace tessilon
