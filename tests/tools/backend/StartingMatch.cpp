/*
 * Builds an online game for two players in a fixed order: board tiles, then the pool, then the
 * hands, which are taken out of the pool. Nothing is shuffled, so equal inputs deal equal hands.
 */
#include "tools/backend/StartingMatch.h"

#include <cstdint>

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon::testing {

std::shared_ptr<GameVO> startingMatch(const OnlinePlayerVO& first, const OnlinePlayerVO& second, int mode) {
  auto game = std::make_shared<GameVO>();
  game->gameType = GameType::ONLINE;
  game->gameMode = mode;
  // One counter runs on through board and pool, so no two tiles share an id.
  std::int32_t id = 1000;
  for (std::size_t r = 0; r < Constants::BOARD_LAYOUT.size(); ++r)
    for (std::size_t c = 0; c < Constants::BOARD_LAYOUT[r].size(); ++c)
      game->board->addCoin(std::make_shared<CoinVO>(id++, static_cast<int>(r), static_cast<int>(c),
                                                    Constants::BOARD_LAYOUT[r][c].number,
                                                    Constants::BOARD_LAYOUT[r][c].type));
  for (const auto& entry : Constants::COIN_STORE)
    for (int i = 0; i < entry.quantity; ++i)
      game->addCoin(std::make_shared<CoinVO>(id++, 0, 0, entry.number, CoinType::TYPE_BANK_NUMBER));
  for (const auto* seat : {&first, &second}) {
    auto player = std::make_shared<PlayerVO>();
    player->id = seat->id;
    player->name = seat->name;
    player->ranking = seat->ranking;
    player->availableChanges = 3;
    // The index moves only past tiles that stay. With 4, 18, 9 in the pool, 4 is taken at index 0,
    // 18 is then skipped there, and 9 is taken at index 1.
    for (std::size_t i = 0; i < game->coins.size() && player->coins.size() < 5;) {
      if (game->coins[i]->number < 16) {
        auto tile = game->removeCoinAt(i);
        tile->type = CoinType::TYPE_PLAYER_NUMBER;
        player->addCoin(tile);
      } else {
        ++i;
      }
    }
    game->addPlayer(player);
  }
  // The index and the token must name the same player, here the second.
  game->currentPlayerIndex = 1;
  game->players[1]->hasPlayToken = true;
  return game;
}

}  // namespace tessilon::testing
