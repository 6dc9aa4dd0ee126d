#include "platform/ui/Label.h"

#include <cmath>

namespace tessilon::platform::ui {

namespace {
// Wide and tall enough that measuring never wraps or cuts by accident.
constexpr double UNBOUNDED = 100000;
}  // namespace

Label::Label(std::string text, std::string fontName, double fontSize, std::uint32_t color)
    : _field(std::make_shared<display::TextField>(UNBOUNDED, UNBOUNDED, std::move(text), std::move(fontName),
                                                  fontSize, color)) {
  _field->setHAlign(display::HAlign::Left);
  _field->setVAlign(display::VAlign::Top);
  _field->setTouchable(false);
  setTouchable(false);
  addChild(_field);
  relayout();
}

void Label::setText(std::string text) {
  _field->setText(std::move(text));
  relayout();
}

void Label::setFontName(std::string name) {
  _field->setFontName(std::move(name));
  relayout();
}

void Label::setFontSize(double size) {
  _field->setFontSize(size);
  relayout();
}

void Label::setBold(bool bold) {
  _field->setBold(bold);
  relayout();
}

void Label::setWordWrap(bool wrap) {
  _field->setWordWrap(wrap);
  relayout();
}

void Label::sizeChanged() {
  relayout();
  Control::sizeChanged();
}

display::Rectangle Label::measure() const {
  // The text as laid out in a box as wide as the label (or unbounded) and unbounded high.
  auto& field = *_field;
  const auto bounds = field.textBounds();
  if (bounds.isEmpty()) return {};
  double lineHeight = 0;
  // the plain face's line height; the layout's own font is it unless the text is bold
  const auto font = field.bold() ? display::TextField::getBitmapFont(field.fontName()) : field.layoutFont();
  if (font && font->size() > 0) {
    lineHeight = font->lineHeight() * field.usedFontSize() / font->size();
  }
  const int lines = field.layout().lineCount;
  const double height = std::max(bounds.bottom(), lines * lineHeight);
  return {0, 0, std::ceil(bounds.right()), std::ceil(height)};
}

void Label::relayout() {
  // Measure first in the open box, then shape the box to the label's size.
  const auto width = explicitWidth();
  _field->setWidth(width ? *width : UNBOUNDED);
  _field->setHeight(UNBOUNDED);
  const double w = actualWidth();
  const double h = actualHeight();
  _field->setWidth(w);
  _field->setHeight(h > 0 ? h : UNBOUNDED);
}

}  // namespace tessilon::platform::ui
