/*
 * Shows a vector of records through a small set of reused row renderers. refreshRenderers() is the
 * centre: it asks the layout which rows meet the view, pools the others, fills renderers for the
 * new ones and moves _content by the scroll position. Scrolling reaches it through
 * setPositionUnclamped(); setVerticalScrollPosition() stops a running tween and clamps first,
 * while drags and tweens may pass the ends. relayout() prepares the layout only when the width
 * differs from _laidOutWidth, so code that changes rows sets that to -1. Renderers are handed
 * pointers into _items, so records are replaced through setItems(), which detaches the active rows
 * first.
 */
#include "platform/ui/List.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Event.h"
#include "platform/display/ScrollEvent.h"
#include "platform/tween/Ease.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {

List::List(std::shared_ptr<tween::Juggler> juggler)
    : _juggler(std::move(juggler)),
      _factory([] { return ListItemRenderer::make(); }),
      _layout(std::make_shared<VerticalVirtualLayout>()),
      _content(std::make_shared<display::Sprite>()) {
  addChild(_content);
  _scrollBar = ScrollBar::make(_juggler, [this](double position) {
    // While a finger drags the rows, that drag alone sets the position.
    if (_dragging) return;
    setVerticalScrollPosition(position);
  });
  addChild(_scrollBar);
  addListener<display::TouchEvent>(display::TouchEvent::TOUCH,
                                   [this](display::TouchEvent& e) { onTouch(e); });
  addListener<display::ScrollEvent>(display::ScrollEvent::WHEEL, [this](display::ScrollEvent& e) {
    const double before = _position;
    scrollBy(-e.deltaY() * display::ScrollEvent::POINTS_PER_STEP);
    // at an end the wheel goes on to a container further out
    if (_position != before) e.stopPropagation();
  });
}

List::~List() {
  // The scroll tweens call back into this list, and the shared juggler can outlive it.
  if (_juggler) _juggler->removeTweens(_touchScroll.tweenOwner());
}

// records and renderers

void List::insertItem(std::size_t index, std::any item) {
  index = std::min(index, _items.size());
  // The layout must hear of the insertion before setItems() makes it prepare for the new row
  // count.
  _layout->rowsInserted(index, 1);
  auto items = std::move(_items);
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  // setItems() keeps the selection by index, so it is shifted first: with row 3 selected,
  // inserting at 3 makes it 4, inserting at 5 leaves it 3.
  if (_selected && *_selected >= index) ++*_selected;
  setItems(std::move(items));
}

void List::setItems(std::vector<std::any> items) {
  for (auto& [index, renderer] : _active) {
    renderer->setData(nullptr, 0);
    renderer->setVisible(false);
    _pool.push_back(renderer);
  }
  _active.clear();
  _items = std::move(items);
  // A selection past the new end is dropped without a CHANGE event.
  if (_selected && *_selected >= _items.size()) _selected.reset();
  // Forces relayout() to prepare the layout even at an unchanged width, since the row count may
  // differ.
  _laidOutWidth = -1;
  relayout();
  // Set directly, so no SCROLL is dispatched: at position 600, new content of 500 in a view of 300
  // brings it to 200.
  _position = std::clamp(_position, minPosition(), std::max(minPosition(), maxVerticalScrollPosition()));
  refreshRenderers();
}

void List::setItemRendererFactory(Factory factory) {
  _factory = std::move(factory);
  for (auto& [index, renderer] : _active) renderer->removeFromParent();
  // Pooled renderers are still hidden children of _content, so they have to be taken out as well
  // as the active ones.
  for (auto& renderer : _pool) renderer->removeFromParent();
  _active.clear();
  _pool.clear();
  refreshRenderers();
}

void List::setLabelFunction(ListItemRenderer::LabelFunction fn) {
  _labelFunction = std::move(fn);
  // Passing the records through setItems() pools the active rows, and refreshRenderers() then
  // obtains them again and hands them the new function.
  setItems(std::move(_items));
}

void List::setIconFunction(ListItemRenderer::ObjectFunction fn) {
  _iconFunction = std::move(fn);
  setItems(std::move(_items));
}

void List::setAccessoryFunction(ListItemRenderer::ObjectFunction fn) {
  _accessoryFunction = std::move(fn);
  setItems(std::move(_items));
}

void List::setLayout(std::shared_ptr<VirtualLayout> layout) {
  _layout = layout ? std::move(layout) : std::make_shared<VerticalVirtualLayout>();
  invalidateLayout();
}

