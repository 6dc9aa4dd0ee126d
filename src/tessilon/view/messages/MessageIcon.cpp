/*
 * Builds a small badge from a picture and a centred count and flattens it. A count set before the
 * children exist is just stored; createChildren then applies it through applyData, once the label
 * is there.
 */
#include "tessilon/view/messages/MessageIcon.h"

#include <string>

#include "platform/display/Event.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/FlattenUtil.h"

namespace tessilon {

MessageIcon::MessageIcon() : TessilonSprite("MessageIcon") {
  // 35 / 2 in whole pixels, so scaling keeps the middle of the badge in place.
  setPivot(17, 17);
  platform::display::Sprite::setTouchable(false);
  // Flattening is kept while off the stage only until the next addition.
  Sprite::addEventListener(platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
    if (initialized) flatten();
  });
}

MessageIcon::~MessageIcon() = default;

void MessageIcon::setNumberOfMessages(std::int32_t value) {
  _numberOfMessages = value;
  if (initialized) applyData();
}

void MessageIcon::createChildren() {
  TessilonSprite::createChildren();
  _background = Factory::getImage();
  _background->setTexture(bitmapProvider ? bitmapProvider->buttonIconNewMessage() : nullptr);
  _background->setScale(1);
  _background->readjustSize();
  addChild(_background);
  _label =
      platform::ui::Label::make("", bitmapProvider ? bitmapProvider->getSizedFont(22) : "", 22, 0xffffff);
  _label->setWidth(27);
  _label->setHAlign(platform::display::HAlign::Center);
  _label->setPosition(4, 4);
  addChild(_label);
  initialized = true;
  applyData();
}

void MessageIcon::applyData() {
  // The text changes first: a flattened sprite goes on showing the picture it was flattened with
  // until it is flattened again.
  _label->setText(std::to_string(_numberOfMessages));
  FlattenUtil::safeFlatten(std::static_pointer_cast<platform::display::Sprite>(ptr()));
}

}  // namespace tessilon
