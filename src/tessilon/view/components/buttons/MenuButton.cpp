/*
 * Lays an icon, a left-aligned label and an optional shadow into the contents group of the base
 * button, then flattens the group once everything is in place.
 */
#include "tessilon/view/components/buttons/MenuButton.h"

#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

using namespace platform::display;

MenuButton::MenuButton(TexturePtr upState, const std::string& fontName, TexturePtr icon,
                       const std::string& text, TexturePtr shadow)
    : ExtendedButton(std::move(upState)) {
  setScaleWhenDown(0.9);
  setTextBounds(TEXT_BOUNDS);
  // Made here, after the base, so the label takes this class's alignment.
  setFontName(fontName);
  setFontSize(FONT_SIZE);
  setFontBold(true);
  setFontColor(0xffffff);
  setText(text);

  _icon = Factory::getImage();
  _icon->setTexture(std::move(icon));
  _icon->setScale(1);
  _icon->readjustSize();
  _icon->setTouchable(false);
  // Centres the icon on a fixed point, so an icon 60 wide starts at x = 50 - 30 = 20.
  _icon->setPosition(ICON_CENTER_X - _icon->width() / 2, ICON_CENTER_Y - _icon->height() / 2);
  contents()->addChild(_icon);

  if (shadow) {
    _shadow = Image::make(std::move(shadow));
    _shadow->setTouchable(false);
    // Index 0 puts the shadow beneath the background, which the base constructor added first.
    contents()->addChildAt(_shadow, 0);
  }
  FlattenUtil::safeFlatten(contents());
}

MenuButton::~MenuButton() = default;

}  // namespace tessilon