void List::invalidateLayout() {
  _laidOutWidth = -1;
  relayout();
  // Rows that stay in view are not obtained again, so their new place and height are set here.
  // Layouts that do not size rows place them in placeRows() during the refresh.
  if (_layout->sizesRows()) {
    for (auto& [index, renderer] : _active) {
      renderer->setY(_layout->itemTop(index));
      renderer->setHeight(_layout->itemHeight(index));
    }
  }
  refreshRenderers();
}

ListItemRendererPtr List::rendererAt(std::size_t index) const {
  const auto it = _active.find(index);
  return it == _active.end() ? nullptr : it->second;
}

ListItemRendererPtr List::obtain() {
  if (!_pool.empty()) {
    auto renderer = std::move(_pool.back());
    _pool.pop_back();
    return renderer;
  }
  auto renderer = _factory();
  ++_created;
  return renderer;
}

void List::release(std::size_t index) {
  auto it = _active.find(index);
  if (it == _active.end()) return;
  auto renderer = std::move(it->second);
  _active.erase(it);
  renderer->setData(nullptr, 0);
  // Pooled rows stay in the content, hidden: taking them out and putting them back told
  // the whole tree above about it, once per row that scrolled by.
  renderer->setVisible(false);
  _pool.push_back(std::move(renderer));
}

void List::relayout() {
  const double width = actualWidth();
  if (width == _laidOutWidth) return;
  _laidOutWidth = width;
  _layout->prepare(_items.size(), width);
}

void List::refreshRenderers() {
  relayout();
  const double height = actualHeight();
  const bool sized = _layout->sizesRows();
  // Rows that size themselves are measured only once built, which can change which rows
  // are in view; a few rounds settle it (each one measures the newly built rows).
  constexpr int MAX_ROUNDS = 4;
  for (int round = 0; round < MAX_ROUNDS; ++round) {
    const auto [first, last] = _layout->visibleRange(_position, _position + height);
    // Collected first because release() erases from _active, which would invalidate the iterator
    // of the loop above it.
    std::vector<std::size_t> gone;
    for (const auto& [index, renderer] : _active) {
      if (index < first || index >= last) gone.push_back(index);
    }
    for (std::size_t index : gone) release(index);
    for (std::size_t i = first; i < last; ++i) {
      if (_active.contains(i)) continue;
      auto renderer = obtain();
      // the list's functions, where it has them, over the renderer's own
      if (_labelFunction) renderer->setLabelFunction(_labelFunction);
      if (_iconFunction) renderer->setIconFunction(_iconFunction);
      if (_accessoryFunction) renderer->setAccessoryFunction(_accessoryFunction);
      if (sized) {
        renderer->setSize(_laidOutWidth, _layout->itemHeight(i));
        renderer->setPosition(0, _layout->itemTop(i));
      }
      // A pooled renderer is still a child of _content and only needs showing; a fresh one is
      // added after its data is set.
      const bool pooled = renderer->parent() == _content.get();
      if (pooled) renderer->setVisible(true);
      renderer->setData(&_items[i], i);
      renderer->setSelected(_selected == i);
      if (!pooled) _content->addChild(renderer);
      _active.emplace(i, std::move(renderer));
    }
    // Layouts that size their rows are done after one round; for the others placeRows() returning
    // true asks for another look at the visible range.
    if (sized || !_layout->placeRows(_active, _laidOutWidth, _position, height)) break;
  }
  _content->setY(-_position);
  _scrollBar->update(actualWidth(), height, _layout->contentHeight(), _position);
  if (_refreshView) {
    // The view sits 60 above the first row in content coordinates, so at position -60 its top
    // meets the top of the list.
    _refreshView->setY(-PULL_DISTANCE);
    _refreshView->setVisible(_position < 0 || _refreshing);
  }
}

// selection

const std::any* List::selectedItem() const { return _selected ? &_items[*_selected] : nullptr; }

void List::setSelectedIndex(std::optional<std::size_t> index) {
  if (index && *index >= _items.size()) index.reset();
  if (index == _selected) return;
  if (_selected) {
    // Only a row in view has a renderer to tell; the others get their selected state when
    // refreshRenderers() fills them.
    if (auto r = rendererAt(*_selected)) r->setSelected(false);
  }
  _selected = index;
  if (_selected) {
    if (auto r = rendererAt(*_selected)) r->setSelected(true);
  }
  dispatchEventWith(display::Event::CHANGE);
}

