/*
 * Opens a box on the stage beside another object and takes it down again. show() puts the optional
 * cover and then the callout on the stage, adds a touch listener there, lays out the parts and
 * then places the box, since the place depends on its size. close() undoes this and ends with
 * CLOSE. The open flag, the weak stage reference and the listener id link the two.
 */
#include "platform/ui/Callout.h"

#include <algorithm>

#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {

Callout::Callout() : _cover(std::make_shared<display::Quad>(1, 1, 0x000000)) { _cover->setAlpha(0); }

// A callout destroyed while open still has its listener on the stage; after close() the id is 0
// and nothing is removed here.
Callout::~Callout() {
  if (auto stage = _stage.lock(); stage && _stageListener) stage->removeEventListener(_stageListener);
}

CalloutPtr Callout::show(display::DisplayObjectPtr content, const display::DisplayObject& origin,
                         Direction direction, bool isModal) {
  auto* stage = origin.stage();
  if (!stage) return nullptr;
  auto stagePtr = stage->ptr();
  CalloutPtr callout = calloutFactory ? calloutFactory() : nullptr;
  if (!callout) callout = make();
  callout->setContent(std::move(content));
  if (isModal) {
    // The cover is a 1 by 1 quad, so its scale equals its size in stage units. It is added before
    // the callout so that it lies beneath it.
    callout->_cover->setScaleX(std::max(1.0, stage->stageWidth()));
    callout->_cover->setScaleY(std::max(1.0, stage->stageHeight()));
    stage->addChild(callout->_cover);
  }
  stage->addChild(callout);
  callout->_open = true;
  callout->_stage = stagePtr;
  // The stage holds this listener, so a strong pointer in it would keep the callout alive.
  std::weak_ptr<Callout> weak = callout;
  callout->_stageListener =
      stage->addListener<display::TouchEvent>(display::TouchEvent::TOUCH, [weak](display::TouchEvent& e) {
        auto self = weak.lock();
        if (!self || !self->_open || !self->_closeOnTouchBeganOutside) return;
        for (const auto& touch : e.touches()) {
          if (touch.phase == display::TouchPhase::Began && !touch.isTouching(*self)) {
            self->close();
            return;
          }
        }
      });
  callout->layoutParts();
  callout->positionBeside(origin.getBounds(nullptr), direction, stage->stageWidth(), stage->stageHeight());
  callout->dispatchEventWith(ControlEvent::OPEN);
  return callout;
}

void Callout::setContent(display::DisplayObjectPtr content) {
  if (_content && _content->parent() == this) removeChild(_content.get());
  _content = std::move(content);
  if (_content) addChild(_content);
  layoutParts();
}

void Callout::setBackgroundSkin(display::DisplayObjectPtr skin) {
  if (_background && _background->parent() == this) removeChild(_background.get());
  _background = std::move(skin);
  if (_background) {
    _background->setTouchable(false);
    addChildAt(_background, 0);
  }
  layoutParts();
}

void Callout::setPadding(double top, double right, double bottom, double left) {
  _padTop = top, _padRight = right, _padBottom = bottom, _padLeft = left;
  layoutParts();
}

void Callout::close() {
  if (!_open) return;
  // Cleared first, so a nested close() made while the parts are being removed returns at once.
  _open = false;
  // Leaving the stage may release the last outside reference, yet the steps below still use the
  // members and dispatch CLOSE.
  auto keepAlive = ptr();
  if (auto stage = _stage.lock(); stage && _stageListener) stage->removeEventListener(_stageListener);
  _stageListener = 0;
  _cover->removeFromParent();
  removeFromParent();
  if (_content) {
    removeChild(_content.get());
    if (_disposeContent) _content->dispose();
    _content = nullptr;
  }
  dispatchEventWith(ControlEvent::CLOSE);
}

display::Rectangle Callout::measure() const {
  const auto b = _content ? _content->bounds() : display::Rectangle{};
  return {0, 0, _padLeft + b.width + _padRight, _padTop + b.height + _padBottom};
}

void Callout::layoutParts() {
  const double w = actualWidth(), h = actualHeight();
  if (_content) {
    const auto b = _content->bounds();
    // Subtracting the content's own offset puts its visible edge, not its origin, at the padding.
    // With left padding 10, x 0 and bounds starting at -50, x becomes 60 and the edge lands at 10;
    // a second run gives 60 again.
    _content->setPosition(_padLeft - (b.x - _content->x()), _padTop - (b.y - _content->y()));
  }
  if (_background) {
    _background->setPosition(0, 0);
    _background->setWidth(w);
    _background->setHeight(h);
  }
}

void Callout::update() { layoutParts(); }

void Callout::positionBeside(const display::Rectangle& origin, Direction direction, double stageWidth,
                             double stageHeight) {
  const double w = actualWidth(), h = actualHeight();
  // With stage height 600, an origin from 500 to 540 and a callout 100 high, below would end at
  // 640 and above starts at 400, so Up is taken. Left is the fallback and is not checked for room.
  if (direction == Direction::Any) {
    // The first side with room, in the order below, above, right, left.
    if (origin.bottom() + h <= stageHeight)
      direction = Direction::Down;
    else if (origin.top() - h >= 0)
      direction = Direction::Up;
    else if (origin.right() + w <= stageWidth)
      direction = Direction::Right;
    else
      direction = Direction::Left;
  }
  double x = 0, y = 0;
  const double centreX = origin.x + origin.width / 2, centreY = origin.y + origin.height / 2;
  switch (direction) {
    case Direction::Up:
      x = centreX - w / 2, y = origin.top() - h;
      break;
    case Direction::Down:
      x = centreX - w / 2, y = origin.bottom();
      break;
    case Direction::Left:
      x = origin.left() - w, y = centreY - h / 2;
      break;
    case Direction::Right:
    case Direction::Any:
      x = origin.right(), y = centreY - h / 2;
      break;
  }
  // The inner max keeps the upper limit from falling below 0, as std::clamp needs ordered limits;
  // a callout wider than the stage sits at 0.
  x = std::clamp(x, 0.0, std::max(0.0, stageWidth - w));
  y = std::clamp(y, 0.0, std::max(0.0, stageHeight - h));
  setPosition(x, y);
}

}  // namespace tessilon::platform::ui
