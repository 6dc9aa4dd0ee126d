#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/amf3/Array.h"
#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Members.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Value.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

/// How a member type becomes a Value and back. Specialise it for a type of your
/// own; `read` leaves the member unchanged when the value is of an unfitting kind
/// or a number the member cannot hold (not finite, or beyond its type's range).
///
/// Provided: bool; integers (written as AMF3 integers, or doubles when outside the
/// 29-bit range) and enums; float and double; std::string (null reads as "");
/// std::optional<T> (nullopt is null); Date; Value; shared Object, Array, Vector,
/// Bytes; std::shared_ptr of a registered record class (null pointer is null);
/// std::vector<T>: of int32 an int vector, of double a double vector, of shared
/// records an object vector typed with the element class's alias, of anything
/// else a dense array. A list member reads from an array or any vector.
template <class T, class Enable = void>
struct FieldCodec;

/// The visitor a record's `describe` calls with each stored member, by name.
/// Writing, it collects the members' values in call order; reading, it sets each
/// member whose name the decoded object has (members it lacks stay as they are).
class Fields {
 public:
  // lifecycle
  /// Writing: collects the members of a record.
  explicit Fields(const ClassRegistry& registry) : _registry(registry) {}
  /// Reading: takes the members from a decoded object's values.
  Fields(const ClassRegistry& registry, const Members& source) : _registry(registry), _source(&source) {}

  // describing
  [[nodiscard]] bool reading() const { return _source != nullptr; }
  template <class T>
  Fields& operator()(std::string name, T& member) {
    if (reading()) {
      if (const Value* value = _source->find(name)) FieldCodec<T>::read(*value, member, _registry);
    } else {
      _written.emplace_back(std::move(name), FieldCodec<T>::write(member, _registry));
    }
    return *this;
  }
  /// A list written as a dense array whatever its element type.
  template <class T>
  Fields& array(std::string name, std::vector<T>& member);
  /// A list of records written as an object vector of the given element alias
  /// (e.g. an interface's alias).
  template <class T>
  Fields& vector(std::string name, std::vector<std::shared_ptr<T>>& member, std::string elementAlias);

  // results
  /// Writing: the members in call order.
  [[nodiscard]] std::vector<Members::Entry>& written() { return _written; }
  [[nodiscard]] const ClassRegistry& registry() const { return _registry; }

 private:
  const ClassRegistry& _registry;        ///< for element aliases and nested records
  const Members* _source = nullptr;      ///< reading: the decoded values
  std::vector<Members::Entry> _written;  ///< writing: the collected values
};

// ---- codecs ----

