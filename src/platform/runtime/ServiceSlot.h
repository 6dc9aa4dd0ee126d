#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace tessilon::platform::runtime {

/// One process-wide service's state, held for as long as its owner keeps the scope.
/// Releasing (or destroying) the scope takes the state out of its slot first, then
/// destroys it; a second release does nothing.
class ServiceScope {
 public:
  ServiceScope() = default;
  ServiceScope(std::string name, std::function<void()> release)
      : _name(std::move(name)), _release(std::move(release)) {}
  ServiceScope(ServiceScope&& other) noexcept
      : _name(std::move(other._name)), _release(std::exchange(other._release, {})) {}
  ServiceScope& operator=(ServiceScope&& other) noexcept {
    if (this != &other) {
      release();
      _name = std::move(other._name);
      _release = std::exchange(other._release, {});
    }
    return *this;
  }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;
  ~ServiceScope() { release(); }

  void release() {
    if (auto release = std::exchange(_release, {})) release();
  }
  [[nodiscard]] bool isOpen() const { return static_cast<bool>(_release); }
  [[nodiscard]] const std::string& name() const { return _name; }

 private:
  std::string _name;
  std::function<void()> _release;
};

/// Stops the program: a service was used while no owner held its state.
[[noreturn]] void serviceMissing(const char* name);

/// Where a process-wide service finds its state: a pointer its owner sets with open()
/// and the returned scope clears. A slot opened again while open (a nested owner, such as
/// a test's own lifetime) answers the newer state until that scope goes, then the older
/// one again. Scopes are released in the reverse order of opening.
///
/// Declare slots at namespace scope: the constructor is constexpr and the destructor
/// trivial, so nothing about a slot runs before main or after it.
template <class T>
class ServiceSlot {
 public:
  constexpr explicit ServiceSlot(const char* name) : _name(name) {}

  template <class... Args>
  [[nodiscard]] ServiceScope open(Args&&... args) {
    auto state = std::make_shared<T>(std::forward<Args>(args)...);
    T* previous = std::exchange(_current, state.get());
    return ServiceScope(_name, [this, previous, state]() mutable {
      _current = previous;
      state.reset();
    });
  }

  /// The state; stops the program when no owner holds one.
  [[nodiscard]] T& get() const {
    if (!_current) serviceMissing(_name);
    return *_current;
  }
  /// The state, or null outside every owner.
  [[nodiscard]] T* find() const { return _current; }

 private:
  const char* _name;
  T* _current = nullptr;
};

}  // namespace tessilon::platform::runtime
