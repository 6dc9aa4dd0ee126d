/*
 * Keeps a list of shared animatables and passes elapsed time on to them. The list and the back
 * pointer in each object must change together, because advance() reads that pointer to decide
 * whether an object still belongs here. The factory methods build a tween or delayed call, add it
 * and return a plain reference, which stays valid only while something, normally this list, owns
 * the object.
 */
#include "platform/tween/Juggler.h"

#include <algorithm>
#include <utility>

namespace tessilon::platform::tween {

Juggler::~Juggler() { purge(); }

void Juggler::add(std::shared_ptr<Animatable> object) {
  if (!object || object.get() == this || object->_juggler == this) return;
  // The by-value parameter keeps the object alive while its former juggler lets go of it.
  if (object->_juggler != nullptr) object->_juggler->remove(object.get());
  object->_juggler = this;
  _objects.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
  if (it == _objects.end()) return;
  std::shared_ptr<Animatable> keep = std::move(*it);  // released after the list is consistent again
  _objects.erase(it);
  keep->_juggler = nullptr;
}

bool Juggler::contains(const Animatable* object) const {
  return std::any_of(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
}

bool Juggler::isAnimating() const {
  return std::any_of(_objects.begin(), _objects.end(), [](const auto& o) { return o && o->isAnimating(); });
}

// One animating object that is no decoration makes the answer false, and so does having nothing
// that animates: an endless tween beside a running single-run tween gives false.
bool Juggler::isDecoration() const {
  bool animating = false;
  for (const auto& o : _objects) {
    if (!o || !o->isAnimating()) continue;
    if (!o->isDecoration()) return false;
    animating = true;
  }
  return animating;
}

void Juggler::purge() {
  // The objects are moved out first, so destructors that run at the end of this function meet a
  // list that is already empty.
  std::vector<std::shared_ptr<Animatable>> objects = std::move(_objects);
  _objects.clear();
  for (auto& o : objects) o->_juggler = nullptr;
}

Tween& Juggler::tween(const std::shared_ptr<Tweenable>& target, double duration, const TweenValues& values,
                      EaseFunction ease) {
  auto t = std::make_shared<Tween>(target, duration, std::move(ease));
  t->to(values);
  Tween& ref = *t;
  add(std::move(t));
  return ref;
}

Tween& Juggler::tweenValue(double from, double to, double duration, Tween::Setter setter, EaseFunction ease) {
  auto t = std::make_shared<Tween>(from, to, duration, std::move(setter), std::move(ease));
  Tween& ref = *t;
  add(std::move(t));
  return ref;
}

Tween& Juggler::tweenValue(const std::shared_ptr<Tweenable>& owner, double from, double to, double duration,
                           Tween::Setter setter, EaseFunction ease) {
  auto t = std::make_shared<Tween>(owner, from, to, duration, std::move(setter), std::move(ease));
  Tween& ref = *t;
  add(std::move(t));
  return ref;
}

void Juggler::removeTweens(const Tweenable* target) {
  if (target == nullptr) return;
  // Holds the removed tweens until erase_if has finished, so that destroying one, and whatever its
  // callbacks captured, cannot touch the list halfway through.
  std::vector<std::shared_ptr<Animatable>> removed;
  std::erase_if(_objects, [&](auto& o) {
    auto* t = dynamic_cast<Tween*>(o.get());
    if (t == nullptr || !t->isTweening(target)) return false;
    o->_juggler = nullptr;
    removed.push_back(o);
    return true;
  });
}

bool Juggler::containsTweens(const Tweenable* target) const {
  return std::any_of(_objects.begin(), _objects.end(), [&](const auto& o) {
    auto* t = dynamic_cast<const Tween*>(o.get());
    return t != nullptr && t->isTweening(target);
  });
}

DelayedCall& Juggler::delayCall(double delaySeconds, DelayedCall::Call call) {
  auto d = std::make_shared<DelayedCall>(delaySeconds, std::move(call));
  DelayedCall& ref = *d;
  add(std::move(d));
  return ref;
}

void Juggler::advance(double seconds) {
  if (!(seconds > 0.0)) return;
  _elapsed += seconds;
  // The copy keeps the objects alive and the iteration valid while callbacks add or remove
  // entries. The pointer check below then skips those that have left in the meantime.
  const std::vector<std::shared_ptr<Animatable>> snapshot = _objects;
  for (const auto& object : snapshot) {
    if (object->_juggler == this) object->advanceTime(seconds);
  }
}

}  // namespace tessilon::platform::tween
