/*
 * Keeps the ordered child list and walks the subtree below it for bounds, hits, drawing and
 * events. Additions end in addChildAt and removals in removeChildAt, so the list, each child's
 * _parent and the events are handled together there; reordering changes only the list and
 * dispatches nothing. Both of those methods run listeners midway, and a listener may edit the same
 * list, so indices are worked out again after such a call. The order of _children is what draw
 * follows forwards and hitTest backwards.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cassert>

#include "platform/display/Stage.h"

namespace tessilon::platform::display {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children held elsewhere outlive the container, so their back pointer is cleared before it
  // dangles.
  for (auto& child : _children) child->_parent = nullptr;
}

void DisplayObjectContainer::dispose() {
  // Looping over a copy keeps the iteration valid, and the children alive, if disposing one
  // changes _children.
  const auto children = _children;
  for (auto& child : children) child->dispose();
  DisplayObject::dispose();
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  // A cycle or a stage below a stage would break every walk up the tree: refuse them
  // in release builds too.
  const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
  // contains() is also true for the object it is called on, so this one test refuses both adding a
  // container to itself and adding an ancestor.
  const bool valid =
      child && !dynamic_cast<const Stage*>(child.get()) && !(asContainer && asContainer->contains(this));
  assert(valid && "addChild of nothing, of a stage, or of the container itself or an ancestor");
  if (!valid) return nullptr;
  // A child already here is only reordered, without events. addChild passes the child count as
  // index, one past the last slot: with 3 children, 3 becomes 2.
  if (child->_parent == this) {
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return child;
  }
  if (child->_parent) child->_parent->removeChild(child.get());
  // Clamped only now, because listeners run by the removal above may have shortened this list, and
  // inserting past its end is undefined.
  index = std::clamp(index, 0, numChildren());
  _children.insert(_children.begin() + index, child);
  child->_parent = this;
  markDamaged();
  Event added(Event::ADDED, true);
  child->dispatchEvent(added);
  // Sent after the child is linked, so its listeners already find it in the tree.
  if (stage()) {
    Event toStage(Event::ADDED_TO_STAGE);
    child->broadcast(toStage);
  }
  return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
  const int index = getChildIndex(child);
  return index < 0 ? nullptr : removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This pointer keeps the child alive through the listeners and the erase, until it is returned.
  DisplayObjectPtr child = _children[index];
  Event removed(Event::REMOVED, true);
  child->dispatchEvent(removed);
  if (stage()) {
    Event fromStage(Event::REMOVED_FROM_STAGE);
    child->broadcast(fromStage);
  }
  // Listeners may have moved it meanwhile: remove it from where it is now.
  const int now = getChildIndex(child.get());
  // A negative index means a listener already took the child out; its parent link may then belong
  // to another container and is left alone.
  if (now >= 0) {
    child->_parent = nullptr;
    _children.erase(_children.begin() + now);
    markDamaged();
  }
  if (dispose) child->dispose();
  return child;
}

// The end index is inclusive. Each removal closes the gap, so the same index is removed
// repeatedly: with 5 children, 1 to 3 removes index 1 three times and leaves the first and last.
// The list size is checked again each round because listeners may shorten it.
void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  begin = std::max(begin, 0);
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return _children[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (_children[i].get() == child) return i;
  }
  return -1;
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  const int old = getChildIndex(child);
  if (old < 0) return false;
  // The index is the final position, after the child has been taken out: moving A to 2 in A, B, C,
  // D gives B, C, A, D.
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == old) return true;
  DisplayObjectPtr held = _children[old];
  _children.erase(_children.begin() + old);
  _children.insert(_children.begin() + index, std::move(held));
  markDamaged();
  return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  // An object that is not a child gives -1, which swapChildrenAt refuses.
  return swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

bool DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return false;
  if (a == b) return true;
  std::swap(_children[a], _children[b]);
  markDamaged();
  return true;
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObject&, const DisplayObject&)>& before) {
  // The old order is kept so that a sort that changes nothing causes no redraw. The predicate must
  // be a strict ordering, false for equal children, as std::stable_sort requires.
  const auto was = _children;
  std::stable_sort(_children.begin(), _children.end(),
                   [&](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return before(*a, *b); });
  if (_children != was) markDamaged();
}

// Climbs from the object through its parents, so the cost depends on depth and not on the size of
// this subtree. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* node = object; node; node = node->parent()) {
    if (node == this) return true;
  }
  return false;
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (const auto& child : _children) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
  const Matrix toTarget = transformationMatrixTo(targetSpace);
  Rectangle result;
  // With no children the result is a zero-sized rectangle at this container's own origin, seen in
  // the target space.
  if (_children.empty()) {
    const Point origin = toTarget.transform({0, 0});
    result = {origin.x, origin.y, 0, 0};
  } else {
    // Starting from the first child keeps the default rectangle out of the union.
    result = _children.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < _children.size(); ++i) {
      result = result.unionWith(_children[i]->getBounds(targetSpace));
    }
  }
  if (_clipRect) result = result.intersection(toTarget.transformBounds(*_clipRect));
  return result;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  // A hit area replaces both the clip test and the children, so no child is returned while one is
  // set.
  if (_hitArea) return _hitArea(local) ? this : nullptr;  // hit as one unit
  if (_clipRect && !_clipRect->contains(local)) return nullptr;
  // Topmost first; a child removed by a test's side effect must not dangle.
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* child = _children[i].get();
    // A child's matrix maps its coordinates to this container's, so the inverse takes the point
    // down into the child.
    const Point inChild = child->transformationMatrix().inverted().transform(local);
    if (DisplayObject* hit = child->hitTest(inChild, forTouch)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::draw(Painter& painter, const RenderState& state) {
  // The clip is pushed in target coordinates, hence the transform by the state's matrix.
  if (_clipRect) painter.pushClip(state.matrix.transformBounds(*_clipRect));
  for (const auto& child : _children) child->render(painter, state);
  if (_clipRect) painter.popClip();
}

void DisplayObjectContainer::collect(std::vector<DisplayObjectPtr>& out, bool withListenersOf,
                                     const std::string& type) {
  for (const auto& child : _children) {
    // The filter decides only what is listed; a container without listeners is still searched.
    // Parents come before their descendants.
    if (!withListenersOf || child->hasEventListener(type)) out.push_back(child);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get())) {
      container->collect(out, withListenersOf, type);
    }
  }
}

void DisplayObjectContainer::broadcast(Event& event) {
  std::vector<DisplayObjectPtr> targets;
  // Collected before any listener runs, so objects added during the broadcast are not reached.
  collect(targets, true, event.type());
  // Keeps this container alive if a listener drops the last other reference, since contains() is
  // still called on it below.
  DisplayObjectPtr self = ptr();
  if (hasEventListener(event.type())) dispatchEvent(event);
  for (const auto& target : targets) {
    if (contains(target.get())) target->dispatchEvent(event);  // skip what a listener took away
  }
}

}  // namespace tessilon::platform::display
