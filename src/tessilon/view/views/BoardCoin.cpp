/*
 * Adds two things to the plain tile: a fade for fields closed to drops, and a mark overlay that is
 * taken from the image factory on first use and handed back on destruction.
 */
#include "tessilon/view/views/BoardCoin.h"

#include "tessilon/util/Factory.h"

namespace tessilon {

BoardCoin::~BoardCoin() {
  if (_markOverlay) {
    _markOverlay->removeFromParent();
    Factory::putImage(_markOverlay);
  }
}

void BoardCoin::setMarked(bool value) {
  _marked = value;
  if (value) {
    if (!_markOverlay) {
      _markOverlay = Factory::getImage();
      _markOverlay->setTexture(bitmapProvider->coinMarkedOverlay());
      if (_markOverlay->texture()) _markOverlay->readjustSize();
      _markOverlay->setTouchable(false);
    }
    _markOverlay->setPosition(0, 0);
    addChild(_markOverlay);
  } else if (_markOverlay) {
    _markOverlay->removeFromParent();
  }
}

void BoardCoin::redraw() {
  Coin::redraw();
  // Read at redraw time, so a changed dropEnabled shows after the next redraw.
  if (data()) setAlpha(data()->dropEnabled ? 1.0 : 0.1);
}

}  // namespace tessilon
