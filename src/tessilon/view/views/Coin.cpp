/*
 * Draws a tile record with three images taken from the factory and returned in the destructor: a
 * background and two slots for digits or an icon. A record set before the children exist is stored
 * and drawn once they do. Each redraw hides both slots first, so nothing of the previous record
 * remains.
 */
#include "tessilon/view/views/Coin.h"

#include "tessilon/model/constants/CoinType.h"
#include "tessilon/util/Factory.h"

namespace tessilon {

using platform::display::ImagePtr;
using platform::display::TexturePtr;

namespace {

// A null texture hides the image instead of leaving the old picture visible.
void show(const ImagePtr& image, const TexturePtr& texture, double x, double y) {
  image->setTexture(texture);
  if (texture) image->readjustSize();
  image->setPosition(x, y);
  image->setVisible(texture != nullptr);
}

}  // namespace

Coin::Coin(std::string name) : TessilonSprite(std::move(name)) {}

Coin::~Coin() {
  for (const auto& image : {_background, _digit1, _digit2}) {
    if (image) {
      image->removeFromParent();
      Factory::putImage(image);
    }
  }
}

void Coin::setData(CoinPtr coin) {
  _data = std::move(coin);
  if (_data && initialized) applyData();
}

void Coin::createChildren() {
  TessilonSprite::createChildren();
  _inner = std::make_shared<platform::display::Sprite>();
  _background = Factory::getImage();
  _digit1 = Factory::getImage();
  _digit2 = Factory::getImage();
  show(_background, bitmapProvider->getCoinBackground(CoinType::TYPE_BANK_NUMBER), 0, 0);
  _digit1->setVisible(false);
  _digit2->setVisible(false);
  for (const auto& image : {_background, _digit1, _digit2}) {
    image->setTouchable(false);
    _inner->addChild(image);
  }
  addChild(_inner);
  // the hexagon decides; neighbouring boxes overlap
  if (const auto mask = bitmapProvider->getCoinHitMask()) {
    // The box is tested before the mask, so the mask is asked only about points inside 91 x 80.
    // The lambda holds its own copy of the mask pointer.
    setHitArea([mask](platform::display::Point p) {
      return p.x >= 0 && p.y >= 0 && p.x <= WIDTH && p.y <= HEIGHT && mask->contains(p);
    });
  } else {
    setHitArea(
        [](platform::display::Point p) { return p.x >= 0 && p.y >= 0 && p.x <= WIDTH && p.y <= HEIGHT; });
  }
  initialized = true;
  if (_data) applyData();
}

void Coin::applyData() { redraw(); }

void Coin::redraw() {
  if (!_data || !_background) return;
  const auto& provider = *bitmapProvider;
  const auto type = _data->type;
  show(_background, provider.getCoinBackground(type), 0, 0);
  _digit1->setVisible(false);
  _digit2->setVisible(false);
  // A type that matches none of the branches shows the bare background.
  if (type <= CoinType::TYPE_BOARD_NUMBER) {
    const int n = _data->number;
    if (n < 10) {
      show(_digit1, provider.getCoinNumber(n), 33, 18);
    } else {
      // 27 is drawn as 2 at x = 22 and 7 at x = 45; a single digit sits between them at 33.
      show(_digit1, provider.getCoinNumber(n / 10 % 10), 22, 18);
      show(_digit2, provider.getCoinNumber(n % 10), 45, 18);
    }
  } else if (type == CoinType::TYPE_2X || type == CoinType::TYPE_3X) {
    show(_digit1, provider.getCoinIcon(type), 28, 29);
  } else if (type >= CoinType::TYPE_PLUS) {
    show(_digit1, provider.getCoinIcon(type), 25, 29);
  }
}

}  // namespace tessilon
