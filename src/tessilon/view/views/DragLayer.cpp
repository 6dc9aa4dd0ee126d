/*
 * Shows a scaled copy of the dragged tile and moves it with the finger. startDragging() places the
 * copy and listens on the stage; each move repositions it, and the end of the touch stops the drag
 * and reports it with an event.
 */
#include "tessilon/view/views/DragLayer.h"

#include "platform/display/TouchEvent.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

DragLayer::DragLayer() : TessilonSprite("DragLayer") { setTouchable(false); }

DragLayer::~DragLayer() { removeStageListener(); }

void DragLayer::createChildren() {
  TessilonSprite::createChildren();
  _draggedCoin = std::make_shared<StoreCoin>();
  _draggedCoin->setTouchable(false);
  _draggedCoin->setScale(DRAGGED_COIN_SCALE);
  _draggedCoin->setAlpha(DRAGGED_COIN_ALPHA);
  initialized = true;
}

void DragLayer::startDragging(const CoinPtr& coin, Point position, Point offset) {
  if (!_draggedCoin) return;
  _startPosition = globalToLocal(position);
  _offset = offset;
  _draggedCoin->setData(coin);
  // The first position centres the enlarged tile on the start point; the grip offset counts from
  // the first move on.
  _draggedCoin->setPosition(_startPosition.x - StoreCoin::STORE_COIN_WIDTH / 2 * DRAGGED_COIN_SCALE,
                            _startPosition.y - StoreCoin::STORE_COIN_HEIGHT / 2 * DRAGGED_COIN_SCALE);
  addChild(_draggedCoin);
  // A second start without an end in between would otherwise leave two listeners.
  removeStageListener();
  if (auto* stage = TessilonSprite::stage()) {
    _stage = stage->ptr();
    _stageListener = stage->addListener<TouchEvent>(
        TouchEvent::TOUCH, std::function<void(TouchEvent&)>([this](TouchEvent& e) { onStageTouch(e); }));
  }
}

void DragLayer::onStageTouch(TouchEvent& event) {
  if (event.touches().empty()) return;
  const auto& touch = event.touches().front();
  if (touch.phase == TouchPhase::Moved) {
    const auto q = globalToLocal(touch.global);
    // The offset is measured on the unscaled tile, so a grip 20 from its edge becomes 30 on the
    // enlarged copy.
    _draggedCoin->setPosition(q.x - _offset.x * DRAGGED_COIN_SCALE, q.y - _offset.y * DRAGGED_COIN_SCALE);
  } else if (touch.phase == TouchPhase::Ended) {
    // Stopping comes first, so handlers of the event already find the drag over.
    stopDragging();
    dispatchEventWith(TessilonEvent::DRAG_LAYER_DRAG_END);
  }
}

void DragLayer::stopDragging() {
  removeStageListener();
  if (_draggedCoin) _draggedCoin->removeFromParent();
}

void DragLayer::clear() {
  if (_draggedCoin) _draggedCoin->removeFromParent();
}

void DragLayer::removeStageListener() {
  if (_stageListener != 0) {
    // The stage is held weakly, as it may be gone before this layer.
    if (auto stage = _stage.lock()) stage->removeEventListener(_stageListener);
  }
  _stageListener = 0;
  _stage.reset();
}

}  // namespace tessilon
