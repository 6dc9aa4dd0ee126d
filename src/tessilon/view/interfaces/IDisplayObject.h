#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Stage.h"
#include "tessilon/view/interfaces/IEventDispatcher.h"

namespace tessilon {

/// The geometry side of a view; every view interface extends it (virtually, so a view
/// that implements several of them has one). DisplayObjectAdapter implements it for
/// any display object class.
class IDisplayObject : public virtual IEventDispatcher {
 public:
  using Point = platform::display::Point;
  using Rectangle = platform::display::Rectangle;

  ~IDisplayObject() override = default;

  // transform, size and appearance
  [[nodiscard]] virtual double x() const = 0;
  virtual void setX(double value) = 0;
  [[nodiscard]] virtual double y() const = 0;
  virtual void setY(double value) = 0;
  [[nodiscard]] virtual double pivotX() const = 0;
  virtual void setPivotX(double value) = 0;
  [[nodiscard]] virtual double pivotY() const = 0;
  virtual void setPivotY(double value) = 0;
  [[nodiscard]] virtual double scaleX() const = 0;
  virtual void setScaleX(double value) = 0;
  [[nodiscard]] virtual double scaleY() const = 0;
  virtual void setScaleY(double value) = 0;
  [[nodiscard]] virtual double width() const = 0;
  virtual void setWidth(double value) = 0;
  [[nodiscard]] virtual double height() const = 0;
  virtual void setHeight(double value) = 0;
  [[nodiscard]] virtual double alpha() const = 0;
  virtual void setAlpha(double value) = 0;
  [[nodiscard]] virtual bool touchable() const = 0;
  virtual void setTouchable(bool value) = 0;

  // place on the stage
  /// The stage the view is on, or nullptr.
  [[nodiscard]] virtual platform::display::Stage* stage() const = 0;
  [[nodiscard]] virtual Point localToGlobal(Point local) const = 0;
  [[nodiscard]] virtual Point globalToLocal(Point global) const = 0;
  /// The local point (0, 0) on the stage.
  [[nodiscard]] virtual Point globalOrigin() const = 0;
  /// The local point (width / 2, height / 2) on the stage, each cut to a whole number
  /// first and halved without remainder (a width of 91.5 gives 45).
  [[nodiscard]] virtual Point globalCenter() const = 0;
  /// The bounds in the coordinates of another object (nullptr: the stage's).
  [[nodiscard]] virtual Rectangle getBounds(const platform::display::DisplayObject* targetSpace) const = 0;
  /// The topmost object under a local point; with forTouch only visible, touchable ones.
  virtual platform::display::DisplayObject* hitTest(Point local, bool forTouch = false) = 0;

  /// The view as a display object, to add it to a container or tween it.
  [[nodiscard]] virtual platform::display::DisplayObjectPtr displayObject() = 0;
};

}  // namespace tessilon
