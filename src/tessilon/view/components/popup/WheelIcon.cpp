/*
 * Shows a picture chosen by type and identifier, and adds a badge while activation is needed. The
 * setters only store their value until the children exist; createChildren then shows both. Each
 * show method ends by flattening the icon again.
 */
#include "tessilon/view/components/popup/WheelIcon.h"

#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

WheelIcon::WheelIcon(std::int32_t type) : TessilonSprite("WheelIcon"), _type(type) {}

WheelIcon::~WheelIcon() {
  if (_picture) Factory::putImage(_picture);
  if (_badge) Factory::putImage(_badge);
}

void WheelIcon::createChildren() {
  TessilonSprite::createChildren();
  _picture = Factory::getImage();
  _picture->setTouchable(false);
  addChild(_picture);
  initialized = true;
  showActivation();
  showIdentifier();
}

void WheelIcon::setIdentifier(std::int32_t value) {
  _identifier = value;
  if (initialized) showIdentifier();
}

void WheelIcon::setNeedsActivation(bool value) {
  _needsActivation = value;
  if (initialized) showActivation();
}

void WheelIcon::showIdentifier() {
  // Any type other than GAME_TYPE has its identifier read as a game mode.
  _picture->setTexture(_type == GAME_TYPE ? bitmapProvider->getGameTypeIcon(_identifier)
                                          : bitmapProvider->getGameModeIcon(_identifier));
  // Set after the texture, so pictures of any size are brought to 80 x 80.
  _picture->setWidth(ICON_SIZE);
  _picture->setHeight(ICON_SIZE);
  FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

void WheelIcon::showActivation() {
  // The badge pointer doubles as the shown state, so repeating a value neither adds a second badge
  // nor changes the alpha.
  if (_needsActivation && !_badge) {
    _badge = Factory::getImage();
    _badge->setTexture(bitmapProvider->buttonIconColorRewards());
    // Measured at full size for the pivot; the later 0.8 then shrinks the badge around its middle
    // at (40, 40).
    _badge->setScale(1);
    _badge->readjustSize();
    _badge->setPivotX(_badge->width() / 2);
    _badge->setPivotY(_badge->height() / 2);
    _badge->setPosition(ICON_SIZE / 2, ICON_SIZE / 2);
    _badge->setScale(0.8);
    _badge->setTouchable(false);
    addChild(_badge);
    // Applies to the whole icon, badge included.
    setAlpha(0.2);
  } else if (!_needsActivation && _badge) {
    setAlpha(1);
    // Must leave the display list before the pool can hand the image out again.
    _badge->removeFromParent();
    Factory::putImage(_badge);
    _badge.reset();
  }
  FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

}  // namespace tessilon
