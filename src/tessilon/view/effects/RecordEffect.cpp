/*
 * Builds a card for one record and refills it on every updateDisplay. The setters only store, so a
 * built card changes when updateDisplay is called after them. All three badge icons are made up
 * front, and the record type decides which one is attached to the card; badgeIcon() reads the
 * choice back from the display list.
 */
#include "tessilon/view/effects/RecordEffect.h"

#include "tessilon/model/constants/RecordType.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getCalendarWeek.h"
#include "tessilon/util/getString.h"

namespace tessilon {

using platform::display::HAlign;

RecordEffect::RecordEffect() : RecordCard("RecordEffect", WIDTH, HEIGHT) {}

void RecordEffect::createChildren() {
  RecordCard::createChildren();
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  _typeIcon = addImage(p.getGameTypeIcon(_gameType), 51, 58);
  _modeIcon = addImage(p.getGameModeIcon(_gameMode), 13, 81);
  addImage(p.newRecordEffectBadge(), 370, 68);
  _localIcon = addImage(p.newRecordEffectIconLocal(), 418, 106);
  _worldIcon = addImage(p.newRecordEffectIconWorld(), 391, 111);
  // Created but not added here; updateDisplay attaches its display object for a weekly record
  // only.
  _week = std::make_shared<CalendarWeekIcon>();
  _week->setPosition(409, 104);
  _header = addText(5, 14, 457, 36, true, 32, HAlign::Center);
  _pointsField = addText(114, 52, 241, 68, true, 64, HAlign::Center);
  _nameField = addText(113, 118, 243, 36, false, 32, HAlign::Center);
  initialized = true;
  // Needed to finish the build: until it runs, the local and the world icon are both on the card.
  updateDisplay();
}

platform::display::DisplayObjectPtr RecordEffect::badgeIcon() const {
  for (const platform::display::DisplayObjectPtr& icon :
       {platform::display::DisplayObjectPtr(_localIcon), platform::display::DisplayObjectPtr(_worldIcon),
        _week ? _week->displayObject() : nullptr}) {
    // Having a parent marks the icon in use, since updateDisplay detaches all three before adding
    // one. Before the build all are null and the result is nullptr.
    if (icon && icon->parent()) return icon;
  }
  return nullptr;
}

void RecordEffect::updateDisplay() {
  if (!initialized) return;
  const auto& p = *bitmapProvider;
  _typeIcon->setTexture(p.getGameTypeIcon(_gameType));
  // Fits the image to the new icon, whose size may differ from the one before.
  _typeIcon->readjustSize();
  _modeIcon->setTexture(p.getGameModeIcon(_gameMode));
  _modeIcon->readjustSize();
  const char* header = _recordType == RecordType::LOCAL    ? "effect.record.local"
                       : _recordType == RecordType::WEEKLY ? "effect.record.weekly"
                       : _recordType == RecordType::WORLD  ? "effect.record.world"
                                                           : nullptr;
  // A type other than the three known ones gives an empty header.
  _header->setText(header ? getString(header) : "");
  _pointsField->setText(formatNumber(_points));
  _nameField->setText(_name);
  // one badge icon at a time
  _localIcon->removeFromParent();
  _worldIcon->removeFromParent();
  _week->displayObject()->removeFromParent();
  if (_recordType == RecordType::LOCAL) {
    addChild(_localIcon);
  } else if (_recordType == RecordType::WEEKLY) {
    // The week is worked out at each update, so it follows the clock and not the time of building.
    _week->setWeek(getCalendarWeek(nowMs()));
    addChild(_week->displayObject());
  } else {
    addChild(_worldIcon);
  }
  // Comes last, so that the flattened batch holds the new texts, textures and badge icon.
  flatten();
}

}  // namespace tessilon
