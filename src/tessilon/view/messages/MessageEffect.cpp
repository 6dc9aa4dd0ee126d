/*
 * Shows one message line: a background, a text and, to its left, either a still icon or a busy
 * image, chosen by the type. Text and type may be set before the children exist; they are stored,
 * and applyData() puts them on screen once createChildren() has run. start() and stop() then drive
 * the tween of whichever image the current type selects.
 */
#include "tessilon/view/messages/MessageEffect.h"

#include <numbers>

#include "platform/tween/Ease.h"

namespace tessilon {

using platform::display::Image;
namespace Ease = platform::tween::Ease;

MessageEffect::MessageEffect(std::shared_ptr<platform::tween::Juggler> juggler)
    : TessilonSprite("MessageEffect"), _juggler(std::move(juggler)) {
  TessilonSprite::setTouchable(false);
}

// The juggler is shared and may outlive this object, so its tweens are taken off while the images
// still exist.
MessageEffect::~MessageEffect() { stop(); }

void MessageEffect::createChildren() {
  TessilonSprite::createChildren();
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  _background = Image::make(p.busyBackground());
  _icon = Image::make(p.errorIcon());
  // Pivot at the centre in whole pixels (a width of 35 gives 17), so start() shrinks the icon
  // about its middle.
  _icon->setPivot(static_cast<int>(_icon->width()) >> 1, static_cast<int>(_icon->height()) >> 1);
  _icon->setPosition(50, 48);
  _busyAnimation = Image::make(p.loadingAnimation());
  _busyAnimation->setPivot(34, 34);
  _busyAnimation->setPosition(52, 49);
  _text = std::make_shared<platform::display::TextField>(486, 79, "", p.getGreenFont(32), 32, 0xFFFFFF);
  _text->setPosition(94, 9);
  _text->setAutoScale(true);
  _text->setHAlign(platform::display::HAlign::Left);
  _text->setVAlign(platform::display::VAlign::Center);
  for (platform::display::DisplayObject* o : std::initializer_list<platform::display::DisplayObject*>{
           _background.get(), _icon.get(), _busyAnimation.get(), _text.get()}) {
    o->setTouchable(false);
  }
  addChild(_background);
  addChild(_text);
  // Set only after every child exists, because the setters then call applyData(), which
  // dereferences them.
  initialized = true;
  applyData();
}

void MessageEffect::setMessage(const std::string& text) {
  _message = text;
  if (initialized) applyData();
}

void MessageEffect::setType(int type) {
  _type = type;
  if (initialized) applyData();
}

void MessageEffect::applyData() {
  const auto& p = *bitmapProvider;
  _text->setText(_message);
  if (_type == TYPE_ERROR) {
    _text->setFontName(p.getSizedFont(32));
    _text->setColor(ERROR_TINT);
  } else {
    _text->setFontName(p.getGreenFont(32));
    _text->setColor(0xFFFFFF);
  }
  _text->setFontSize(32);
  // Both come off first, so exactly one is attached whatever the previous type was.
  _icon->removeFromParent();
  _busyAnimation->removeFromParent();
  if (_type == TYPE_BUSY) {
    addChild(_busyAnimation);
  } else {
    _icon->setTexture(_type == TYPE_ERROR ? p.errorIcon() : p.infoIcon());
    addChild(_icon);
  }
}

void MessageEffect::start() {
  if (!initialized || !_juggler) return;
  if (_type == TYPE_BUSY) {
    _juggler->removeTweens(_busyAnimation.get());
    _busyAnimation->setRotation(0);
    // Weak, so the callback does not own the image and does nothing once it is gone.
    std::weak_ptr<Image> wheel = _busyAnimation;
    _juggler
        ->tweenValue(
            _busyAnimation, 0, std::numbers::pi, 0.6,
            [wheel](double radians) {
              if (auto w = wheel.lock()) w->setRotation(radians);
            },
            Ease::linear)
        .repeatCount(0);
  } else {
    _juggler->removeTweens(_icon.get());
    _icon->setScale(1);
    _juggler->tween(_icon, 0.3, {.scale = 0.6}, Ease::linear).reverse().repeatCount(0);
  }
}

void MessageEffect::stop() {
  if (!initialized || !_juggler) return;
  // The current type picks the image to reset, so call this before changing the type.
  if (_type == TYPE_BUSY) {
    _juggler->removeTweens(_busyAnimation.get());
    _busyAnimation->setRotation(0);
  } else {
    _juggler->removeTweens(_icon.get());
    _icon->setScale(1);
  }
}

}  // namespace tessilon
