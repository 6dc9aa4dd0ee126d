#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessilon {

/// A stack of reusable objects with a fixed capacity. Handing out and taking
/// back are last in, first out; an empty pool makes a new object (not counted
/// against the capacity). The pool does not check what it is given back: each
/// object is handed back at most once, by its holder.
template <class T>
class ObjectPool {
 public:
  using Ptr = std::shared_ptr<T>;
  using Create = std::function<Ptr()>;

  ObjectPool(std::size_t initialSize, std::size_t maximumSize, Create creationCallback)
      : _maximumSize(maximumSize), _create(std::move(creationCallback)) {
    _objects.reserve(maximumSize);
    for (std::size_t i = 0; i < initialSize && i < maximumSize; ++i) _objects.push_back(_create());
  }

  /// The most recently handed-back object, or a new one when the pool is empty.
  [[nodiscard]] Ptr get() {
    if (_objects.empty()) return _create();
    Ptr object = std::move(_objects.back());
    _objects.pop_back();
    return object;
  }

  /// Keeps the object (true), or refuses it when the pool is full (false).
  [[nodiscard]] bool put(Ptr object) {
    if (_objects.size() >= _maximumSize) return false;
    _objects.push_back(std::move(object));
    return true;
  }

  [[nodiscard]] std::size_t size() const { return _objects.size(); }
  [[nodiscard]] std::size_t maximumSize() const { return _maximumSize; }

 private:
  std::size_t _maximumSize;
  Create _create;
  std::vector<Ptr> _objects;  ///< idle objects; the last is handed out next
};

}  // namespace tessilon
