/*
 * Builds a card that sums up redeemed records: a week icon, a line for the records, a line for the
 * reward and a power bar. createChildren makes the parts once, and updateDisplay writes the stored
 * values into them and flattens the result.
 */
#include "tessilon/view/effects/RedeemEffect.h"

#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getCalendarWeek.h"
#include "tessilon/util/getString.h"

namespace tessilon {

using platform::display::HAlign;
using platform::mvc::Body;

RedeemEffect::RedeemEffect() : RecordCard("RedeemEffect", WIDTH, HEIGHT) {}

void RedeemEffect::createChildren() {
  RecordCard::createChildren();
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  // inside the card's rim, which the narrower card brings closer
  _header = addText(15, 14, 446, 36, true, 32, HAlign::Center);
  _week = std::make_shared<CalendarWeekIcon>();
  _week->setPosition(23, 55);
  // The icon is no display object itself, so its displayObject() goes on the card while _week
  // keeps the icon for later updates.
  addChild(_week->displayObject());
  addImage(p.rewardEffect(), 23, 108);
  _recordsLine = addText(87, 70, 232, 32, true, 28, HAlign::Left);
  _rewardLine = addText(87, 121, 232, 32, true, 28, HAlign::Left);
  // addText centres its text vertically; these two lines start at the top of their boxes instead.
  _recordsLine->setVAlign(platform::display::VAlign::Top);
  _rewardLine->setVAlign(platform::display::VAlign::Top);
  _powerBar = std::make_shared<PowerBar>();
  _powerBar->setPosition(316, 68);
  addChild(_powerBar->displayObject());
  initialized = true;
  updateDisplay();
}

void RedeemEffect::updateDisplay() {
  // Guards the fields, the week icon and the power bar, which are null until the build is done.
  if (!initialized) return;
  _header->setText(getString("effect.redeem.title"));
  // the records redeemed are last week's
  const int week = getCalendarWeek(nowMs()) - 1;
  _week->setWeek(week == 0 ? 52 : week);
  _recordsLine->setText(getString("effect.redeem.records", {Body(_records)}));
  // Passes the record count as well as the formatted reward, so the text can use both.
  _rewardLine->setText(getString("effect.redeem.reward", {Body(_records), Body(formatNumber(_reward))}));
  _powerBar->setLevel(_level);
  _powerBar->setPoints(static_cast<std::int32_t>(_tessilons));
  flatten();
}

}  // namespace tessilon