template <>
struct FieldCodec<bool> {
  static Value write(bool v, const ClassRegistry&) { return v; }
  static void read(const Value& value, bool& out, const ClassRegistry&) {
    if (auto v = value.asBool()) out = *v;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Value write(T v, const ClassRegistry&) {
    if (std::in_range<std::int32_t>(v)) return static_cast<std::int32_t>(v);
    return static_cast<double>(v);
  }
  static void read(const Value& value, T& out, const ClassRegistry&) {
    auto number = value.asNumber();
    if (!number || !std::isfinite(*number)) return;
    double whole = std::trunc(*number);
    // the closed range of doubles that convert to T without overflow
    if (whole < static_cast<double>(std::numeric_limits<T>::min()) ||
        whole >= std::ldexp(1.0, std::numeric_limits<T>::digits))
      return;
    out = static_cast<T>(whole);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using Underlying = std::underlying_type_t<T>;
  // Only an enum of a fixed underlying type holds every value of that type; any
  // other one would turn a stored number outside its enumerators into undefined
  // behaviour.
  static_assert(
      requires { T{Underlying{}}; }, "a stored enum needs a fixed underlying type");
  static Value write(T v, const ClassRegistry& r) {
    return FieldCodec<Underlying>::write(static_cast<Underlying>(v), r);
  }
  static void read(const Value& value, T& out, const ClassRegistry& r) {
    Underlying raw = static_cast<Underlying>(out);
    FieldCodec<Underlying>::read(value, raw, r);
    out = static_cast<T>(raw);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Value write(T v, const ClassRegistry&) { return static_cast<double>(v); }
  static void read(const Value& value, T& out, const ClassRegistry&) {
    auto v = value.asNumber();
    if (!v) return;
    // a finite double beyond a narrower type's range has no value there
    if constexpr (std::numeric_limits<T>::max() < std::numeric_limits<double>::max()) {
      if (std::isfinite(*v) && std::fabs(*v) > static_cast<double>(std::numeric_limits<T>::max())) return;
    }
    out = static_cast<T>(*v);
  }
};

template <>
struct FieldCodec<std::string> {
  static Value write(const std::string& v, const ClassRegistry&) { return v; }
  static void read(const Value& value, std::string& out, const ClassRegistry&) {
    if (const std::string* s = value.asString())
      out = *s;
    else if (value.isNothing())
      out.clear();
  }
};

template <>
struct FieldCodec<Date> {
  static Value write(Date v, const ClassRegistry&) { return v; }
  static void read(const Value& value, Date& out, const ClassRegistry&) {
    if (auto v = value.asDate()) out = *v;
  }
};

template <>
struct FieldCodec<Value> {
  static Value write(const Value& v, const ClassRegistry&) { return v; }
  static void read(const Value& value, Value& out, const ClassRegistry&) { out = value; }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static Value write(const std::optional<T>& v, const ClassRegistry& r) {
    return v ? FieldCodec<T>::write(*v, r) : Value(nullptr);
  }
  static void read(const Value& value, std::optional<T>& out, const ClassRegistry& r) {
    if (value.isNothing()) {
      out.reset();
      return;
    }
    T item = out.value_or(T{});
    FieldCodec<T>::read(value, item, r);
    out = std::move(item);
  }
};

/// Shared dynamic things (Object, Array, Vector, Bytes) and shared records.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static Value write(const std::shared_ptr<T>& v, const ClassRegistry&) { return Value(v); }
  static void read(const Value& value, std::shared_ptr<T>& out, const ClassRegistry&) {
    // discarded if-constexpr branches look alike to the check
    // NOLINTBEGIN(bugprone-branch-clone)
    if (value.isNothing()) {
      out = nullptr;
    } else if constexpr (std::is_same_v<T, Object>) {
      if (auto o = value.object()) out = o;
    } else if constexpr (std::is_same_v<T, Array>) {
      if (auto a = value.array()) out = a;
    } else if constexpr (std::is_same_v<T, Vector>) {
      if (auto v = value.vector()) out = v;
    } else if constexpr (std::is_same_v<T, Bytes>) {
      if (auto b = value.bytes()) out = b;
    } else {
      static_assert(std::is_base_of_v<mvc::Record, T>, "a shared member is a record or a dynamic AMF3 thing");
      if (auto record = value.as<T>()) out = record;
    }
    // NOLINTEND(bugprone-branch-clone)
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr bool isRecordPointer = [] {
    if constexpr (requires { typename T::element_type; })
      return std::is_same_v<T, std::shared_ptr<typename T::element_type>> &&
             std::is_base_of_v<mvc::Record, typename T::element_type>;
    return false;
  }();

  static Value write(const std::vector<T>& list, const ClassRegistry& r) {
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, double>) {
      auto vector =
          std::make_shared<Vector>(std::is_same_v<T, double> ? Vector::Kind::Double : Vector::Kind::Int);
      vector->items.assign(list.begin(), list.end());
      return vector;
    } else if constexpr (isRecordPointer) {
      auto vector = std::make_shared<Vector>(Vector::Kind::Object, r.aliasOf<typename T::element_type>());
      vector->items.assign(list.begin(), list.end());
      return vector;
    } else {
      return writeArray(list, r);
    }
  }
  static Value writeArray(const std::vector<T>& list, const ClassRegistry& r) {
    auto array = std::make_shared<Array>();
    array->dense.reserve(list.size());
    for (const T& item : list) array->dense.push_back(FieldCodec<T>::write(item, r));
    return array;
  }
  static void read(const Value& value, std::vector<T>& out, const ClassRegistry& r) {
    const std::vector<Value>* items = nullptr;
    if (auto array = value.array())
      items = &array->dense;
    else if (auto vector = value.vector())
      items = &vector->items;
    else if (value.isNothing())
      out.clear();
    if (!items) return;
    std::vector<T> result;
    result.reserve(items->size());
    for (const Value& item : *items) {
      T element{};
      FieldCodec<T>::read(item, element, r);
      result.push_back(std::move(element));
    }
    out = std::move(result);
  }
};

template <class T>
Fields& Fields::array(std::string name, std::vector<T>& member) {
  if (reading()) return (*this)(std::move(name), member);
  _written.emplace_back(std::move(name), FieldCodec<std::vector<T>>::writeArray(member, _registry));
  return *this;
}

template <class T>
Fields& Fields::vector(std::string name, std::vector<std::shared_ptr<T>>& member, std::string elementAlias) {
  if (reading()) return (*this)(std::move(name), member);
  auto vector = std::make_shared<Vector>(Vector::Kind::Object, std::move(elementAlias));
  vector->items.assign(member.begin(), member.end());
  _written.emplace_back(std::move(name), Value(std::move(vector)));
  return *this;
}

}  // namespace tessilon::platform::amf3
