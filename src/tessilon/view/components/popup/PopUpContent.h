#pragma once

#include <cstdint>
#include <string>

#include "platform/display/TextField.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// How a label of a pop-up content sits in its box.
struct LabelStyle {
  platform::display::HAlign align = platform::display::HAlign::Left;
  platform::display::VAlign vAlign = platform::display::VAlign::Center;
  bool wrap = false;
};

/// Base of every content of the pop-up frame: keeps the area the frame gives it and
/// times how long it is shown ("display_popup_" + class name).
class PopUpContent : public TessilonSprite, public virtual IPopUpContent {
 public:
  /// `name`: the content's class name, for the log and the timed event.
  explicit PopUpContent(std::string name);

  [[nodiscard]] std::string title() const override { return ""; }
  void cleanUpOnClose() override;
  void prepareBeforeShow() override;
  void updateLayout(const Rectangle& area) override;

 protected:
  /// A label of the content: it takes no touches and shrinks a text too large for its box.
  static platform::display::TextFieldPtr makeText(double x, double y, double w, double h,
                                                  const std::string& font, double size, std::uint32_t color,
                                                  LabelStyle style = {});

  [[nodiscard]] const Rectangle& contentBounds() const { return _bounds; }
  /// False for a content that is not timed.
  [[nodiscard]] virtual bool tracksDisplayTime() const { return true; }

 private:
  Rectangle _bounds{30, 102, 900, 506};  ///< until the frame lays the content out
};

}  // namespace tessilon
