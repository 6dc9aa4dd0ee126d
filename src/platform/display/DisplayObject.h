#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Painter.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/tween/Tweenable.h"

namespace tessilon::platform::display {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

/// Base of everything on the display list: a transform, alpha, visibility, touchability,
/// bounds, hit testing and events that bubble up to the root.
///
/// Objects live in std::shared_ptr (make them with std::make_shared); a container owns
/// its children, a child knows its parent by a raw pointer that the parent clears when
/// it lets the child go.
///
/// The transform from local to parent coordinates is: move by -pivot, scale, rotate
/// (radians, clockwise on screen since y points down), move to (x, y).
class DisplayObject : public EventDispatcher,
                      public tween::Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
 public:
  // lifecycle
  DisplayObject() = default;
  ~DisplayObject() override = default;
  /// Removes all listeners; containers dispose their children too. The object stays usable.
  virtual void dispose();

  // transform
  [[nodiscard]] double x() const { return _x; }
  [[nodiscard]] double y() const { return _y; }
  void setX(double value) { change(_x, value); }
  void setY(double value) { change(_y, value); }
  void setPosition(double x, double y) { change(_x, x), change(_y, y); }
  [[nodiscard]] double pivotX() const { return _pivotX; }
  [[nodiscard]] double pivotY() const { return _pivotY; }
  void setPivotX(double value) { change(_pivotX, value); }
  void setPivotY(double value) { change(_pivotY, value); }
  void setPivot(double x, double y) { change(_pivotX, x), change(_pivotY, y); }
  [[nodiscard]] double scaleX() const { return _scaleX; }
  [[nodiscard]] double scaleY() const { return _scaleY; }
  void setScaleX(double value) { change(_scaleX, value); }
  void setScaleY(double value) { change(_scaleY, value); }
  void setScale(double value) { change(_scaleX, value), change(_scaleY, value); }
  [[nodiscard]] double rotation() const { return _rotation; }  ///< radians
  void setRotation(double radians);                            ///< normalised to [-pi, pi]

  // size: the bounds in the parent's coordinates; setting one scales the object
  [[nodiscard]] double width() const { return getBounds(parentSpace()).width; }
  [[nodiscard]] double height() const { return getBounds(parentSpace()).height; }
  virtual void setWidth(double value);
  virtual void setHeight(double value);

  // appearance and input
  [[nodiscard]] double alpha() const { return _alpha; }
  void setAlpha(double value);  ///< clamped to [0, 1]
  [[nodiscard]] bool visible() const { return _visible; }
  void setVisible(bool value) { change(_visible, value); }
  [[nodiscard]] bool touchable() const { return _touchable; }
  void setTouchable(bool value) { _touchable = value; }
  [[nodiscard]] BlendMode blendMode() const { return _blendMode; }
  void setBlendMode(BlendMode value) { change(_blendMode, value); }
  [[nodiscard]] const std::string& name() const { return _name; }
  void setName(std::string value) { _name = std::move(value); }

  // damage: whether the picture must be drawn again
  /// Marks the tree this object is in as changed. Every setter that changes how an
  /// object draws calls it (when the value really changes), as do adding, removing and
  /// reordering children; a subclass calls it only for drawing state of its own.
  void markDamaged();
  /// Marks every tree as changed: for what objects draw but do not own (the pixels of a
  /// render texture, a font registered under a name).
  static void markAllDamaged() { ++_damageEpoch; }
  /// On a root (the stage): whether anything in its tree changed since clearDamage().
  [[nodiscard]] bool isDamaged() const { return _damaged || _seenEpoch != _damageEpoch; }
  /// On a root: the tree as it is now has been drawn.
  void clearDamage() { _damaged = false, _seenEpoch = _damageEpoch; }

  // hierarchy
  [[nodiscard]] DisplayObjectContainer* parent() const { return _parent; }
  /// The topmost ancestor (this object when it has no parent).
  [[nodiscard]] const DisplayObject* root() const;
  /// The stage this object is on, or nullptr.
  [[nodiscard]] Stage* stage() const;
  void removeFromParent(bool dispose = false);
  /// This object as a shared pointer (empty when it was not made by make_shared).
  [[nodiscard]] DisplayObjectPtr ptr() { return weak_from_this().lock(); }

