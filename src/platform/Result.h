#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace tessilon::platform {

/// A value or the text of why there is none: what the serialiser and the cipher return.
template <class T>
class Result {
 public:
  // lifecycle
  Result(T value) : _value(std::move(value)) {}
  [[nodiscard]] static Result failure(std::string error) { return Result(std::move(error), 0); }

  // outcome
  [[nodiscard]] bool ok() const { return _value.has_value(); }
  explicit operator bool() const { return ok(); }
  /// Why there is no value; "" when there is one.
  [[nodiscard]] const std::string& error() const { return _error; }

  // value; asking a failure for its value is a programmer's error
  [[nodiscard]] T& value() {
    assert(ok() && "Result has no value");
    return *_value;
  }
  [[nodiscard]] const T& value() const {
    assert(ok() && "Result has no value");
    return *_value;
  }
  [[nodiscard]] T& operator*() { return value(); }
  [[nodiscard]] const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  Result(std::string error, int) : _error(std::move(error)) {}

  std::optional<T> _value;  ///< set on success
  std::string _error;       ///< set on failure
};

}  // namespace tessilon::platform
