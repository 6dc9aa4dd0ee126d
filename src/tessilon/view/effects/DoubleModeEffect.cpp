/*
 * Builds a ring and a text image in createChildren and hands both to the juggler, which turns one
 * and pulses the other. The multiplier picks the text's texture and, at building time, decides
 * whether the animation starts. stop() finds the tweens by their image, so each tween has to be
 * registered on the image it moves.
 */
#include "tessilon/view/effects/DoubleModeEffect.h"

#include <numbers>

#include "platform/tween/Ease.h"

namespace tessilon {

namespace {

constexpr double DEGREES_TO_RADIANS = std::numbers::pi / 180.0;

// The pivot is measured in unscaled pixels, so the scale is divided out: an image drawn 200 wide
// at scale 2 gets 200 / 2 / 2 = 50. The scale must not be 0.
void centre(platform::display::Image& image) {
  image.readjustSize();
  image.setPivot(image.width() / 2 / image.scaleX(), image.height() / 2 / image.scaleY());
}

}  // namespace

DoubleModeEffect::DoubleModeEffect(std::shared_ptr<platform::tween::Juggler> juggler, Art art)
    : TessilonSprite("DoubleModeEffect"), _juggler(std::move(juggler)), _art(std::move(art)) {
  TessilonSprite::setTouchable(false);
}

DoubleModeEffect::~DoubleModeEffect() { stop(); }

platform::display::TexturePtr DoubleModeEffect::ringTexture() const {
  if (_art.ring) return _art.ring();
  return bitmapProvider ? bitmapProvider->multiplierRing() : nullptr;
}

platform::display::TexturePtr DoubleModeEffect::textTexture() const {
  if (_art.text) return _art.text(_multiplier);
  return bitmapProvider ? bitmapProvider->getMultiplierText(_multiplier) : nullptr;
}

void DoubleModeEffect::createChildren() {
  TessilonSprite::createChildren();
  _ring = platform::display::Image::make(ringTexture());
  _text = platform::display::Image::make(textTexture());
  centre(*_ring);
  centre(*_text);
  _ring->setTouchable(false);
  _text->setTouchable(false);
  addChild(_ring);
  addChild(_text);
  initialized = true;
  if (_multiplier != 1) start();
}

void DoubleModeEffect::setMultiplier(std::int32_t value) {
  _multiplier = value;
  if (isBuilt()) showText();
}

// A running pulse leaves the text at some scale between its limits. The new texture is measured at
// scale 1 and the old scale put back, so the swap causes no jump in size.
void DoubleModeEffect::showText() {
  const double scale = _text->scaleX();
  _text->setScale(1);
  _text->setTexture(textTexture());
  centre(*_text);
  _text->setScale(scale);
}

void DoubleModeEffect::start() {
  // Without this a second start would leave two sets of tweens driving the same images.
  stop();
  if (!isBuilt() || !_juggler) return;
  _ring->setRotation(0);
  _text->setScale(TEXT_SCALE_FROM);

  std::weak_ptr<platform::display::Image> ring = _ring;
  // Each one-second pass goes from 0 to -355 degrees and begins again at 0, which looks like a
  // step of 5 degrees.
  _juggler
      ->tweenValue(
          _ring, 0, RING_DEGREES_PER_SECOND * DEGREES_TO_RADIANS, 1.0,
          [ring](double radians) {
            if (auto r = ring.lock()) r->setRotation(radians);
          },
          platform::tween::Ease::linear)
      .repeatCount(0);
  _juggler->tween(_text, TEXT_PULSE_SECONDS, {.scale = TEXT_SCALE_TO}, platform::tween::Ease::linear)
      .reverse()
      .repeatCount(0);
}

void DoubleModeEffect::stop() {
  if (!_juggler) return;
  if (_ring) _juggler->removeTweens(_ring.get());
  if (_text) _juggler->removeTweens(_text.get());
}

bool DoubleModeEffect::isRunning() const {
  return _juggler && _ring && _juggler->containsTweens(_ring.get()) && _juggler->containsTweens(_text.get());
}

IDisplayObject::Point DoubleModeEffect::globalCenter() const { return TessilonSprite::localToGlobal({0, 0}); }

}  // namespace tessilon
