#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/TouchEvent.h"
#include "platform/tween/Juggler.h"
#include "platform/ui/Control.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TouchScroll.h"
#include "platform/ui/VirtualLayout.h"

namespace tessilon::platform::ui {

class List;
using ListPtr = std::shared_ptr<List>;

/// A vertical list of records drawn by item renderers. Only the rows that meet the box
/// have a renderer; a row that scrolls out gives its renderer back to a pool, and the next
/// row that scrolls in takes it with its own record. Where rows go is the layout's
/// (VirtualLayout; rows of one height by default).
///
/// Touch: a drag of MIN_DRAG_DISTANCE scrolls (the rows under the finger hear
/// ControlEvent::TOUCH_CANCEL); beyond either end the content follows at ELASTICITY of
/// the finger's way and springs back on release over ELASTIC_SECONDS; a release with
/// speed throws the content on. A tap on a row selects it (when selectable) and dispatches
/// CHANGE. With pull-to-refresh on, a release while the top is pulled down by
/// PULL_DISTANCE or more dispatches REFRESH and holds the refresh view in the gap until
/// finishRefresh(). scrollBy() moves it by a wheel's amount, held between the ends. A
/// ScrollBar floats over the right edge while the list scrolls or the pointer is over
/// it; dragging its thumb scrolls too.
class List : public Control {
 public:
  static constexpr const char* REFRESH = "refresh";
  static constexpr double MIN_DRAG_DISTANCE = 10;
  static constexpr double ELASTICITY = 0.33;
  static constexpr double ELASTIC_SECONDS = 0.25;
  static constexpr double THROW_SECONDS = 0.5;
  static constexpr double THROW_FACTOR = 0.25;
  static constexpr double PULL_DISTANCE = 60;

  using Factory = std::function<ListItemRendererPtr()>;

  explicit List(std::shared_ptr<tween::Juggler> juggler = nullptr);
  ~List() override;
  [[nodiscard]] static ListPtr make(std::shared_ptr<tween::Juggler> juggler = nullptr) {
    return std::make_shared<List>(std::move(juggler));
  }

  // records and renderers
  void setItems(std::vector<std::any> items);
  /// One record more before row `index` (at the end when past it); the layout is told,
  /// so heights it knows move with their rows, and a selection moves with its row.
  void insertItem(std::size_t index, std::any item);
  [[nodiscard]] const std::vector<std::any>& items() const { return _items; }
  void setItemRendererFactory(Factory factory);
  /// Functions of the list, given to every renderer; a renderer that brings its own keeps
  /// them where the list has none.
  void setLabelFunction(ListItemRenderer::LabelFunction fn);
  void setIconFunction(ListItemRenderer::ObjectFunction fn);
  void setAccessoryFunction(ListItemRenderer::ObjectFunction fn);
  void setLayout(std::shared_ptr<VirtualLayout> layout);
  /// Row sizes changed (a bubble grew): lays the rows out again, keeping the position.
  void invalidateLayout();
  /// The renderer that shows row `index` now, or nullptr when the row is out of view.
  [[nodiscard]] ListItemRendererPtr rendererAt(std::size_t index) const;
  [[nodiscard]] std::size_t activeRendererCount() const { return _active.size(); }
  [[nodiscard]] std::size_t createdRendererCount() const { return _created; }

  // selection
  void setSelectable(bool selectable) { _selectable = selectable; }
  [[nodiscard]] bool isSelectable() const { return _selectable; }
  [[nodiscard]] std::optional<std::size_t> selectedIndex() const { return _selected; }
  [[nodiscard]] const std::any* selectedItem() const;
  /// Dispatches CHANGE when the selection changed; an index past the rows selects none.
  void setSelectedIndex(std::optional<std::size_t> index);

  // scrolling
  [[nodiscard]] double verticalScrollPosition() const { return _position; }
  /// Held in [0, max]; out of that range only while dragged or springing back.
  void setVerticalScrollPosition(double position);
  [[nodiscard]] double maxVerticalScrollPosition() const;
  void scrollBy(double dy);
  /// Brings a row fully into view.
  void scrollToIndex(std::size_t index);
  [[nodiscard]] bool isScrolling() const { return _dragging || _animating; }
  [[nodiscard]] const ScrollBarPtr& scrollBar() const { return _scrollBar; }

  // pull to refresh
  void setPullToRefresh(bool enabled) { _pullEnabled = enabled; }
  /// Shown above the first row while the list is pulled or refreshing.
  void setRefreshView(display::DisplayObjectPtr view);
  [[nodiscard]] bool isRefreshing() const { return _refreshing; }
  void finishRefresh();

  [[nodiscard]] display::DisplayObject* hitTest(display::Point local, bool forTouch = false) override;

 protected:
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;

 private:
  void onTouch(display::TouchEvent& event);
  void setPositionUnclamped(double position);
  void animateTo(double position, double seconds, bool thenSettle);
  void settle();
  void stopAnimation();
  void relayout();
  void refreshRenderers();
  void release(std::size_t index);
  [[nodiscard]] ListItemRendererPtr obtain();
  [[nodiscard]] double minPosition() const { return _refreshing ? -PULL_DISTANCE : 0; }
  [[nodiscard]] double now() const { return _juggler ? _juggler->elapsedTime() : 0; }
  [[nodiscard]] std::optional<std::size_t> rowAt(double localY) const;

  std::shared_ptr<tween::Juggler> _juggler;
  std::vector<std::any> _items;
  Factory _factory;
  ListItemRenderer::LabelFunction _labelFunction;
  ListItemRenderer::ObjectFunction _iconFunction, _accessoryFunction;
  std::shared_ptr<VirtualLayout> _layout;
  std::shared_ptr<display::Sprite> _content;  ///< rows, moved by the scroll position
  ScrollBarPtr _scrollBar;                    ///< the topmost child
  std::map<std::size_t, ListItemRendererPtr> _active;
  std::vector<ListItemRendererPtr> _pool;
  std::size_t _created = 0;
  bool _selectable = true;
  std::optional<std::size_t> _selected;
  double _position = 0;
  double _laidOutWidth = -1;
  bool _dragging = false, _animating = false;
  bool _tapAllowed = false;  ///< the touch began on a resting list
  int _touchId = -1;
  double _startY = 0, _startPosition = 0;
  TouchScroll _touchScroll;  ///< release speed and the owner of the scroll tweens
  bool _pullEnabled = false, _refreshing = false;
  display::DisplayObjectPtr _refreshView;
};

}  // namespace tessilon::platform::ui
