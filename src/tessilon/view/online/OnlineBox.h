#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "platform/ui/Control.h"
#include "tessilon/view/online/OnlineButton.h"

namespace tessilon {

/// Base of the screens of the online lobby: a control the lobby's navigator sizes,
/// whose controls are built on its first showing; a choice of the player leaves as a
/// bubbling view event (PopUpEvent) with its data as a Body.
class OnlineBox : public platform::ui::Control {
 public:
  ~OnlineBox() override = default;

 protected:
  void dispatchPopUpEvent(const std::string& name, platform::mvc::Body data = {});
  /// An online-style button that dispatches `event` (without data) when tapped.
  OnlineButtonPtr addEventButton(const std::string& text, const platform::display::TexturePtr& icon,
                                 const std::string& event);
  /// The Back button in the top left corner.
  OnlineButtonPtr addBackButton(const std::string& text, const std::string& event);
  /// A green (or tinted white) text field that takes no touches.
  platform::display::TextFieldPtr addText(double width, double height, double size, bool green = true,
                                          std::uint32_t color = 0xffffff);
};

}  // namespace tessilon
