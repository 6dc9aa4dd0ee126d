/*
 * Builds the parts of the prompt once in createChildren and fills them from the current record in
 * applyData. A record set before the parts exist is only stored, and createChildren applies it at
 * its end, so setData may come before or after creation. A press on either button goes to the
 * handler of the record held at that moment. Filling works from measurements: icon first, then the
 * label's size, then the flattening of the finished sprite.
 */
#include "tessilon/view/components/popup/PromptDialog.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/Scale3Image.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::Image;
using platform::display::TextField;
using platform::display::VAlign;
using platform::ui::Button;

// Half of 486, and half of 241 rounded down, so the dialog's position is where its middle lies.
PromptDialog::PromptDialog() : TessilonSprite("PromptDialog") {
  platform::display::Sprite::setPivotX(243);
  platform::display::Sprite::setPivotY(120);
}

PromptDialog::~PromptDialog() {
  // The icon is null if the children were never created.
  if (_icon) Factory::putImage(_icon);
}

void PromptDialog::setData(PromptDialogPtr prompt) {
  _data = std::move(prompt);
  if (initialized) applyData();
}

void PromptDialog::createChildren() {
  TessilonSprite::createChildren();
  const auto& p = *bitmapProvider;
  _background =
      std::make_shared<platform::display::Scale9Image>(p.promptDialogBackground(), Rectangle{32, 32, 36, 36});
  _background->setWidth(WIDTH);
  _background->setHeight(HEIGHT);
  _background->setTouchable(false);
  addChild(_background);

  _icon = Factory::getImage();
  _icon->setTexture(p.placeHolder());
  _icon->readjustSize();
  _icon->setTouchable(false);
  addChild(_icon);

  _message = std::make_shared<TextField>(316, 110, "", p.getGreenFont(36), 36, 0xffffff);
  _message->setHAlign(HAlign::Left);
  _message->setVAlign(VAlign::Center);
  _message->setAutoScale(true);
  _message->setWordWrap(true);
  _message->setPosition(144, 32);
  _message->setTouchable(false);
  addChild(_message);

  _accept = Button::make();
  auto skin = std::make_shared<platform::display::Scale3Image>(p.promptDialogAcceptButton(), 12, 8);
  _accept->setSkin(Button::State::Up, skin);
  _acceptIcon = Image::make(p.placeHolder());
  _accept->setIcon(Button::State::Up, _acceptIcon);
  _accept->setIconPosition(Button::IconPosition::Left);
  _accept->setGap(ACCEPT_GAP);
  _accept->setHorizontalAlign(Button::HorizontalAlign::Left);
  _accept->setPadding(ACCEPT_PADDING_TOP, ACCEPT_PADDING_SIDE, ACCEPT_PADDING_BOTTOM, ACCEPT_PADDING_SIDE);
  _accept->label()->setFontName(p.getSizedFont(36));
  _accept->label()->setFontSize(ACCEPT_FONT_SIZE);
  _accept->label()->setColor(0xffffff);
  _accept->setSize(373, ACCEPT_HEIGHT);
  _accept->setPosition(18, 152);
  // The event ends here, so parents do not take the press as their own. Without a record or a
  // handler the press does nothing.
  _accept->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    if (_data && _data->acceptButtonHandler) _data->acceptButtonHandler(*_data);
  });
  addChild(_accept);

  _cancel = Button::make();
  _cancel->setSkin(Button::State::Up, Image::make(p.promptDialogCancelButton()));
  _cancel->setPosition(391, 152);
  _cancel->addEventListener(platform::display::Event::TRIGGERED, [this](auto& event) {
    event.stopPropagation();
    if (_data && _data->cancelButtonHandler) _data->cancelButtonHandler(*_data);
  });
  addChild(_cancel);

  // From here on setData applies a record at once; one that came earlier is applied now.
  initialized = true;
  if (_data) applyData();
}

void PromptDialog::applyData() {
  if (!_data) return;
  _message->setText(_data->message);
  if (_data->icon) _icon->setTexture(_data->icon);
  _icon->readjustSize();
  // With the pivot in the middle, icons of different sizes are all centred on (85, 82).
  _icon->setPivotX(_icon->width() / 2);
  _icon->setPivotY(_icon->height() / 2);
  _icon->setPosition(85, 82);
  _accept->setText(_data->acceptButtonLabel);
  // A label of several lines ("USE" over the power-up's name) shrinks until its lines fit
  // the button's height between its paddings.
  const auto& label = _data->acceptButtonLabel;
  // Counts line breaks, so an empty label still gives 1 and the division below never meets zero.
  const auto lines = static_cast<double>(1 + std::count(label.begin(), label.end(), '\n'));
  const auto font = TextField::getBitmapFont(_accept->label()->textField()->fontName());
  // Line height per point of font size; 1.2 stands in when no bitmap font is found or its size is
  // 0.
  const double lineFactor = font && font->size() > 0 ? font->lineHeight() / font->size() : 1.2;
  // The height left is 71 - 6 - 4 = 61. At a factor of 1.2 one line could take floor(61 / 1.2) =
  // 50 and is capped at 36, while two lines get floor(61 / 2.4) = 25.
  double size = std::min(
      ACCEPT_FONT_SIZE,
      std::floor((ACCEPT_HEIGHT - ACCEPT_PADDING_TOP - ACCEPT_PADDING_BOTTOM) / (lines * lineFactor)));
  if (_data->acceptButtonIcon) {
    _acceptIcon->setTexture(_data->acceptButtonIcon);
    // The size must be taken from the new texture before the room for the label is worked out from
    // the icon's width below.
    _acceptIcon->readjustSize();
    _acceptIcon->setVisible(true);
  } else {
    _acceptIcon->setVisible(false);
  }
  // ... and a long line ("Get a new password!") shrinks until it fits beside the icon
  if (font && !label.empty()) {
    // the button keeps the icon's place, shown or not
    const double room = _accept->width() - 2 * ACCEPT_PADDING_SIDE - _acceptIcon->width() - ACCEPT_GAP;
    // With an icon 40 wide the room is 373 - 36 - 40 - 18 = 279. Word wrap is off so that a long
    // line shrinks instead of breaking, and the width is kept at 1 or more even when the icon
    // leaves no room.
    platform::display::BitmapFont::Format format;
    format.width = std::max(1.0, room);
    format.height = ACCEPT_HEIGHT;
    format.fontSize = size;
    format.wordWrap = false;
    format.autoScale = true;
    // Only the font size of the trial arrangement is used. The minimum keeps the width step from
    // undoing the limit set by the height.
    size = std::min(size, font->arrange(platform::display::BitmapFont::decodeUtf8(label), format).fontSize);
  }
  _accept->label()->setFontSize(size);
  _accept->invalidate();
  // raised by one point beside the label
  _acceptIcon->setY(_acceptIcon->y() - 1);
  // Comes last, after the text, icon and font size have been changed.
  FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

}  // namespace tessilon
