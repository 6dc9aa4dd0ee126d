#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace tessilon::platform::display {

/// A display object with children, drawn in order (the last child on top) and hit
/// tested in reverse (the topmost first). Optionally clips its children to a rectangle.
///
/// Adding a child that has a parent takes it from that parent first. Every addition
/// dispatches ADDED (bubbling) on the child and, when the container is on the stage,
/// ADDED_TO_STAGE on the child and each of its descendants; removal dispatches REMOVED
/// and REMOVED_FROM_STAGE the same way, before the child leaves the list. Listeners of
/// these events may change the display list; the calls stay safe (objects are kept alive
/// by the dispatch) but the result is then whatever the listeners made of it.
class DisplayObjectContainer : public DisplayObject {
 public:
  // lifecycle
  ~DisplayObjectContainer() override;
  void dispose() override;  ///< disposes the children too

  // children
  [[nodiscard]] int numChildren() const { return static_cast<int>(_children.size()); }
  [[nodiscard]] const std::vector<DisplayObjectPtr>& children() const { return _children; }
  /// Adds on top; returns the child. A child already here moves to the top. A stage, or
  /// this container or one of its ancestors, is refused (nullptr; asserts in debug).
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  /// Adds at an index in [0, numChildren]; out-of-range indices are clamped.
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  /// Removes a child of this container; returns it, or nullptr when it is not a child.
  DisplayObjectPtr removeChild(const DisplayObject* child, bool dispose = false);
  /// Removes the child at an index; nullptr when out of range.
  DisplayObjectPtr removeChildAt(int index, bool dispose = false);
  /// Removes the children in [begin, end] (end -1: to the last child).
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);
  [[nodiscard]] DisplayObjectPtr getChildAt(int index) const;
  /// The index of a child, or -1.
  [[nodiscard]] int getChildIndex(const DisplayObject* child) const;
  /// Moves a child to an index (clamped); false when it is not a child.
  bool setChildIndex(const DisplayObject* child, int index);
  bool swapChildren(const DisplayObject* a, const DisplayObject* b);
  bool swapChildrenAt(int a, int b);
  /// Stable sort of the children; `before(a, b)` is true when a is drawn below b.
  void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& before);
  /// True for this container itself and for any descendant.
  [[nodiscard]] bool contains(const DisplayObject* object) const;
  /// The first direct child with a name, or nullptr.
  [[nodiscard]] DisplayObjectPtr getChildByName(const std::string& name) const;

  // clipping
  /// Children are drawn and hit only inside this rectangle (local coordinates). Under a
  /// rotation the clip is the rectangle's axis-aligned bounds on the target.
  void setClipRect(std::optional<Rectangle> rect) { change(_clipRect, rect); }
  [[nodiscard]] const std::optional<Rectangle>& clipRect() const { return _clipRect; }

  // display object
  [[nodiscard]] Rectangle getBounds(const DisplayObject* targetSpace) const override;
  [[nodiscard]] DisplayObject* hitTest(Point local, bool forTouch = false) override;
  void draw(Painter& painter, const RenderState& state) override;

  /// Dispatches the event to this object and every descendant, each on its own
  /// (no bubbling); the set of objects is fixed when the broadcast starts, and an object
  /// that a listener takes out of this subtree meanwhile is skipped.
  void broadcastEvent(Event& event) { broadcast(event); }

 protected:
  void broadcast(Event& event) override;

 private:
  void collect(std::vector<DisplayObjectPtr>& out, bool withListenersOf, const std::string& type);
  std::vector<DisplayObjectPtr> _children;  ///< drawn first to last
  std::optional<Rectangle> _clipRect;       ///< local coordinates
};

}  // namespace tessilon::platform::display
