/*
 * One label inside the scrolling container holds the text: the setters change the label and
 * invalidate, and update() fits the label to the box before the base class does its own update.
 */
#include "platform/ui/ScrollingText.h"

#include <algorithm>

namespace tessilon::platform::ui {

ScrollingText::ScrollingText(std::shared_ptr<tween::Juggler> juggler)
    : ScrollContainer(std::move(juggler)), _label(Label::make()) {
  _label->setWordWrap(true);
  _label->setHAlign(display::HAlign::Left);
  addItem(_label);
}

void ScrollingText::setText(std::string text) {
  _label->setText(std::move(text));
  invalidate();
}

void ScrollingText::setFont(std::string fontName, double fontSize, std::uint32_t color) {
  _label->setFontName(std::move(fontName));
  _label->setFontSize(fontSize);
  _label->setColor(color);
  invalidate();
}

void ScrollingText::setPadding(double padding) {
  _padding = padding;
  invalidate();
}

void ScrollingText::update() {
  _label->setPosition(_padding, _padding);
  // A box 100 wide with padding 10 wraps at 80; max() stops a box narrower than its padding from
  // giving a negative width.
  _label->setWidth(std::max(0.0, actualWidth() - 2 * _padding));
  ScrollContainer::update();
}

}  // namespace tessilon::platform::ui
