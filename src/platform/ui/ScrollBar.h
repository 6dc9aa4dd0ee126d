#pragma once

#include <functional>
#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tweenable.h"

namespace tessilon::platform::ui {

class ScrollBar;
using ScrollBarPtr = std::shared_ptr<ScrollBar>;

/// A thin thumb floating over the right edge of a scrolling box (ScrollContainer, List),
/// taking no room of its own. Its length is the visible part of the content, its place
/// the scroll position. It shows while the box scrolls or the pointer is over the box and
/// fades HIDE_DELAY seconds after the last of that (without a juggler it stays until
/// hide()). While shown, a strip of HIT_WIDTH at the right edge is the bar's:
/// dragging the thumb moves the content with it, a press on the strip beside the thumb
/// brings the thumb's middle under the pointer first; the box hears nothing of those
/// touches. A box whose content fits shows no bar.
///
/// The owner adds the bar as its topmost child at (0, 0), tells it its size and position
/// with update() and calls scrolled() when the position changed.
class ScrollBar : public display::Sprite {
 public:
  static constexpr double THICKNESS = 6;         ///< points, the thumb at rest
  static constexpr double HOVER_THICKNESS = 10;  ///< under the pointer or dragged
  static constexpr double MARGIN = 3;            ///< from the box's edges
  static constexpr double HIT_WIDTH = 16;        ///< the strip that takes touches while shown
  static constexpr double MIN_THUMB = 24;        ///< the shortest thumb, for very long content
  static constexpr double HIDE_DELAY = 1.0;      ///< seconds
  static constexpr double FADE_SECONDS = 0.25;
  static constexpr double THUMB_ALPHA = 0.45;
  static constexpr std::uint32_t THUMB_COLOR = 0x222222;

  using Setter = std::function<void(double position)>;

  /// `setPosition` moves the owner's content (held to its range by the owner).
  ScrollBar(std::shared_ptr<tween::Juggler> juggler, Setter setPosition);
  ~ScrollBar() override;
  [[nodiscard]] static ScrollBarPtr make(std::shared_ptr<tween::Juggler> juggler, Setter setPosition) {
    return std::make_shared<ScrollBar>(std::move(juggler), std::move(setPosition));
  }

  // the owner's state
  /// The box's size, its content height and scroll position (out of range while it springs).
  void update(double viewWidth, double viewHeight, double contentHeight, double position);
  /// The position changed: shows the bar and starts the hide delay again.
  void scrolled();
  /// The pointer is over the box (true) or left it (false).
  void setPointerOver(bool over);
  /// Hides at once (the box went away or its content changed).
  void hide();

  // state
  [[nodiscard]] bool isScrollable() const { return _content > _view + 1e-9; }
  [[nodiscard]] bool isShown() const { return visible() && alpha() > 0; }
  [[nodiscard]] bool isDragging() const { return _touchId != -1; }
  /// The thumb in the box's coordinates.
  [[nodiscard]] double thumbLeft() const { return _thumb->x(); }
  [[nodiscard]] double thumbTop() const { return _thumb->y(); }
  [[nodiscard]] double thumbHeight() const { return _thumb->height(); }
  [[nodiscard]] double thumbWidth() const { return _thumb->width(); }

  [[nodiscard]] display::DisplayObject* hitTest(display::Point local, bool forTouch = false) override;

 private:
  void onTouch(display::TouchEvent& event);
  void show();
  void scheduleHide();
  void placeThumb();
  [[nodiscard]] double track() const { return std::max(0.0, _view - 2 * MARGIN); }
  [[nodiscard]] double maxPosition() const { return std::max(0.0, _content - _view); }
  [[nodiscard]] bool inStrip(display::Point local) const;

  std::shared_ptr<tween::Juggler> _juggler;
  Setter _setPosition;
  std::shared_ptr<display::Quad> _thumb;
  std::shared_ptr<tween::Tweenable> _tweenOwner;  ///< names the fade in the juggler
  double _width = 0, _view = 0, _content = 0, _position = 0;
  bool _pointerOver = false;   ///< over the box
  bool _pointerOnBar = false;  ///< over the strip
  int _touchId = -1;           ///< the touch dragging the thumb
  double _grab = 0;            ///< where on the thumb it was taken, from its top
};

}  // namespace tessilon::platform::ui
