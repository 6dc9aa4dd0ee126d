#pragma once

#include <memory>

#include "platform/display/EventDispatcher.h"
#include "tessilon/view/interfaces/IDragLayer.h"
#include "tessilon/view/mediators/BaseMediator.h"

namespace tessilon {

/// Starts and stops the drag layer and turns a lifted finger into "COIN_DRAG_END".
/// Registered seventh, after the board's mediator.
class DragLayerMediator : public BaseMediator {
 public:
  static constexpr const char* NAME = "DragLayerMediator";

  explicit DragLayerMediator(std::shared_ptr<IDragLayer> layer);

  void onRegister() override;
  void onRemove() override;

 protected:
  void initializeNotifications() override;

 private:
  std::shared_ptr<IDragLayer> _layer;
  platform::display::ListenerId _endListener = 0;
};

}  // namespace tessilon
