/*
 * Starts the drag layer at a drag start and stops it at a drag end or when the UI is cleared. The
 * layer's own end event does not stop it directly: it is sent on as DRAG_END, and the handler of
 * that notification stops the layer, so a DRAG_END from any sender has the same effect.
 */
#include "tessilon/view/mediators/DragLayerMediator.h"

#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

DragLayerMediator::DragLayerMediator(std::shared_ptr<IDragLayer> layer)
    : BaseMediator(NAME), _layer(std::move(layer)) {}

void DragLayerMediator::onRegister() {
  BaseMediator::onRegister();
  _endListener = _layer->addEventListener(TessilonEvent::DRAG_LAYER_DRAG_END,
                                          [this](auto&) { sendNotification(CoinNotifications::DRAG_END); });
}

void DragLayerMediator::onRemove() {
  _layer->removeEventListener(_endListener);
  BaseMediator::onRemove();
}

void DragLayerMediator::initializeNotifications() {
  addNotificationHandler(CoinNotifications::DRAG_START, [this] {
    // The drag is described by tessilonProxy and not by the notification's body, so the coin must
    // be set there before DRAG_START is sent; without one nothing starts. A missing position
    // becomes the origin, a missing offset 45.5 by 40.
    const auto& app = *tessilonProxy;
    if (!app.currentDragCoin) return;
    _layer->startDragging(app.currentDragCoin, app.currentDragPosition.value_or(platform::display::Point{}),
                          app.currentDragOffset.value_or(platform::display::Point{45.5, 40}));
  });
  addNotificationHandler(CoinNotifications::DRAG_END, [this] { _layer->stopDragging(); });
  addNotificationHandler(Notifications::CLEAR_UI, [this] { _layer->clear(); });
}

}  // namespace tessilon