// scrolling

double List::maxVerticalScrollPosition() const {
  return std::max(0.0, _layout->contentHeight() - actualHeight());
}

void List::setPositionUnclamped(double position) {
  if (position == _position) return;
  _position = position;
  // Rows and scroll bar are brought up to date before SCROLL goes out, so listeners see the list
  // at its new position.
  refreshRenderers();
  _scrollBar->scrolled();
  dispatchEventWith(ControlEvent::SCROLL);
}

void List::setVerticalScrollPosition(double position) {
  stopAnimation();
  setPositionUnclamped(
      std::clamp(position, minPosition(), std::max(minPosition(), maxVerticalScrollPosition())));
}

void List::scrollBy(double dy) {
  if (_dragging) return;
  // Starts from the nearest end when the list is pulled past it: at -20, a step of 30 leads to 30,
  // not 10.
  setVerticalScrollPosition(std::clamp(_position, 0.0, maxVerticalScrollPosition()) + dy);
}

void List::scrollToIndex(std::size_t index) {
  if (index >= _items.size()) return;
  const double top = _layout->itemTop(index);
  const double bottom = top + _layout->itemHeight(index);
  // Moves no further than needed: at position 100 with a height of 300, a row from 450 to 500
  // scrolls the list to 200, and a row already in view leaves it alone.
  if (top < _position)
    setVerticalScrollPosition(top);
  else if (bottom > _position + actualHeight())
    setVerticalScrollPosition(bottom - actualHeight());
}

void List::stopAnimation() {
  if (_juggler) _juggler->removeTweens(_touchScroll.tweenOwner());
  _animating = false;
}

void List::animateTo(double position, double seconds, bool thenSettle) {
  stopAnimation();
  // Without a juggler the list jumps to the target at once, and settling still follows when asked
  // for.
  if (!_juggler || position == _position) {
    setPositionUnclamped(position);
    if (thenSettle) settle();
    return;
  }
  _animating = true;
  // The callbacks check this weak pointer before they touch the list, as a tween must not keep it
  // alive or outlast it.
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  _juggler
      ->tweenValue(
          _touchScroll.tweenOwner(), _position, position, seconds,
          [this, weak](double value) {
            if (!weak.expired()) setPositionUnclamped(value);
          },
          tween::Ease::easeOut)
      .onComplete([this, weak, thenSettle] {
        if (weak.expired()) return;
        _animating = false;
        if (thenSettle) settle();
      });
}

void List::settle() {
  const double target =
      std::clamp(_position, minPosition(), std::max(minPosition(), maxVerticalScrollPosition()));
  // Passes false for thenSettle, so a spring back does not start another one when it completes.
  if (target != _position) animateTo(target, ELASTIC_SECONDS, false);
}

void List::setRefreshView(display::DisplayObjectPtr view) {
  if (_refreshView) _refreshView->removeFromParent();
  _refreshView = std::move(view);
  if (_refreshView) {
    _refreshView->setTouchable(false);
    _content->addChildAt(_refreshView, 0);
  }
  refreshRenderers();
}

void List::finishRefresh() {
  if (!_refreshing) return;
  // Must be cleared before settle(): it moves the lowest position from -60 to 0, which is what
  // makes the held gap close. During a drag the release does the springing back instead.
  _refreshing = false;
  if (!_dragging) settle();
  refreshRenderers();
}

// touch

std::optional<std::size_t> List::rowAt(double localY) const {
  const double y = localY + _position;
  // Asks for the rows that meet a sliver at one point; an empty range means no row lies there. A
  // tap at 30 with position 120 looks at 150.
  const auto [first, last] = _layout->visibleRange(y, y + 1e-6);
  if (first == last) return std::nullopt;
  return first;
}

