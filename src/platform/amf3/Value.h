#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/mvc/Body.h"

namespace tessilon::platform::amf3 {

class Array;
class Object;
class Vector;

/// AMF3 undefined: a member that holds nothing at all (null is a different value).
struct Undefined {
  bool operator==(const Undefined&) const = default;
};

/// An AMF3 date: milliseconds since 1 January 1970, UTC (time zones are not stored).
struct Date {
  double millis = 0;
  bool operator==(const Date&) const = default;
};

/// The bytes of an AMF3 byte array.
using Bytes = std::vector<std::uint8_t>;

/// One AMF3 value. Scalars (undefined, null, Booleans, integers, doubles, texts,
/// dates) are held by value; arrays, objects, vectors, byte arrays and typed records
/// are shared, so a value copied twice into a graph is one object and is written
/// as a reference the second time (which also lets a graph have cycles).
///
/// Integers are 32-bit here; the encoder writes those outside AMF3's 29-bit range
/// (-2^28 .. 2^28-1) as doubles. Equality compares scalars by value and shared
/// things by identity.
class Value {
 public:
  using Variant = std::variant<Undefined, std::nullptr_t, bool, std::int32_t, double, std::string, Date,
                               std::shared_ptr<Array>, std::shared_ptr<Object>, std::shared_ptr<Vector>,
                               std::shared_ptr<Bytes>, std::shared_ptr<mvc::Record>>;

  // lifecycle
  Value() = default;
  Value(Undefined) {}
  Value(std::nullptr_t) : _value(nullptr) {}
  Value(bool value) : _value(value) {}
  Value(std::int32_t value) : _value(value) {}
  Value(double value) : _value(value) {}
  Value(std::string value) : _value(std::move(value)) {}
  Value(const char* value) : _value(std::string(value)) {}
  Value(Date value) : _value(value) {}
  Value(std::shared_ptr<Array> value);   ///< a null pointer becomes null
  Value(std::shared_ptr<Object> value);  ///< a null pointer becomes null
  Value(std::shared_ptr<Vector> value);  ///< a null pointer becomes null
  Value(std::shared_ptr<Bytes> value);   ///< a null pointer becomes null
  /// A typed record (its class must be registered to be encoded); null pointer: null.
  template <class T, class = std::enable_if_t<std::is_base_of_v<mvc::Record, T>>>
  Value(std::shared_ptr<T> record) {
    if (record)
      _value = std::shared_ptr<mvc::Record>(std::move(record));
    else
      _value = nullptr;
  }

  // kind
  [[nodiscard]] bool isUndefined() const { return std::holds_alternative<Undefined>(_value); }
  [[nodiscard]] bool isNull() const { return std::holds_alternative<std::nullptr_t>(_value); }
  /// Undefined or null.
  [[nodiscard]] bool isNothing() const { return isUndefined() || isNull(); }
  [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(_value); }
  [[nodiscard]] bool isInt() const { return std::holds_alternative<std::int32_t>(_value); }
  [[nodiscard]] bool isDouble() const { return std::holds_alternative<double>(_value); }
  [[nodiscard]] bool isNumber() const { return isInt() || isDouble(); }
  [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(_value); }
  [[nodiscard]] bool isDate() const { return std::holds_alternative<Date>(_value); }
  [[nodiscard]] bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(_value); }
  [[nodiscard]] bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(_value); }
  [[nodiscard]] bool isVector() const { return std::holds_alternative<std::shared_ptr<Vector>>(_value); }
  [[nodiscard]] bool isBytes() const { return std::holds_alternative<std::shared_ptr<Bytes>>(_value); }
  [[nodiscard]] bool isRecord() const { return std::holds_alternative<std::shared_ptr<mvc::Record>>(_value); }

  // values; nullopt or nullptr when the value is of another kind
  [[nodiscard]] std::optional<bool> asBool() const;
  /// An integer, or a double that is a whole number in 32-bit range.
  [[nodiscard]] std::optional<std::int32_t> asInt() const;
  /// An integer or a double.
  [[nodiscard]] std::optional<double> asNumber() const;
  [[nodiscard]] const std::string* asString() const { return std::get_if<std::string>(&_value); }
  [[nodiscard]] std::optional<Date> asDate() const;
  [[nodiscard]] std::shared_ptr<Array> array() const;
  [[nodiscard]] std::shared_ptr<Object> object() const;
  [[nodiscard]] std::shared_ptr<Vector> vector() const;
  [[nodiscard]] std::shared_ptr<Bytes> bytes() const;
  [[nodiscard]] std::shared_ptr<mvc::Record> record() const;
  /// The typed record as T, or nullptr when it is none or of another class.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> as() const {
    return std::dynamic_pointer_cast<T>(record());
  }

  /// The variant itself, for std::visit.
  [[nodiscard]] const Variant& variant() const { return _value; }

  bool operator==(const Value& other) const = default;

 private:
  Variant _value;
};

}  // namespace tessilon::platform::amf3
