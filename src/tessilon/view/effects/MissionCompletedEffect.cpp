/*
 * Fills the shared card with a badge, the level's star and three text lines. The setters only
 * store their values, so updateDisplay has to be called after them to change a card that is
 * already built; createChildren calls it once itself.
 */
#include "tessilon/view/effects/MissionCompletedEffect.h"

#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"

namespace tessilon {

using platform::display::HAlign;
using platform::mvc::Body;

MissionCompletedEffect::MissionCompletedEffect() : RecordCard("MissionCompletedEffect", WIDTH, HEIGHT) {}

void MissionCompletedEffect::createChildren() {
  RecordCard::createChildren();
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  addImage(p.newRecordEffectBadge(), 370, 68);
  _star = addImage(p.getLevelStar(_level), 406, 105);
  _header = addText(29, 14, 432, 40, true, 36, HAlign::Left);
  _label = addText(29, 74, 326, 40, false, 36, HAlign::Left);
  _rewardLine = addText(29, 110, 326, 36, false, 30, HAlign::Left);
  initialized = true;
  updateDisplay();
}

void MissionCompletedEffect::updateDisplay() {
  // Until createChildren has finished, the star and the text fields are null.
  if (!initialized) return;
  _star->setTexture(bitmapProvider->getLevelStar(_level));
  // Takes on the new texture's size, which may differ from the last star's.
  _star->readjustSize();
  _header->setText(_title);
  _label->setText(getString("effect.mission.label"));
  _rewardLine->setText(getString("effect.mission.reward", {Body(formatNumber(_reward))}));
  flatten();
}

}  // namespace tessilon
