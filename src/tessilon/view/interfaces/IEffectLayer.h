#pragma once

#include <string>

#include "platform/display/Rectangle.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The effects overlay as its mediator drives it: message banners, the prompt
/// dialog and the layout. Above the game screen; it takes touches only while its
/// prompt dialog shows. Nothing it does changes the model.
class IEffectLayer : public virtual IDisplayObject {
 public:
  static constexpr double DEFAULT_MESSAGE_DURATION = 2.5;  ///< seconds

  ~IEffectLayer() override = default;

  // banners; a new banner replaces the one shown
  virtual void showErrorMessage(const std::string& text, double duration = DEFAULT_MESSAGE_DURATION) = 0;
  virtual void showInfoMessage(const std::string& text, double duration = DEFAULT_MESSAGE_DURATION) = 0;
  /// Shown until hideBusyMessage().
  virtual void showBusyMessage(const std::string& text) = 0;
  virtual void hideBusyMessage() = 0;

  // prompt
  /// Dims the screen and shows the one prompt dialog with the record; a second
  /// record replaces the first in the same dialog.
  virtual void showPromptDialog(const PromptDialogPtr& prompt) = 0;
  virtual void hidePromptDialog() = 0;

  // layout
  /// The root view calls it on every layout with (0, 0, W, H).
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;
};

}  // namespace tessilon
