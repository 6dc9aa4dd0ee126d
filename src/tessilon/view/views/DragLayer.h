#pragma once

#include <memory>

#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IDragLayer.h"
#include "tessilon/view/views/StoreCoin.h"

namespace tessilon::platform::display {
class TouchEvent;
}

namespace tessilon {

/// Carries an enlarged copy of the dragged tile under the finger over the whole
/// screen. Takes no touches itself: it follows the finger through a stage listener,
/// which is always removed when the drag ends.
class DragLayer : public TessilonSprite, public IDragLayer {
 public:
  static constexpr double DRAGGED_COIN_SCALE = 1.5;
  static constexpr double DRAGGED_COIN_ALPHA = 0.8;

  DragLayer();
  ~DragLayer() override;

  void clear() override;
  void startDragging(const CoinPtr& coin, Point position, Point offset) override;
  void stopDragging() override;

  // state (tests)
  [[nodiscard]] const std::shared_ptr<StoreCoin>& draggedCoin() const { return _draggedCoin; }
  [[nodiscard]] bool isDragging() const { return _stageListener != 0; }

 protected:
  void createChildren() override;

 private:
  void onStageTouch(platform::display::TouchEvent& event);
  void removeStageListener();

  std::shared_ptr<StoreCoin> _draggedCoin;
  Point _offset{StoreCoin::STORE_COIN_WIDTH / 2, StoreCoin::STORE_COIN_HEIGHT / 2};
  Point _startPosition;
  std::weak_ptr<platform::display::DisplayObject> _stage;  ///< where the listener is
  platform::display::ListenerId _stageListener = 0;
};

}  // namespace tessilon
