/*
 * Shows or hides the new-tile overlay, an image taken from the Factory on the first mark and
 * returned when the tile is destroyed.
 */
#include "tessilon/view/views/StoreCoin.h"

#include "tessilon/util/Factory.h"

namespace tessilon {

StoreCoin::~StoreCoin() {
  if (_newOverlay) {
    _newOverlay->removeFromParent();
    Factory::putImage(_newOverlay);
  }
}

void StoreCoin::setMarked(bool value) {
  _marked = value;
  if (value) {
    if (!_newOverlay) {
      _newOverlay = Factory::getImage();
      _newOverlay->setTexture(bitmapProvider->coinNewOverlay());
      if (_newOverlay->texture()) _newOverlay->readjustSize();
      _newOverlay->setTouchable(false);
    }
    _newOverlay->setPosition(0, 0);
    addChild(_newOverlay);
  } else if (_newOverlay) {
    // Detached but kept, so the next mark reuses the same image.
    _newOverlay->removeFromParent();
  }
}

}  // namespace tessilon
