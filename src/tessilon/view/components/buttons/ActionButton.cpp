/*
 * Adds a pooled icon and an optional star to the button's contents group, so they shrink and fade
 * with the rest of it. Each change to these pictures ends by flattening the group, as they are
 * added without the base class's own re-recording.
 */
#include "tessilon/view/components/buttons/ActionButton.h"

#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using namespace platform::display;

ActionButton::ActionButton(TexturePtr upState, const std::string& fontName, TexturePtr icon,
                           const std::string& text, double fontSize, double iconWidth)
    : ExtendedButton(std::move(upState)) {
  setScaleWhenDown(SCALE_WHEN_DOWN);
  setTextBounds(TEXT_BOUNDS);
  setFontName(fontName);
  setFontSize(fontSize);
  setFontColor(0xffffff);
  setText(text);

  _icon = Factory::getImage();
  _icon->setTexture(std::move(icon));
  // Scale and size are set here whatever state the pooled image arrives in.
  _icon->setScale(1);
  _icon->readjustSize();
  _icon->setTouchable(false);
  if (iconWidth != -1 && _icon->texture() && _icon->texture()->width() > 0) {
    // A texture 80 wide with iconWidth 60 gets scale 0.75. The width test above avoids a division
    // by zero.
    _icon->setScale(iconWidth / _icon->texture()->width());
  }
  // Placed after scaling, because the size read here includes the scale: 60 wide gives x = 51 - 30
  // = 21.
  _icon->setPosition(ICON_CENTER_X - _icon->width() / 2, ICON_CENTER_Y - _icon->height() / 2);
  contents()->addChild(_icon);
  FlattenUtil::safeFlatten(contents());
}

ActionButton::~ActionButton() = default;

void ActionButton::setStarOverlayVsisible(bool value) {
  if (value == _starOverlayVisible) return;
  _starOverlayVisible = value;
  if (value) {
    if (!_starOverlay) {
      const auto& provider = TessilonSprite::bitmapProvider;
      _starOverlay = Image::make(provider ? provider->buttonIconColorStarOverlay() : nullptr);
      _starOverlay->setTouchable(false);
      _starOverlay->setPosition(2, 2);
    }
    // Added last, so the star lies over the icon and label already there.
    contents()->addChild(_starOverlay);
  } else if (_starOverlay) {
    _starOverlay->removeFromParent();
  }
  FlattenUtil::safeFlatten(contents());
}

}  // namespace tessilon
