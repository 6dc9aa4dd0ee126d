#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The layer that carries an enlarged copy of the dragged tile under the finger.
/// Dispatches "dragLayerDragEnd" when the finger is lifted.
class IDragLayer : public virtual IDisplayObject {
 public:
  ~IDragLayer() override = default;

  /// Takes the copy off (a stage listener stays).
  virtual void clear() = 0;
  /// Shows the copy centred on the stage position and follows the finger from now.
  virtual void startDragging(const CoinPtr& coin, platform::display::Point position,
                             platform::display::Point offset) = 0;
  /// Stops following and takes the copy off.
  virtual void stopDragging() = 0;
};

}  // namespace tessilon
