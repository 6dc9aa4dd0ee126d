/*
 * Turns changes in my player's coins into calls on the rack view, and turns a touch on the rack
 * into the start of a drag. Notifications carry the hand in one direction: added and removed coins
 * are applied piecemeal, while a change of my player rebuilds the rack. In the other direction
 * onTouch records coin, position and offset in tessilonProxy and then announces the drag, so
 * whoever handles it reads the details from there.
 */
#include "tessilon/view/mediators/StoreMediator.h"

#include "platform/display/TouchEvent.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"

namespace tessilon {

using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::mvc::Body;

namespace {

// A body without a list gives an empty vector, and entries that are not a CoinVO are skipped, so
// the rack is never handed a null from a failed conversion.
std::vector<CoinPtr> coinsOf(const Body& body) {
  std::vector<CoinPtr> coins;
  if (const auto list = body.list()) {
    for (const auto& item : *list) {
      if (auto coin = item.as<CoinVO>()) coins.push_back(coin);
    }
  }
  return coins;
}

}  // namespace

StoreMediator::StoreMediator(std::shared_ptr<IStore> store) : BaseMediator(NAME), _store(std::move(store)) {}

void StoreMediator::onRegister() {
  BaseMediator::onRegister();
  _touchListener = _store->addEventListener(TouchEvent::TOUCH, [this](auto& event) { onTouch(event); });
}

void StoreMediator::onRemove() {
  _store->removeEventListener(_touchListener);
  BaseMediator::onRemove();
}

void StoreMediator::initializeNotifications() {
  addNotificationHandler(
      PlayerNotifications::COINS_ADDED,
      [this](const Body& body) {
        _store->addCoins(coinsOf(body));
        const auto current = playerProxy->currentPlayer();
        // New coins are marked only outside the tutorial and once the current player has points.
        // With 0 points, or with no current player, they arrive unmarked.
        const bool mark = !userProxy->tutorialActive() && current && current->points > 0;
        _store->updateDisplay(true, mark);
      },
      true);
  addNotificationHandler(
      PlayerNotifications::COINS_REMOVED,
      [this](const Body& body) {
        _store->removeCoins(coinsOf(body));
        _store->updateDisplay(true, false);
      },
      true);
  addNotificationHandler(PlayerNotifications::MY_PLAYER_CHANGED, [this] {
    // The coins shown so far belong to the former player, so they go before the new hand is added.
    // Without a my player the rack stays empty.
    _store->clear();
    if (const auto me = playerProxy->myPlayer()) _store->addCoins(me->coins);
    _store->updateDisplay(false, false);
    updateAlpha();
  });
  addNotificationHandler(GameNotifications::CURRENT_PLAYER_CHANGED, [this] { updateAlpha(); });
  addNotificationHandler(EffectNotifications::SHOW_STORE_COINS, [this] { _store->setCoinsVisible(true); });
  addNotificationHandler(EffectNotifications::HIDE_STORE_COINS, [this] { _store->setCoinsVisible(false); });
}

void StoreMediator::updateAlpha() {
  // A single player match keeps the rack opaque whoever is current; in other types it drops to 0.5
  // while my player is not playing.
  const bool full = gameProxy->gameType() == GameType::SINGLE_PLAYER || playerProxy->isMePlaying();
  _store->setAlpha(full ? 1.0 : 0.5);
}

void StoreMediator::onTouch(platform::display::Event& event) {
  auto* touchEvent = dynamic_cast<TouchEvent*>(&event);
  if (!touchEvent || touchEvent->touches().empty()) return;
  const auto& touch = touchEvent->touches().front();
  // Only the beginning of the first touch can start a drag; its later phases end here.
  if (touch.phase != TouchPhase::Began) return;
  const auto target = touch.target.lock();
  const auto tile = _store->coinOf(target.get());
  if (!tile || !tile->data()) return;
  const auto& coin = tile->data();

  const auto allowed = tessilonProxy->allowedTutorialNumber;
  // An allowed number of -1 lifts the restriction. With 7 allowed, touching a 5 sends the tutorial
  // hint and stops, and this happens before the token is looked at.
  if (userProxy->tutorialActive() && allowed != -1 && coin->number != allowed) {
    sendNotification(TutorialNotifications::USER_DRAGS_INVALID_NUMBER);
    return;
  }
  const auto me = playerProxy->myPlayer();
  if (!me || !me->hasPlayToken) return;
  // The three drag fields must be filled before DRAG_START goes out, because the notification has
  // no body. The offset is the middle of the tile: one of 60 by 80 gives 30, 40.
  tessilonProxy->currentDragCoin = coin;
  tessilonProxy->currentDragPosition = touch.global;
  tessilonProxy->currentDragOffset = platform::display::Point{tile->width() / 2, tile->height() / 2};
  sendNotification(CoinNotifications::DRAG_START);
  _store->removeMarks();
}

}  // namespace tessilon
