/*
 * Moves random tiles from the pool into the current hand, collecting them first so that the hand
 * receives them in a single call.
 */
#include "tessilon/controller/commands/ProvideCoinsCommand.h"

#include <optional>
#include <vector>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/CoinType.h"

namespace tessilon {

void ProvideCoinsCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  const platform::mvc::Body& body = notification.body();
  const int quantity = body["quantity"].asInt();
  const int maxValue = body["maxValue"].asInt();
  // Zero or less means no limit, so it becomes an empty optional and not a bound that no tile
  // could meet.
  const std::optional<std::int32_t> bound =
      maxValue > 0 ? std::optional<std::int32_t>(maxValue) : std::nullopt;

  std::vector<CoinPtr> drawn;
  // Stops at whichever runs out first: a request for 3 with 2 tiles in the pool draws 2.
  while (game->numCoins() > 0 && static_cast<int>(drawn.size()) < quantity) {
    CoinPtr coin = game->getRandomCoin(bound);
    // A null tile can come while the pool still holds some, for instance when none fits the bound.
    // Neither loop condition would change then, so without this the loop would not end.
    if (!coin) break;
    coin->type = CoinType::TYPE_PLAYER_NUMBER;
    drawn.push_back(std::move(coin));
  }
  player->addCoins(drawn);
}

}  // namespace tessilon
