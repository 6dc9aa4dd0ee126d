#pragma once

#include <memory>
#include <string>

#include "platform/display/Rectangle.h"
#include "tessilon/view/interfaces/IDisplayObject.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {
class IGameEndPopUpContent;
}

namespace tessilon {

/// The one pop-up frame: shows one content at a time under its title, with a close
/// button and a busy message. 960 x 640; the content area is (30, 102, width - 60,
/// height - 134).
class IPopUp : public virtual IDisplayObject {
 public:
  static constexpr double CONTENT_LEFT = 30;
  static constexpr double CONTENT_TOP = 102;
  static constexpr double CONTENT_WIDTH_INSET = 60;
  static constexpr double CONTENT_HEIGHT_INSET = 134;

  ~IPopUp() override = default;

  [[nodiscard]] virtual std::shared_ptr<IPopUpContent> content() const = 0;
  /// A different content replaces the shown one; the shown one again changes nothing.
  virtual void setContent(std::shared_ptr<IPopUpContent> content) = 0;
  /// "normal" or "none": the blend mode of the frame's own background picture.
  virtual void setBackgroundBlendMode(const std::string& mode) = 0;
  virtual void hideBusyMessage(bool animated = true) = 0;
  /// Covers the content with a busy message showing the text; a frame without one ignores it.
  virtual void showBusyMessage(const std::string& /*text*/) {}
  /// Enables or disables the close button; before the frame is built it has no effect.
  virtual void setCloseButtonEnabled(bool /*value*/) {}
  /// The game end content, made on the first read; null from a frame without contents.
  [[nodiscard]] virtual std::shared_ptr<IGameEndPopUpContent> gameEndContent() { return nullptr; }
  /// The root view always gives 960 x 640.
  virtual void updateLayout(const platform::display::Rectangle& area) = 0;

  /// The content area a frame of that size lays its content out in.
  [[nodiscard]] static platform::display::Rectangle contentArea(double width, double height) {
    return {CONTENT_LEFT, CONTENT_TOP, width - CONTENT_WIDTH_INSET, height - CONTENT_HEIGHT_INSET};
  }
};

}  // namespace tessilon
