#pragma once

#include <memory>

#include "platform/display/ScrollEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Juggler.h"
#include "platform/ui/Control.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TouchScroll.h"

namespace tessilon::platform::ui {

class ScrollContainer;
using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

/// A box that shows a part of a taller content and scrolls it vertically by dragging.
/// Content goes into viewPort() (a LayoutGroup: give it a layout or place children by
/// hand). Children are drawn and hit only inside the box.
///
/// Dragging: a touch that moves MIN_DRAG_DISTANCE or more vertically while the content
/// is taller than the box (or the policy is On) starts a scroll. The container then
/// broadcasts ControlEvent::TOUCH_CANCEL into the content, so a button under the finger
/// lets its press go and does not trigger on release; the content follows the finger,
/// held between the top and the end. Releasing with speed throws the content on for
/// THROW_SECONDS on the juggler (when one is given); isScrolling() stays true until the
/// throw ends. A touch that begins during a throw stops it and is cancelled for the
/// content too (it stops the list, it does not tap).
///
/// The wheel (a display::ScrollEvent under the pointer) moves the content by
/// ScrollEvent::POINTS_PER_STEP a step, ending a throw; at an end it bubbles on.
///
/// A ScrollBar floats over the right edge while the content scrolls or the pointer is
/// over the box; dragging its thumb scrolls too.
///
/// Events: SCROLL_START, SCROLL (position changed), SCROLL_COMPLETE.
class ScrollContainer : public Control {
 public:
  enum class Policy { Auto, On, Off };
  static constexpr double MIN_DRAG_DISTANCE = 10;  ///< points, before a drag scrolls
  static constexpr double THROW_SECONDS = 0.5;
  static constexpr double THROW_FACTOR = 0.25;  ///< seconds of release speed the throw travels

  explicit ScrollContainer(std::shared_ptr<tween::Juggler> juggler = nullptr);
  [[nodiscard]] static ScrollContainerPtr make(std::shared_ptr<tween::Juggler> juggler = nullptr) {
    return std::make_shared<ScrollContainer>(std::move(juggler));
  }

  // content
  [[nodiscard]] const LayoutGroupPtr& viewPort() const { return _viewPort; }
  display::DisplayObjectPtr addItem(display::DisplayObjectPtr child) {
    return _viewPort->addChild(std::move(child));
  }

  // scrolling
  void setVerticalScrollPolicy(Policy policy) { _policy = policy; }
  [[nodiscard]] Policy verticalScrollPolicy() const { return _policy; }
  [[nodiscard]] double verticalScrollPosition() const { return _position; }
  /// Moves the content; held in [0, maxVerticalScrollPosition()].
  void setVerticalScrollPosition(double position);
  [[nodiscard]] double maxVerticalScrollPosition() const;
  [[nodiscard]] bool isScrolling() const { return _scrolling; }
  /// Ends a drag or throw where it stands.
  void stopScrolling();
  [[nodiscard]] const ScrollBarPtr& scrollBar() const { return _scrollBar; }

  // display object
  [[nodiscard]] display::DisplayObject* hitTest(display::Point local, bool forTouch = false) override;

 protected:
  void update() override;
  [[nodiscard]] display::Rectangle measure() const override;

 private:
  void onTouch(display::TouchEvent& event);
  void onWheel(display::ScrollEvent& event);
  void beginScroll();
  void endScroll();
  void cancelContentTouches();
  void syncScrollBar();
  [[nodiscard]] bool canScroll() const;
  [[nodiscard]] double now() const { return _juggler ? _juggler->elapsedTime() : 0; }

  std::shared_ptr<tween::Juggler> _juggler;  ///< drives throws; none: no throw
  LayoutGroupPtr _viewPort;
  ScrollBarPtr _scrollBar;  ///< the topmost child
  Policy _policy = Policy::Auto;
  double _position = 0;
  bool _scrolling = false;
  bool _dragging = false;  ///< the finger moves the content
  bool _throwing = false;  ///< a throw tween runs
  int _touchId = -1;       ///< the touch being followed, -1 for none
  double _startY = 0;      ///< stage y where the touch began
  double _startPosition = 0;
  TouchScroll _touchScroll;  ///< release speed and the owner of the throw tween
};

}  // namespace tessilon::platform::ui
