/*
 * Builds the button in three looks on one private constructor, which sets the icon, the gap and
 * the left alignment. The public constructor adds a stretched skin and a fixed label box,
 * makePlain() a wrapped label without skin, and makeHeader() a label that takes no touches.
 */
#include "tessilon/view/online/OnlineButton.h"

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using platform::display::Image;

namespace {
constexpr double SKIN_CORNER = 20;  ///< the skin's rounded corners stay unstretched
}

// The Plain tag only selects this overload; being private, it keeps the half-built look from being
// made outside the class.
OnlineButton::OnlineButton(Plain, const platform::display::TexturePtr& icon) {
  setIconPosition(IconPosition::Left);
  setHorizontalAlign(HorizontalAlign::Left);
  setGap(INSET);
  setPadding(0, 10, 0, INSET);
  setIconTexture(icon);
}

OnlineButton::OnlineButton(const std::string& text, const platform::display::TexturePtr& icon, double width,
                           double height)
    : OnlineButton(Plain{}, icon) {
  const auto& p = TessilonSprite::bitmapProvider;
  if (p) {
    const auto skin = p->popUpOnlineButton();
    // The corner must leave a middle part to stretch, so it stays one short of half the skin's
    // smaller side. A skin of 60 x 30 gives min(20, 15 - 1) = 14 and a middle of 32 x 2; a skin of
    // 100 x 80 keeps the full 20.
    const double corner = std::min(SKIN_CORNER, std::min(skin->width(), skin->height()) / 2 - 1);
    setSkin(State::Up, std::make_shared<platform::display::Scale9Image>(
                           skin, platform::display::Rectangle{corner, corner, skin->width() - 2 * corner,
                                                              skin->height() - 2 * corner}));
    label()->setFontName(p->getSizedFont(static_cast<int>(FONT_SIZE)));
  }
  label()->setFontSize(FONT_SIZE);
  label()->setColor(0xffffff);
  label()->textField()->setAutoScale(true);
  // the label's box ends at the button's right padding; a longer text shrinks into it
  const double iconWidth = icon ? icon->width() + INSET : 0;
  // For a button of 318 x 84 with an icon 40 wide, iconWidth is 60 and the label gets 318 - 20 -
  // 60 - 14 = 224 by 76. The lower limit of 1 keeps the width positive when a wide icon leaves no
  // room.
  label()->setSize(std::max(1.0, width - INSET - iconWidth - 14), height - 8);
  label()->setVAlign(platform::display::VAlign::Center);
  label()->setWordWrap(false);
  setText(text);
  setSize(width, height);
}

OnlineButtonPtr OnlineButton::makePlain(const std::string& text, const platform::display::TexturePtr& icon,
                                        double width, double height, double fontSize) {
  // Uses new because std::make_shared cannot reach the private constructor.
  auto button = std::shared_ptr<OnlineButton>(new OnlineButton(Plain{}, icon));
  const auto& p = TessilonSprite::bitmapProvider;
  if (p) button->label()->setFontName(p->getGreenFont(static_cast<int>(fontSize)));
  button->label()->setFontSize(fontSize);
  button->label()->setColor(0xffffff);
  button->label()->setWordWrap(true);
  button->label()->textField()->setAutoScale(true);
  button->label()->setVAlign(platform::display::VAlign::Center);
  const double iconWidth = icon ? icon->width() + INSET : 0;
  button->label()->setSize(std::max(1.0, width - INSET - iconWidth - 14), height - 8);
  button->setText(text);
  button->setSize(width, height);
  return button;
}

// Sets neither text nor size, so the caller supplies the text. The padding of the shared
// constructor is cleared again, which puts the icon at the item's very edge.
OnlineButtonPtr OnlineButton::makeHeader(const platform::display::TexturePtr& icon, double fontSize) {
  auto button = std::shared_ptr<OnlineButton>(new OnlineButton(Plain{}, icon));
  const auto& p = TessilonSprite::bitmapProvider;
  if (p) button->label()->setFontName(p->getGreenFont(static_cast<int>(fontSize)));
  button->label()->setFontSize(fontSize);
  button->label()->setColor(0xffffff);
  button->setPadding(0, 0, 0, 0);
  button->setGap(12);
  button->setTouchable(false);
  return button;
}

// A null texture leaves the button without an icon; the label widths above then reserve no room
// for one either. The image takes no touches of its own.
void OnlineButton::setIconTexture(const platform::display::TexturePtr& icon) {
  if (!icon) return;
  auto image = Image::make(icon);
  image->setTouchable(false);
  setIcon(State::Up, image);
}

}  // namespace tessilon
