/*
 * Shows a star picture with a title and a level number on top, built once in createChildren. A
 * level set earlier is only stored and appears when the build ends with applyData; a later one
 * replaces the text at once.
 */
#include "tessilon/view/effects/NewLevelEffect.h"

#include <string>

#include "tessilon/util/getString.h"

namespace tessilon {

NewLevelEffect::NewLevelEffect(std::int32_t level) : TessilonSprite("NewLevelEffect"), _level(level) {
  TessilonSprite::setTouchable(false);
  setPivot(WIDTH / 2, HEIGHT / 2);
}

void NewLevelEffect::createChildren() {
  TessilonSprite::createChildren();
  // Without a provider nothing is built and initialized is not set here, so setLevel does not
  // reach the null _levelText.
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  _background = platform::display::Image::make(p.bigLevelStar());
  addChild(_background);
  _title = std::make_shared<platform::display::TextField>(271, 36, getString("effect.newlevel.title"),
                                                          p.getSizedFont(32), 32, 0xFFFFFF);
  _title->setPosition(47, 136);
  _title->setHAlign(platform::display::HAlign::Center);
  addChild(_title);
  _levelText =
      std::make_shared<platform::display::TextField>(162, 170, "", p.getSizedFont(100), 100, 0xFFFFFF);
  // The box is centred on the pivot's x: 99 + 162 / 2 = 180.
  _levelText->setPosition(99, 139);
  _levelText->setHAlign(platform::display::HAlign::Center);
  addChild(_levelText);
  initialized = true;
  applyData();
}

void NewLevelEffect::setLevel(std::int32_t level) {
  _level = level;
  if (initialized) applyData();
}

void NewLevelEffect::applyData() { _levelText->setText(std::to_string(_level)); }

}  // namespace tessilon
