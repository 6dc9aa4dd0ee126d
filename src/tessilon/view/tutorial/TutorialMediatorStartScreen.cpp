/*
 * Opens the tutorial with a fresh single-player match, a prepared hand and a welcome over the
 * locked screen. Two ways lead on: a touch ending on the speech bubble completes the step, and the
 * login button leaves the tutorial for the new-game dialog. Both drop the two listeners first, and
 * deactivate() drops any that are left.
 */
#include "tessilon/view/tutorial/TutorialMediatorStartScreen.h"

#include <vector>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

void TutorialMediatorStartScreen::activate() {
  // The match is created first, since the hand replaced below is that of its current player.
  sendNotification(Notifications::CREATE_NEW_GAME, platform::mvc::Body(std::make_shared<GameMetaVO>(
                                                       GameType::SINGLE_PLAYER, GameMode::CLASSIC)));
  // the dealt hand gives way to the prepared one; its tiles do not go back to the pool
  if (const auto& me = playerProxy->currentPlayer()) {
    // Hands over a copy, so the list of tiles to remove stays whole while the player's own list
    // shrinks.
    playerProxy->removeCoins(std::vector<CoinPtr>(me->coins));
    std::vector<CoinPtr> hand;
    for (std::int32_t number : HAND) {
      auto tile = Factory::getCoinVO();
      tile->number = number;
      tile->type = CoinType::TYPE_PLAYER_NUMBER;
      hand.push_back(tile);
    }
    playerProxy->addCoins(hand);
  }
  setModal(true);

  const auto& layer = view();
  layer->setModal(true);
  layer->playStarfireEffect();
  layer->monsterWaving(125, 89);
  layer->speechBubbleSmall(288, 112);
  layer->setText(getString("tutorial.step.00"), 344, 172, 392, 124, 38);
  layer->clickFinger(547, 294, 0, 1, true);
  layer->addLoginButton(200, 492);
  layer->setTouchable(true);
  _touchListener = layer->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* event = dynamic_cast<TouchEvent*>(&e);
    if (!event) return;
    const auto bubble = view()->speechBubble();
    for (const auto& touch : event->touches()) {
      // Compares the touched object itself, so a touch that ends elsewhere on the overlay does
      // nothing.
      if (touch.phase != TouchPhase::Ended || touch.target.lock() != bubble) continue;
      // Removed before completing, so no further touch can complete the step a second time.
      removeListeners();
      completeStep();
      return;
    }
  });
  if (const auto button = layer->loginButton()) {
    _loginListener =
        button->addEventListener(Event::TRIGGERED, [this](Event& event) { loginInstead(event); });
  }
}

void TutorialMediatorStartScreen::loginInstead(Event& event) {
  event.stopPropagation();
  // the driver lets this step go while it ends the tutorial; the rest runs after that
  auto keep = TessilonFacade::instance().retrieveMediator(NAME);
  removeListeners();
  tracker().stopTimedEvent("play_tutorial");
  tracker().logEvent(LOGIN_EVENT);
  userProxy->setActivatedGameType(GameType::AI_EASY);
  // Stored before completeStep(), because the tutorial ends inside that call.
  userProxy->setTutorialStep(LEAVE_STEP);
  completeStep();
  sendNotification(ActionNotifications::DISPLAY_NEW_GAME_DIALOG);
}

// An id of 0 means not attached. Resetting both ids lets deactivate() call this again after a
// touch or login has already done so.
void TutorialMediatorStartScreen::removeListeners() {
  if (_touchListener != 0) view()->removeEventListener(_touchListener);
  if (const auto button = view()->loginButton(); button && _loginListener != 0) {
    button->removeEventListener(_loginListener);
  }
  _touchListener = 0;
  _loginListener = 0;
}

void TutorialMediatorStartScreen::deactivate() {
  removeListeners();
  view()->disposeStarfireEffect();
  view()->clear();
  view()->setTouchable(false);
}

}  // namespace tessilon
