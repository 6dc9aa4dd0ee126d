/*
 * Draws a level and a points total as two text fields over one background picture. The setters
 * store a value and, once createChildren() has built the fields, pass through applyData(), which
 * rewrites both texts and flattens the sprite again. Values set before that are picked up by the
 * applyData() call that ends createChildren().
 */
#include "tessilon/view/components/PowerBar.h"

#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"
#include "tessilon/util/formatNumber.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::TextField;
using platform::display::VAlign;

PowerBar::PowerBar() : TessilonSprite("PowerBar") { platform::display::Sprite::setTouchable(false); }

PowerBar::~PowerBar() = default;

void PowerBar::setLevel(std::int32_t value) {
  // An unchanged value returns early, which saves rewriting and flattening the whole bar.
  if (value == _level) return;
  _level = value;
  if (initialized) applyData();
}

void PowerBar::setPoints(std::int32_t value) {
  if (value == _points) return;
  _points = value;
  if (initialized) applyData();
}

// The interface asks for a title, but this bar has no field for one, so the value is dropped.
void PowerBar::setTitle(const std::string& /*value*/) {}

void PowerBar::createChildren() {
  TessilonSprite::createChildren();
  const std::string font24 = bitmapProvider ? bitmapProvider->getSizedFont(24) : "";
  const std::string font28 = bitmapProvider ? bitmapProvider->getSizedFont(28) : "";
  _background = Factory::getImage();
  _background->setTexture(bitmapProvider ? bitmapProvider->powerBarSmall() : nullptr);
  _background->setScale(1);
  _background->readjustSize();
  _background->setPosition(0, 0);
  addChild(_background);
  _levelField = std::make_shared<TextField>(47, 26, "", font24, 24, 0xffffff);
  _levelField->setHAlign(HAlign::Center);
  _levelField->setVAlign(VAlign::Top);
  // Our font's lines are taller than its size: shrink rather than drop the line.
  _levelField->setAutoScale(true);
  _levelField->setPosition(46, 18);
  addChild(_levelField);
  _pointsField = std::make_shared<TextField>(140, 30, "", font28, 28, 0xffffff, true);
  _pointsField->setHAlign(HAlign::Center);
  _pointsField->setVAlign(VAlign::Top);
  _pointsField->setAutoScale(true);
  _pointsField->setPosition(0, 51);
  addChild(_pointsField);
  // Set only after both fields exist, since the setters take it as leave to call applyData().
  initialized = true;
  applyData();
}

void PowerBar::applyData() {
  // A level of -1 leaves the field blank; 0 is shown as "0".
  _levelField->setText(_level == -1 ? "" : std::to_string(_level));
  _pointsField->setText(formatNumber(_points));
  FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

}  // namespace tessilon
