/*
 * Lays a number out from left to right as a sign and up to four digit pictures, using images
 * borrowed from Factory for the object's whole life. Each layout starts afresh: applyData takes
 * all children off, refills the list of free images and calls place() for each picture, which
 * moves the running width along. The final width and height then give the pivot.
 */
#include "tessilon/view/effects/GainPointsEffect.h"

#include <algorithm>
#include <cstdlib>

#include "tessilon/util/Factory.h"

namespace tessilon {

using platform::display::TexturePtr;

GainPointsEffect::GainPointsEffect() : TessilonSprite("GainPointsEffect") {
  TessilonSprite::setTouchable(false);
}

GainPointsEffect::~GainPointsEffect() {
  // The images leave the display list before they go back to Factory, so none is handed over while
  // still a child here.
  removeChildren();
  for (auto& image : _imageBuffer) Factory::putImage(image);
}

void GainPointsEffect::createChildren() {
  TessilonSprite::createChildren();
  for (int i = 0; i < BUFFER_SIZE; ++i) _imageBuffer.push_back(Factory::getImage());
  initialized = true;
  applyData();
}

void GainPointsEffect::setNumber(std::int32_t value) {
  _number = value;
  if (initialized) applyData();
}

void GainPointsEffect::place(const TexturePtr& texture, double advance) {
  if (_availableImages.empty()) return;
  auto image = _availableImages.back();
  _availableImages.pop_back();
  image->setTexture(texture);
  image->readjustSize();
  image->setPosition(_currentWidth, 0);
  addChild(image);
  _currentWidth += advance;
  _currentHeight = std::max(_currentHeight, texture ? texture->height() : 0.0);
}

void GainPointsEffect::applyData() {
  _currentWidth = 0;
  _currentHeight = 0;
  // Copies the pointers only; place() uses up this list while _imageBuffer keeps all five for the
  // next layout.
  _availableImages = _imageBuffer;
  removeChildren();
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;
  _negative = _number < 0;
  // five images hold four digits: larger values show as 9999
  const std::int64_t magnitude = std::min<std::int64_t>(std::llabs(static_cast<std::int64_t>(_number)), 9999);
  if (useSign) {
    auto sign = _negative ? p.effectPointsMinus() : p.effectPointsPlus();
    place(sign, sign ? sign->width() : 0);
  }
  const int digits = magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
  int divisor = 1;
  for (int i = 1; i < digits; ++i) divisor *= 10;
  // Takes the digits from the highest down: 507 has three digits, so the divisor runs 100, 10, 1
  // and yields 5, 0, 7.
  for (; divisor > 0; divisor /= 10) {
    const int digit = static_cast<int>(magnitude / divisor % 10);
    auto texture = _negative ? p.getPointsNegativeEffectNumber(digit) : p.getPointsEffectNumber(digit);
    place(texture, (texture ? texture->width() : 0) - DIGIT_OVERLAP);
  }
  // Halves whole pixels: a width of 45.6 becomes 45, then 22.
  setPivot(static_cast<double>(static_cast<int>(_currentWidth) >> 1),
           static_cast<double>(static_cast<int>(_currentHeight) >> 1));
}

}  // namespace tessilon
