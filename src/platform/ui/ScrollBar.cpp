/*
 * Places a thumb from the numbers its owner passes to update(), and turns touches on the strip
 * back into positions for the owner's setter. Showing and fading share one tween owner, so
 * removing its tweens cancels a pending or running fade. Pointer and drag flags decide both the
 * thumb's thickness and whether a fade may start. The owner must call update() before scrolled()
 * or setPointerOver(), as these test the stored sizes.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/display/Touch.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenOwner.h"

namespace tessilon::platform::ui {

ScrollBar::ScrollBar(std::shared_ptr<tween::Juggler> juggler, Setter setPosition)
    : _juggler(std::move(juggler)),
      _setPosition(std::move(setPosition)),
      _thumb(std::make_shared<display::Quad>(1, 1, THUMB_COLOR)),
      _tweenOwner(std::make_shared<tween::TweenOwner>()) {
  _thumb->setAlpha(THUMB_ALPHA);
  _thumb->setTouchable(false);
  addChild(_thumb);
  // Starts hidden by both measures that isShown() tests, until the first show().
  setVisible(false);
  setAlpha(0);
  addListener<display::TouchEvent>(display::TouchEvent::TOUCH,
                                   [this](display::TouchEvent& e) { onTouch(e); });
}

ScrollBar::~ScrollBar() {
  if (_juggler) _juggler->removeTweens(_tweenOwner);
}

void ScrollBar::update(double viewWidth, double viewHeight, double contentHeight, double position) {
  _width = viewWidth;
  _view = viewHeight;
  _content = contentHeight;
  _position = position;
  // Content that shrinks to fit takes the bar away at once, even in the middle of a drag.
  if (!isScrollable() && isShown()) hide();
  placeThumb();
}

// With a view of 206 and content of 824 the track is 200 long and the thumb a quarter of it, 50.
// At position 309 of 618 the share is 0.5, so the thumb's top is at 3 + 150 * 0.5 = 78.
void ScrollBar::placeThumb() {
  const double length = track();
  // the visible part of the content, but long enough to take hold of
  double height = _content > 0 ? length * std::min(1.0, _view / _content) : length;
  // The outer min wins on a track shorter than MIN_THUMB: the thumb then fills the track instead
  // of sticking out.
  height = std::min(length, std::max(height, MIN_THUMB));
  // pulled past an end, the thumb shortens by the overshoot, as the content shows a gap
  const double max = maxPosition();
  const double over = _position < 0 ? -_position : (_position > max ? _position - max : 0);
  // In the example above, a pull to -103 is half the view and shortens the thumb from 50 to 25. It
  // stops shrinking at MIN_THUMB, or at its own height if that is less.
  if (over > 0 && _view > 0) height = std::max(std::min(MIN_THUMB, height), height * (1 - over / _view));
  const double share = max > 0 ? std::clamp(_position / max, 0.0, 1.0) : 0;
  const double thickness = (_pointerOnBar || isDragging()) ? HOVER_THICKNESS : THICKNESS;
  _thumb->setWidth(thickness);
  _thumb->setHeight(height);
  _thumb->setPosition(_width - MARGIN - thickness, MARGIN + (length - height) * share);
}

void ScrollBar::scrolled() {
  if (!isScrollable()) return;
  show();
  scheduleHide();
}

void ScrollBar::setPointerOver(bool over) {
  if (over == _pointerOver) return;
  _pointerOver = over;
  // Leaving the box means leaving the strip too, so the thumb goes back to its resting thickness.
  if (!over) _pointerOnBar = false;
  if (!isScrollable()) return;
  if (over) {
    show();
  } else {
    scheduleHide();
  }
  placeThumb();
}

void ScrollBar::show() {
  if (_juggler) _juggler->removeTweens(_tweenOwner);
  setVisible(true);
  setAlpha(1);
}

void ScrollBar::hide() {
  if (_juggler) _juggler->removeTweens(_tweenOwner);
  // Forgetting the touch ends the drag: later moves of that finger no longer scroll.
  _touchId = -1;
  _pointerOnBar = false;
  setAlpha(0);
  setVisible(false);
}

void ScrollBar::scheduleHide() {
  if (!isShown() || !_juggler) return;
  // Removed before the test below, so a fade already waiting can't run while the bar is held.
  _juggler->removeTweens(_tweenOwner);
  // kept while it is held or the pointer is over the box
  if (isDragging() || _pointerOnBar || _pointerOver) return;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  _juggler
      ->tweenValue(
          _tweenOwner, alpha(), 0, FADE_SECONDS,
          [this, weak](double value) {
            if (!weak.expired()) setAlpha(value);
          },
          tween::Ease::linear)
      .delay(HIDE_DELAY)
      .onComplete([this, weak] {
        if (!weak.expired()) setVisible(false);
      });
}

bool ScrollBar::inStrip(display::Point local) const {
  return local.x >= _width - HIT_WIDTH && local.x < _width && local.y >= 0 && local.y < _view;
}

display::DisplayObject* ScrollBar::hitTest(display::Point local, bool forTouch) {
  if (forTouch && (!touchable() || !isShown())) return nullptr;
  if (!visible() || !isScrollable()) return nullptr;
  // The bar answers for the whole strip itself, as the thumb is not touchable. At a width of 300
  // the strip covers x from 284 up to, but not including, 300.
  return inStrip(local) ? this : nullptr;
}

void ScrollBar::onTouch(display::TouchEvent& event) {
  const display::Touch* touch = event.getTouch(*this);
  if (!touch) {
    // the pointer went from the strip onto something else
    if (_pointerOnBar && !isDragging()) {
      _pointerOnBar = false;
      placeThumb();
      scheduleHide();
    }
    return;
  }
  if (_touchId != -1 && touch->id != _touchId) return;
  // the box under the bar must not scroll or tap by these touches
  event.stopPropagation();
  const display::Point local = touch->getLocation(*this);
  const double length = track();
  const double height = _thumb->height();
  // The inverse of placeThumb(). With track 200, thumb 50 and position range 618, a press at y =
  // 103 taken at the thumb's middle (25) gives (103 - 25 - 3) / 150 = 0.5, so position 309. A
  // thumb that fills the track has no room to move and gives 0.
  auto follow = [&](double y) {
    const double room = length - height;
    const double share = room > 0 ? std::clamp((y - _grab - MARGIN) / room, 0.0, 1.0) : 0;
    if (_setPosition) _setPosition(share * maxPosition());
  };
  switch (touch->phase) {
    case display::TouchPhase::Hover:
      if (!_pointerOnBar) {
        _pointerOnBar = true;
        show();
        if (_juggler) _juggler->removeTweens(_tweenOwner);
        placeThumb();
      }
      break;
    case display::TouchPhase::Began: {
      // Set before follow() runs: the owner's setter may call scrolled(), and scheduleHide() then
      // sees the drag and starts no fade.
      _touchId = touch->id;
      show();
      if (_juggler) _juggler->removeTweens(_tweenOwner);
      const double top = _thumb->y();
      if (local.y >= top && local.y < top + height) {
        _grab = local.y - top;
      } else {
        // beside the thumb: its middle jumps under the pointer, then it follows
        _grab = height / 2;
        follow(local.y);
      }
      placeThumb();
      break;
    }
    case display::TouchPhase::Moved:
      if (_touchId != -1) follow(local.y);
      break;
    case display::TouchPhase::Ended:
      // Cleared first, because placeThumb() and scheduleHide() both ask isDragging().
      _touchId = -1;
      _pointerOnBar = inStrip(local);
      placeThumb();
      scheduleHide();
      break;
    case display::TouchPhase::Stationary:
      break;
  }
}

}  // namespace tessilon::platform::ui
