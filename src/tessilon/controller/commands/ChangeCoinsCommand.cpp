/*
 * Swaps tiles of the current player's hand for new ones. It checks the right to change, matches
 * the requested tiles to the hand, removes them, has PROVIDE_COINS draw as many, returns the old
 * tiles to the pool and only then charges the change.
 */
#include "tessilon/controller/commands/ChangeCoinsCommand.h"

#include <algorithm>
#include <vector>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/constants/notifications/Notifications.h"

namespace tessilon {

bool ChangeCoinsCommand::isAuthorized() {
  auto player = TessilonFacade::playerProxy();
  return player->hasToken() && player->isAllowedToChange() && player->availableChanges() > 0;
}

void ChangeCoinsCommand::applyCosts() {
  auto player = TessilonFacade::playerProxy();
  player->setAvailableChanges(player->availableChanges() - 1);
}

void ChangeCoinsCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  if (!game->vo() || !player->currentPlayer()) return;
  if (!isAuthorized()) return;

  // The hand's own tiles, found by id: a sender may pass copies. A tile that is
  // not in the hand is not given up, so the pool never gains a tile from nowhere.
  std::vector<CoinPtr> givenUp;
  if (auto list = notification.body().list()) {
    const auto& hand = player->currentPlayer()->coins;
    for (const auto& entry : *list) {
      const CoinPtr coin = entry.as<CoinVO>();
      if (!coin) continue;
      for (const auto& own : hand) {
        // The search in givenUp stops one hand tile from being taken twice: if the list names id 7
        // twice and the hand holds one such tile, it counts once.
        if (own && own->id == coin->id && std::find(givenUp.begin(), givenUp.end(), own) == givenUp.end()) {
          givenUp.push_back(own);
          break;
        }
      }
    }
  }

  // With token and change right withdrawn, isAuthorized fails until the exchange is finished.
  player->setHasInteracted(false);
  player->setHasToken(false);
  player->setIsAllowedToChange(false);
  player->removeCoins(givenUp);
  player->setStatus(PlayerStatus::CHANGED);
  // The hand is already reduced here: giving up 2 of 5 tiles leaves 3 and asks for 2.
  sendNotification(Notifications::PROVIDE_COINS,
                   platform::mvc::BodyMap{{"quantity", static_cast<int>(givenUp.size())}});
  for (const auto& coin : givenUp) {
    coin->type = CoinType::TYPE_BANK_NUMBER;
    game->addCoin(coin);
  }
  applyCosts();
  player->setHasToken(true);
  // Judged after the costs: a player who had one change left now has 0 and loses the right, even
  // with a full hand.
  player->setIsAllowedToChange(player->numCoins() == Constants::PLAYER_MAX_COINS &&
                               player->availableChanges() > 0);
}

}  // namespace tessilon
