/*
 * Moves a view port up and down behind a clip, driven by drag, throw, wheel and scroll bar. These
 * all go through setVerticalScrollPosition(), which clamps, moves the content, updates the bar and
 * dispatches SCROLL. A touch becomes a drag after a minimum distance, and on release it either
 * ends or turns into a tweened throw. SCROLL_START and SCROLL_COMPLETE frame drag and throw as one
 * scroll; wheel and bar send SCROLL alone.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/ScrollEvent.h"
#include "platform/tween/Ease.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {

ScrollContainer::ScrollContainer(std::shared_ptr<tween::Juggler> juggler)
    : _juggler(std::move(juggler)), _viewPort(LayoutGroup::make()) {
  addChild(_viewPort);
  _scrollBar = ScrollBar::make(_juggler, [this](double position) {
    // A throw still running would overwrite the position the bar asks for on its next step.
    if (_throwing) stopScrolling();
    setVerticalScrollPosition(position);
  });
  addChild(_scrollBar);
  addListener<display::TouchEvent>(display::TouchEvent::TOUCH,
                                   [this](display::TouchEvent& e) { onTouch(e); });
  addListener<display::ScrollEvent>(display::ScrollEvent::WHEEL,
                                    [this](display::ScrollEvent& e) { onWheel(e); });
}

void ScrollContainer::onWheel(display::ScrollEvent& event) {
  // A finger holding the content takes precedence over the wheel.
  if (_dragging || !canScroll()) return;
  const double before = _position;
  if (_throwing) stopScrolling();
  setVerticalScrollPosition(_position - event.deltaY() * display::ScrollEvent::POINTS_PER_STEP);
  // at an end the wheel goes on to a container further out
  if (_position != before) event.stopPropagation();
}

double ScrollContainer::maxVerticalScrollPosition() const {
  // Content 900 high in a box of 400 gives 500; content that fits gives 0.
  return std::max(0.0, _viewPort->height() - actualHeight());
}

bool ScrollContainer::canScroll() const {
  if (_policy == Policy::Off) return false;
  // Policy::On lets a drag begin even when the content fits, though the position then stays at 0.
  return _policy == Policy::On || maxVerticalScrollPosition() > 0;
}

void ScrollContainer::setVerticalScrollPosition(double position) {
  const double clamped = std::clamp(position, 0.0, maxVerticalScrollPosition());
  // Pushing on against an end therefore sends no SCROLL and does not wake the bar.
  if (clamped == _position) return;
  _position = clamped;
  _viewPort->setY(-_position);
  // The bar needs the new numbers before scrolled(), which does nothing unless they say the
  // content is scrollable.
  syncScrollBar();
  _scrollBar->scrolled();
  dispatchEventWith(ControlEvent::SCROLL);
}

void ScrollContainer::syncScrollBar() {
  _scrollBar->update(actualWidth(), actualHeight(), _viewPort->height(), _position);
}

void ScrollContainer::stopScrolling() {
  if (_juggler) _juggler->removeTweens(_touchScroll.tweenOwner());
  _throwing = false;
  _dragging = false;
  _touchId = -1;
  // Comes last, so SCROLL_COMPLETE listeners find the drag and throw flags already cleared.
  endScroll();
}

void ScrollContainer::beginScroll() {
  // The flag pairs the events: a second begin, or an end without a begin, dispatches nothing.
  if (_scrolling) return;
  _scrolling = true;
  dispatchEventWith(ControlEvent::SCROLL_START);
}

void ScrollContainer::endScroll() {
  if (!_scrolling) return;
  _scrolling = false;
  dispatchEventWith(ControlEvent::SCROLL_COMPLETE);
}

void ScrollContainer::cancelContentTouches() {
  display::Event cancel(ControlEvent::TOUCH_CANCEL);
  _viewPort->broadcastEvent(cancel);
}

void ScrollContainer::onTouch(display::TouchEvent& event) {
  const display::Touch* touch = event.getTouch(*this);
  if (!touch) {
    // a hover that ends elsewhere: the pointer left the box
    if (!event.touches().empty() && event.touches().front().phase == display::TouchPhase::Hover)
      _scrollBar->setPointerOver(false);
    return;
  }
  if (touch->phase == display::TouchPhase::Hover) {
    // The bar may hold sizes from before the last change, and setPointerOver() decides by them
    // whether to show.
    syncScrollBar();
    _scrollBar->setPointerOver(true);
    return;
  }
  // One finger owns the scroll from Began to Ended; others are ignored meanwhile.
  if (_touchId != -1 && touch->id != _touchId) return;
  switch (touch->phase) {
    case display::TouchPhase::Began:
      if (_throwing) {
        // This touch stops the list; it must not tap what lies under it.
        stopScrolling();
        cancelContentTouches();
      }
      _touchId = touch->id;
      _startY = touch->global.y;
      _startPosition = _position;
      _touchScroll.begin(now(), touch->global.y);
      break;
    case display::TouchPhase::Moved: {
      if (_touchId == -1) break;
      const double dy = touch->global.y - _startY;
      if (!_dragging && std::abs(dy) >= MIN_DRAG_DISTANCE && canScroll()) {
        _dragging = true;
        // Follow from here, so the content does not jump by the threshold.
        _startY = touch->global.y;
        _startPosition = _position;
        // The content has been following this touch as a possible tap; from here on it belongs to
        // the scroll.
        cancelContentTouches();
        beginScroll();
      }
      if (_dragging) {
        // The scale of the path from stage to content (the list may sit in a scaled view).
        const double scale = getBounds(nullptr).height / std::max(1e-9, actualHeight());
        setVerticalScrollPosition(_startPosition - (touch->global.y - _startY) / scale);
      }
      // Recorded before the threshold is reached too, so a short quick flick still has samples to
      // measure.
      _touchScroll.move(now(), touch->global.y);
      break;
    }
    case display::TouchPhase::Ended: {
      if (_touchId == -1) break;
      _touchId = -1;
      if (!_dragging) break;
      _dragging = false;
      // The finger's speed over the last moments; none when it rested before letting go.
      const double speed = _touchScroll.releaseSpeed(now(), touch->global.y);
      // An upward finger has a negative speed and so raises the position. From 100 with a maximum
      // of 500, a product of -250 aims at 350, and one of -900 stops at 500.
      const double target = std::clamp(_position - speed * THROW_FACTOR, 0.0, maxVerticalScrollPosition());
      // With no throw to wait for, the scroll ends here; otherwise the tween's completion or
      // stopScrolling() ends it.
      if (!_juggler || !TouchScroll::isThrow(speed) || target == _position) {
        endScroll();
        break;
      }
      // Lets the next press, wheel step or bar drag know there is a tween to stop.
      _throwing = true;
      _juggler
          ->tweenValue(
              _touchScroll.tweenOwner(), _position, target, THROW_SECONDS,
              [this](double value) { setVerticalScrollPosition(value); }, tween::Ease::easeOut)
          .onComplete([this] {
            _throwing = false;
            endScroll();
          });
      break;
    }
    case display::TouchPhase::Hover:
    case display::TouchPhase::Stationary:
      break;
  }
}

// Without an explicit size the box is as large as its content, so scrolling needs a height set
// from outside.
display::Rectangle ScrollContainer::measure() const {
  const auto b = _viewPort->bounds();
  return {0, 0, b.width, b.height};
}

void ScrollContainer::update() {
  setClipRect(display::Rectangle{0, 0, actualWidth(), actualHeight()});
  // Content or box may have changed size since the last layout. At position 500, content shrinking
  // from 900 to 600 in a box of 400 pulls the position back to 200. It is set directly, so this
  // correction sends no SCROLL.
  const double clamped = std::clamp(_position, 0.0, maxVerticalScrollPosition());
  _position = clamped;
  _viewPort->setY(-_position);
  syncScrollBar();
}

display::DisplayObject* ScrollContainer::hitTest(display::Point local, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  // Content scrolled out of the box is clipped from view and must not take touches there.
  if (!display::Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return nullptr;
  if (auto* hit = Control::hitTest(local, forTouch)) return hit;
  // Empty parts of the box still start a drag.
  return this;
}

}  // namespace tessilon::platform::ui
