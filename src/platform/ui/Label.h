#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/TextAlign.h"
#include "platform/display/TextField.h"
#include "platform/ui/Control.h"

namespace tessilon::platform::ui {

class Label;
using LabelPtr = std::shared_ptr<Label>;

/// A line or paragraph of bitmap-font text. The width is explicit (the text wraps in it
/// when wordWrap is on) or, without one, the width of the text on one line; the height
/// is explicit or the height of the laid-out lines. Untouchable by default.
class Label : public Control {
 public:
  explicit Label(std::string text = "", std::string fontName = "", double fontSize = 12,
                 std::uint32_t color = 0xffffff);
  [[nodiscard]] static LabelPtr make(std::string text = "", std::string fontName = "", double fontSize = 12,
                                     std::uint32_t color = 0xffffff) {
    return std::make_shared<Label>(std::move(text), std::move(fontName), fontSize, color);
  }

  // text and format
  [[nodiscard]] const std::string& text() const { return _field->text(); }
  void setText(std::string text);
  [[nodiscard]] const std::string& fontName() const { return _field->fontName(); }
  void setFontName(std::string name);
  [[nodiscard]] double fontSize() const { return _field->fontSize(); }
  void setFontSize(double size);
  [[nodiscard]] std::uint32_t color() const { return _field->color(); }
  void setColor(std::uint32_t color) { _field->setColor(color); }
  [[nodiscard]] bool bold() const { return _field->bold(); }
  void setBold(bool bold);
  [[nodiscard]] display::HAlign hAlign() const { return _field->hAlign(); }
  void setHAlign(display::HAlign align) { _field->setHAlign(align); }
  [[nodiscard]] display::VAlign vAlign() const { return _field->vAlign(); }
  void setVAlign(display::VAlign align) { _field->setVAlign(align); }
  [[nodiscard]] bool wordWrap() const { return _field->wordWrap(); }
  void setWordWrap(bool wrap);

  /// The text field that draws the text (for settings the label does not forward).
  [[nodiscard]] const display::TextFieldPtr& textField() const { return _field; }

 protected:
  [[nodiscard]] display::Rectangle measure() const override;
  void sizeChanged() override;

 private:
  void relayout();
  display::TextFieldPtr _field;
};

}  // namespace tessilon::platform::ui
