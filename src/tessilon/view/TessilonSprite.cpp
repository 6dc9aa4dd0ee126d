/*
 * Gives the game's views their logging and their delayed building of children. The constructor
 * only registers a listener; the first ADDED_TO_STAGE event removes it and calls createChildren().
 * By then the subclass constructor has normally finished, so the virtual call reaches the
 * subclass's version.
 */
#include "tessilon/view/TessilonSprite.h"

#include "platform/display/Event.h"
#include "tessilon/util/Log.h"

namespace tessilon {

TessilonSprite::TessilonSprite(std::string name)
    : _viewName(std::move(name)), _logPrefix("[VIEW] " + _viewName + " - ") {
  log("initialize");
  _stageListener = platform::display::Sprite::addEventListener(
      platform::display::Event::ADDED_TO_STAGE, [this](platform::display::Event&) {
        if (!_stageListener) return;
        platform::display::Sprite::removeEventListener(_stageListener);
        // Cleared before the children are built, so a further event during building is turned away
        // by the check above.
        _stageListener = 0;
        createChildren();
      });
}

TessilonSprite::~TessilonSprite() = default;

void TessilonSprite::createChildren() { log("createChildren"); }

void TessilonSprite::bringToFront(const platform::display::DisplayObject* child) {
  // An object that is not a child of this view is ignored.
  if (getChildIndex(child) < 0) return;
  setChildIndex(child, numChildren() - 1);
}

void TessilonSprite::log(const std::string& msg, const std::vector<platform::mvc::Body>& params) const {
  Log::log(_logPrefix, msg, params);
}

}  // namespace tessilon
