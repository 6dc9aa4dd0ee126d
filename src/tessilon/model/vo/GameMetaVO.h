#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/constants/Constants.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// The settings of a match to create; also kept as the user's last created match.
class GameMetaVO : public platform::mvc::Record {
 public:
  using CoinStore = std::vector<Constants::StoreEntry>;
  using BoardLayout = std::vector<std::vector<Constants::LayoutField>>;

  explicit GameMetaVO(std::int32_t gameType = 0, std::int32_t gameMode = 0, std::int32_t coinDeckType = 0);

  [[nodiscard]] std::int32_t gameType() const { return _gameType; }
  /// Also sets quantity: 1 for single player and time attack, 2 for every other type.
  void setGameType(std::int32_t gameType);

  void describe(platform::amf3::Fields& fields);

  double quantity = 1;  ///< players to create
  std::int32_t gameMode = 0;
  std::int32_t coinDeckType = 0;
  CoinStore coinStore = Constants::COIN_STORE;        ///< how many tiles of each number the pool gets
  BoardLayout boardLayout = Constants::BOARD_LAYOUT;  ///< the board to build, row by row

 private:
  std::int32_t _gameType = 0;
};

using GameMetaPtr = std::shared_ptr<GameMetaVO>;

}  // namespace tessilon