void List::onTouch(display::TouchEvent& event) {
  const display::Touch* touch = event.getTouch(*this);
  if (!touch) {
    // a hover that ends elsewhere: the pointer left the list
    if (!event.touches().empty() && event.touches().front().phase == display::TouchPhase::Hover)
      _scrollBar->setPointerOver(false);
    return;
  }
  if (touch->phase == display::TouchPhase::Hover) {
    _scrollBar->setPointerOver(true);
    return;
  }
  // While one finger is tracked, touches with another id are ignored.
  if (_touchId != -1 && touch->id != _touchId) return;
  switch (touch->phase) {
    case display::TouchPhase::Began: {
      // Read before stopAnimation(), which clears the flag.
      const bool wasMoving = _animating;
      stopAnimation();
      if (wasMoving) {
        // this touch stops the list; it must not tap what lies under it
        display::Event cancel(ControlEvent::TOUCH_CANCEL);
        _content->broadcastEvent(cancel);
      }
      _touchId = touch->id;
      _startY = touch->global.y;
      _startPosition = _position;
      _dragging = false;
      _touchScroll.begin(now(), touch->global.y);
      _tapAllowed = !wasMoving;
      break;
    }
    case display::TouchPhase::Moved: {
      if (_touchId == -1) break;
      if (!_dragging && std::abs(touch->global.y - _startY) >= MIN_DRAG_DISTANCE) {
        _dragging = true;
        // The drag is measured from here, so the content does not jump by the threshold: pressed
        // at 100 and moved to 112, it starts from 112.
        _startY = touch->global.y;
        _startPosition = _position;
        display::Event cancel(ControlEvent::TOUCH_CANCEL);
        _content->broadcastEvent(cancel);
        dispatchEventWith(ControlEvent::SCROLL_START);
      }
      if (_dragging) {
        // Finger travel is in global units: a list of height 300 drawn 600 high has scale 2, so 20
        // of travel scrolls by 10.
        const double scale = getBounds(nullptr).height / std::max(1e-9, actualHeight());
        const double raw = _startPosition - (touch->global.y - _startY) / scale;
        const double low = minPosition();
        const double high = std::max(low, maxVerticalScrollPosition());
        double position = raw;
        // Only the part beyond the end is damped: a raw position of -30 becomes -9.9.
        if (raw < low) position = low + (raw - low) * ELASTICITY;
        if (raw > high) position = high + (raw - high) * ELASTICITY;
        setPositionUnclamped(position);
      }
      _touchScroll.move(now(), touch->global.y);
      break;
    }
    case display::TouchPhase::Ended: {
      if (_touchId == -1) break;
      _touchId = -1;
      if (!_dragging) {
        if (_tapAllowed && _selectable) {
          if (auto row = rowAt(touch->getLocation(*this).y)) setSelectedIndex(row);
        }
        break;
      }
      _dragging = false;
      dispatchEventWith(ControlEvent::SCROLL_COMPLETE);
      // The position is already damped here, so reaching -60 from the top takes about 182 of raw
      // pull.
      if (_pullEnabled && !_refreshing && _position <= -PULL_DISTANCE) {
        // Set before the dispatch so that a listener may call finishRefresh() straight away;
        // minPosition() below is then 0 instead of -60.
        _refreshing = true;
        dispatchEventWith(REFRESH);
        animateTo(minPosition(), ELASTIC_SECONDS, false);
        break;
      }
      const double low = minPosition();
      const double high = std::max(low, maxVerticalScrollPosition());
      if (_position < low || _position > high) {
        animateTo(std::clamp(_position, low, high), ELASTIC_SECONDS, false);
        break;
      }
      const double speed = _touchScroll.releaseSpeed(now(), touch->global.y);
      if (TouchScroll::isThrow(speed)) {
        // The throw goes against the sign of the speed: -800 at position 100 aims at 100 + 200 =
        // 300, held between the ends. Rows measured on the way can change the content height,
        // hence the settling afterwards.
        animateTo(std::clamp(_position - speed * THROW_FACTOR, low, high), THROW_SECONDS, true);
      }
      break;
    }
    case display::TouchPhase::Hover:
    case display::TouchPhase::Stationary:
      break;
  }
}

// layout

display::Rectangle List::measure() const { return {0, 0, 320, _layout->contentHeight()}; }

void List::update() {
  setClipRect(display::Rectangle{0, 0, actualWidth(), actualHeight()});
  if (actualWidth() != _laidOutWidth) {
    if (_layout->sizesRows()) {
      // invalidateLayout() sets only the top and height of active rows, so their width is set
      // here.
      for (auto& [index, renderer] : _active) renderer->setWidth(actualWidth());
    }
    invalidateLayout();
  }
  refreshRenderers();
}

display::DisplayObject* List::hitTest(display::Point local, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  // Parts of rows that reach beyond the box are clipped from view and must not take hits either.
  if (!display::Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return nullptr;
  if (auto* hit = Control::hitTest(local, forTouch)) return hit;
  return this;  // the gaps between rows still start a drag
}

}  // namespace tessilon::platform::ui
