#pragma once

#include <memory>
#include <string>

#include "platform/display/Texture.h"
#include "platform/ui/Button.h"

namespace tessilon {

class OnlineButton;
using OnlineButtonPtr = std::shared_ptr<OnlineButton>;

/// The buttons of the online lobby: an icon left of a left-aligned label, 20 points in
/// from the left and 20 points between icon and label. The lobby style stretches the
/// blue online skin under a white label of size 32; the explanation style has no skin
/// and a green word-wrapped label. Dispatches TRIGGERED (not bubbling) on a tap; the
/// lobby's boxes turn that into their own events.
class OnlineButton : public platform::ui::Button {
 public:
  static constexpr double WIDTH = 318;
  static constexpr double HEIGHT = 84;
  static constexpr double INSET = 20;
  static constexpr double FONT_SIZE = 32;

  /// The lobby style; no icon when `icon` is null.
  OnlineButton(const std::string& text, const platform::display::TexturePtr& icon, double width = WIDTH,
               double height = HEIGHT);
  [[nodiscard]] static OnlineButtonPtr make(const std::string& text,
                                            const platform::display::TexturePtr& icon, double width = WIDTH,
                                            double height = HEIGHT) {
    return std::make_shared<OnlineButton>(text, icon, width, height);
  }
  /// No skin, the icon and a green word-wrapped label of `fontSize`.
  [[nodiscard]] static OnlineButtonPtr makePlain(const std::string& text,
                                                 const platform::display::TexturePtr& icon, double width,
                                                 double height, double fontSize);
  /// No skin and no touches: a header item (icon beside a green label).
  [[nodiscard]] static OnlineButtonPtr makeHeader(const platform::display::TexturePtr& icon, double fontSize);

 private:
  struct Plain {};
  OnlineButton(Plain, const platform::display::TexturePtr& icon);
  void setIconTexture(const platform::display::TexturePtr& icon);
};

}  // namespace tessilon
