#include "tessilon/view/components/popup/WheelButton.h"

#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

WheelButton::WheelButton(platform::display::TexturePtr upState, const std::string& font,
                         platform::display::TexturePtr icon, const std::string& text)
    : ExtendedButton(std::move(upState), text) {
  // the text and icon places assume a skin 640 wide; a narrower skin is stretched so the
  // whole button takes presses
  if (background() && background()->width() < WIDTH) background()->setWidth(WIDTH);
  setTextBounds({196, 16, 324, 92});
  setFontName(font);
  setFontSize(48);
  setFontColor(0xffffff);
  setScaleWhenDown(0.9);
  _icon = Factory::getImage();
  _icon->setTouchable(false);
  contents()->addChild(_icon);
  setIcon(std::move(icon));
  FlattenUtil::safeFlatten(contents());
}

WheelButton::~WheelButton() {
  if (_icon) Factory::putImage(_icon);
}

void WheelButton::setIcon(platform::display::TexturePtr icon) {
  if (!icon || icon == _icon->texture()) return;
  _icon->setTexture(std::move(icon));
  _icon->setScale(1);
  _icon->readjustSize();
  _icon->setPosition(591 - _icon->width() / 2, 63 - _icon->height() / 2);
}

}  // namespace tessilon
