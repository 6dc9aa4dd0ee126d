/*
 * Feeds the power-ups screen and turns a selection into a purchase. beforeShow() fills in level,
 * balance and both reward lists, and the notification handlers then replace single values as they
 * change. A purchase leaves here as a notification named by the item itself, so this code needs no
 * knowledge of the different kinds of item.
 */
#include "tessilon/view/mediators/popup/PowerUpsMediator.h"

#include <any>

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

PowerUpsMediator::PowerUpsMediator(std::shared_ptr<PowerUpsPopUpContent> content)
    : PopUpContentMediator(NAME, content), _view(std::move(content)) {
  _selectListener = _view->addEventListener(TessilonEvent::POPUP_SELECT,
                                            [this](platform::display::Event& event) { selected(event); });
}

// Removes the listener that holds a bare this, since the shared view can outlast the mediator.
PowerUpsMediator::~PowerUpsMediator() { _view->removeEventListener(_selectListener); }

void PowerUpsMediator::initializeNotifications() {
  addNotificationHandler(Notifications::HIDE_POWER_UPS, [this] { hidePopUp(); });
  addNotificationHandler(Notifications::REFRESH_FEATURE_POWER_UPS,
                         [this] { _view->setFeatures(RewardsUtil::getFeatureRewards()); });
  addNotificationHandler(
      UserNotifications::LEVEL_CHANGED, [this](const Body& body) { _view->setLevel(body.asInt()); }, true);
  addNotificationHandler(
      UserNotifications::TESSILONS_CHANGED, [this](const Body& body) { _view->setPoints(body.asInt()); },
      true);
  // Answers with the path for the cost effect: a list of two points, start first (cost icon), then
  // end (power bar). Both are read from the view at this moment, so they match its current layout.
  addNotificationHandler(EffectNotifications::COST_REWARD, [this] {
    const auto from = _view->costIconCenter();
    const auto to = _view->powerBarCenter();
    sendNotification(
        EffectNotifications::COST_POWER_UP,
        Body(BodyList{Body(BodyMap{{"x", from.x}, {"y", from.y}}), Body(BodyMap{{"x", to.x}, {"y", to.y}})}));
  });
}

void PowerUpsMediator::beforeShow(const Body& /*data*/) {
  _view->setLevel(userProxy->level());
  _view->setPoints(static_cast<std::int32_t>(userProxy->tessilons()));
  _view->setHelpers(RewardsUtil::getHelperRewards());
  _view->setFeatures(RewardsUtil::getFeatureRewards());
}

void PowerUpsMediator::selected(platform::display::Event& event) {
  event.stopPropagation();
  const auto* body = std::any_cast<Body>(&event.data());
  // Foreign event data, a body of another type and an item without a purchase notification all end
  // here without any effect.
  const auto item = body ? body->as<PowerUpVO>() : nullptr;
  if (!item || item->purchaseNotification.empty()) return;
  // the screen offers only what the balance covers; a stale press is checked again here
  if (userProxy->tessilons() < item->costs) return;
  sendNotification(item->purchaseNotification, Body(item));
}

}  // namespace tessilon
