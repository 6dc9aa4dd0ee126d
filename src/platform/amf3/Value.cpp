/*
 * Builds values from shared pointers and reads them back by kind. Each accessor asks the variant
 * for one alternative and reports a mismatch as nullopt or nullptr instead of throwing; only the
 * two number accessors convert between kinds.
 */
#include "platform/amf3/Value.h"

#include <cmath>

#include "platform/amf3/Array.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

namespace {
// Turns an empty pointer into the null alternative, so a value built from one answers isNull and
// not isArray or the like.
template <class T>
Value::Variant sharedOrNull(std::shared_ptr<T> value) {
  if (value) return value;
  return nullptr;
}
}  // namespace

Value::Value(std::shared_ptr<Array> value) : _value(sharedOrNull(std::move(value))) {}
Value::Value(std::shared_ptr<Object> value) : _value(sharedOrNull(std::move(value))) {}
Value::Value(std::shared_ptr<Vector> value) : _value(sharedOrNull(std::move(value))) {}
Value::Value(std::shared_ptr<Bytes> value) : _value(sharedOrNull(std::move(value))) {}

std::optional<bool> Value::asBool() const {
  if (const bool* v = std::get_if<bool>(&_value)) return *v;
  return std::nullopt;
}

std::optional<std::int32_t> Value::asInt() const {
  if (const std::int32_t* v = std::get_if<std::int32_t>(&_value)) return *v;
  if (const double* d = std::get_if<double>(&_value)) {
    // The range is tested before the cast, which would be undefined outside it. So 3.0 gives 3,
    // while 3.5, 2147483648.0, NaN and the infinities give nullopt.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -2147483648.0 && *d <= 2147483647.0)
      return static_cast<std::int32_t>(*d);
  }
  return std::nullopt;
}

std::optional<double> Value::asNumber() const {
  // A double holds every 32-bit integer exactly, so nothing is lost here.
  if (const std::int32_t* v = std::get_if<std::int32_t>(&_value)) return *v;
  if (const double* d = std::get_if<double>(&_value)) return *d;
  return std::nullopt;
}

std::optional<Date> Value::asDate() const {
  if (const Date* v = std::get_if<Date>(&_value)) return *v;
  return std::nullopt;
}

// The returned pointer shares ownership with the value, so changes made through it show in every
// copy of that value.
std::shared_ptr<Array> Value::array() const {
  if (auto* v = std::get_if<std::shared_ptr<Array>>(&_value)) return *v;
  return nullptr;
}
std::shared_ptr<Object> Value::object() const {
  if (auto* v = std::get_if<std::shared_ptr<Object>>(&_value)) return *v;
  return nullptr;
}
std::shared_ptr<Vector> Value::vector() const {
  if (auto* v = std::get_if<std::shared_ptr<Vector>>(&_value)) return *v;
  return nullptr;
}
std::shared_ptr<Bytes> Value::bytes() const {
  if (auto* v = std::get_if<std::shared_ptr<Bytes>>(&_value)) return *v;
  return nullptr;
}
// Gives the base type; as<T>() narrows it with a dynamic cast.
std::shared_ptr<mvc::Record> Value::record() const {
  if (auto* v = std::get_if<std::shared_ptr<mvc::Record>>(&_value)) return *v;
  return nullptr;
}

}  // namespace tessilon::platform::amf3
