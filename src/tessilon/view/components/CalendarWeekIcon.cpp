/*
 * Shows a week number over a background picture. A number set early is only stored;
 * createChildren() builds the picture and the field, sets initialized and has applyData() write
 * the stored number.
 */
#include "tessilon/view/components/CalendarWeekIcon.h"

#include <string>

#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

CalendarWeekIcon::CalendarWeekIcon() : TessilonSprite("CalendarWeekIcon") {
  platform::display::Sprite::setTouchable(false);
}

CalendarWeekIcon::~CalendarWeekIcon() = default;

void CalendarWeekIcon::setWeek(std::int32_t value) {
  _week = value;
  // Until createChildren() has run _weekField is null and applyData() would dereference it, so an
  // earlier value waits in _week.
  if (initialized) applyData();
}

void CalendarWeekIcon::createChildren() {
  TessilonSprite::createChildren();
  _background = Factory::getImage();
  _background->setTexture(bitmapProvider ? bitmapProvider->calendarIconBackground() : nullptr);
  _background->setScale(1);
  _background->readjustSize();
  _background->setPosition(0, 0);
  addChild(_background);
  _weekField = std::make_shared<platform::display::TextField>(
      45, 31, "", bitmapProvider ? bitmapProvider->getGreenFont(26) : "", 26, 0xffffff);
  _weekField->setHAlign(platform::display::HAlign::Center);
  _weekField->setVAlign(platform::display::VAlign::Center);
  // Our font's lines are taller than its size: shrink rather than drop the line.
  _weekField->setAutoScale(true);
  _weekField->setPosition(3, 19);
  addChild(_weekField);
  initialized = true;
  applyData();
}

void CalendarWeekIcon::applyData() {
  _weekField->setText(std::to_string(_week));
  // A flattened sprite draws from a recording, so the new number shows only once it is recorded
  // again.
  FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

}  // namespace tessilon