  // coordinates
  /// Local -> parent coordinates.
  [[nodiscard]] Matrix transformationMatrix() const;
  /// Local -> the coordinates of `targetSpace`, which need not be an ancestor but must
  /// share the root. nullptr means the space the root lives in (the root's own transform
  /// applied; for an object on the stage that is stage coordinates).
  [[nodiscard]] Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
  /// The axis-aligned bounds in the coordinates of `targetSpace` (nullptr as above).
  [[nodiscard]] virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
  [[nodiscard]] Rectangle bounds() const { return getBounds(parentSpace()); }
  [[nodiscard]] Point localToGlobal(Point local) const {
    return transformationMatrixTo(nullptr).transform(local);
  }
  [[nodiscard]] Point globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().transform(global);
  }

  // hit testing
  /// The topmost object under a local point, or nullptr. With `forTouch`, invisible and
  /// untouchable objects (and their subtrees) never hit. The base tests the hit area when
  /// one is set, else the local bounds (left and top edges inside, right and bottom out).
  [[nodiscard]] virtual DisplayObject* hitTest(Point local, bool forTouch = false);
  /// A shape test in local coordinates that replaces the bounds test (a hexagon, a pixel
  /// mask: see PixelMask); empty restores the bounds test. A container with a hit area is
  /// hit as one unit: the container itself is the hit, its children are not tested.
  void setHitArea(std::function<bool(Point)> contains) { _hitArea = std::move(contains); }

  // events
  /// Delivers the event to this object; a bubbling event then goes to each ancestor in
  /// turn up to the root. The path is fixed when the dispatch starts, so moving or
  /// removing objects from a listener does not change who gets this event.
  /// stopPropagation() ends the walk after the current object's listeners, and
  /// stopImmediatePropagation() at once.
  ///
  /// Example: stage > board > tile, listeners on tile and stage for a bubbling "tap".
  /// tile.dispatchEvent(tap) runs tile's listeners (target and currentTarget = tile),
  /// then board's (none), then stage's (currentTarget = stage). If tile's listener calls
  /// stopPropagation(), the stage's listeners do not run. If it removes the tile from the
  /// board, the board and stage still get this event (the path was fixed at the start).
  void dispatchEvent(Event& event) override;
  using EventDispatcher::dispatchEventWith;

  // drawing
  /// Draws this object (when visible and not fully transparent) with its own transform,
  /// alpha and blend mode combined with the parent's state.
  void render(Painter& painter, const RenderState& parentState);
  /// Draws the object's own content with its final state; leaves override it.
  virtual void draw(Painter& painter, const RenderState& state);
  /// The bounds of the object's own content in local coordinates (leaves override it).
  [[nodiscard]] virtual Rectangle localBounds() const { return {}; }

  // tweening
  [[nodiscard]] double tweenGet(tween::TweenProperty property) const override;
  void tweenSet(tween::TweenProperty property, double value) override;

 protected:
  /// Sets a field of drawing state and marks damage when the value changes.
  template <typename T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    markDamaged();
  }
  /// The parent as a target space (nullptr, the root's outer space, when it has none).
  [[nodiscard]] const DisplayObject* parentSpace() const;
  /// Sends an event to this object and, for containers, every descendant (not bubbling).
  virtual void broadcast(Event& event);

 private:
  friend class DisplayObjectContainer;
  double _x = 0, _y = 0;
  double _pivotX = 0, _pivotY = 0;
  double _scaleX = 1, _scaleY = 1;
  double _rotation = 0;  ///< radians
  double _alpha = 1;
  bool _visible = true;
  bool _touchable = true;
  BlendMode _blendMode = BlendMode::Auto;
  std::string _name;
  DisplayObjectContainer* _parent = nullptr;  ///< not owning; cleared by the parent
  std::function<bool(Point)> _hitArea;        ///< replaces the bounds test when set
  bool _damaged = true;                       ///< on a root: changed since clearDamage()
  unsigned _seenEpoch = 0;                    ///< on a root: the global epoch at clearDamage()
  static inline unsigned _damageEpoch = 0;    ///< bumped by markAllDamaged()
};

}  // namespace tessilon::platform::display
