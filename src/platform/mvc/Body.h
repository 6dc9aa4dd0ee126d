#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tessilon::platform::mvc {

/// Base of every object that travels as a shared reference in a notification body
/// (records, views). Receivers get the same object, never a copy.
class Record {
 public:
  virtual ~Record() = default;
};

class Body;
using BodyList = std::vector<Body>;
using BodyMap = std::map<std::string, Body>;

/// The body of a notification: nothing, bool, int, double, text, a shared record,
/// a list or a map of bodies. Lists and maps are shared too: copying a Body never
/// copies what it refers to.
class Body {
 public:
  // lifecycle
  Body() = default;
  Body(bool value) : _value(value) {}
  Body(int value) : _value(value) {}
  Body(double value) : _value(value) {}
  Body(std::string value) : _value(std::move(value)) {}
  Body(const char* value) : _value(std::string(value)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Record, T>>>
  Body(std::shared_ptr<T> record) : _value(std::shared_ptr<Record>(std::move(record))) {}
  Body(BodyList list) : _value(std::make_shared<BodyList>(std::move(list))) {}
  Body(BodyMap map) : _value(std::make_shared<BodyMap>(std::move(map))) {}

  // kind
  [[nodiscard]] bool isNone() const { return std::holds_alternative<std::monostate>(_value); }
  [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(_value); }
  [[nodiscard]] bool isInt() const { return std::holds_alternative<int>(_value); }
  [[nodiscard]] bool isDouble() const { return std::holds_alternative<double>(_value); }
  [[nodiscard]] bool isNumber() const { return isInt() || isDouble(); }
  [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(_value); }
  [[nodiscard]] bool isRecord() const { return std::holds_alternative<std::shared_ptr<Record>>(_value); }
  [[nodiscard]] bool isList() const { return std::holds_alternative<std::shared_ptr<BodyList>>(_value); }
  [[nodiscard]] bool isMap() const { return std::holds_alternative<std::shared_ptr<BodyMap>>(_value); }

  // values; a getter of the wrong kind returns the fallback
  [[nodiscard]] bool asBool(bool fallback = false) const;
  /// Doubles are truncated; a double that is not finite or outside the range of
  /// int gives the fallback.
  [[nodiscard]] int asInt(int fallback = 0) const;
  /// The number as an int when it is one exactly: an int, or a finite, whole
  /// double within int's range; none otherwise. What outside input is read with.
  [[nodiscard]] std::optional<int> toInt() const;
  [[nodiscard]] double asDouble(double fallback = 0) const;  ///< ints are widened
  [[nodiscard]] const std::string& asString() const;         ///< "" unless a text
  [[nodiscard]] std::shared_ptr<Record> asRecord() const;
  /// The record as T, or nullptr when it is none or of another class.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> as() const {
    return std::dynamic_pointer_cast<T>(asRecord());
  }
  /// The shared list or map; nullptr unless the body is one.
  [[nodiscard]] std::shared_ptr<BodyList> list() const;
  [[nodiscard]] std::shared_ptr<BodyMap> map() const;
  /// A member of a map body, or none.
  [[nodiscard]] Body operator[](const std::string& key) const;

  /// A short text for log lines.
  [[nodiscard]] std::string toString() const;

 private:
  std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<Record>,
               std::shared_ptr<BodyList>, std::shared_ptr<BodyMap>>
      _value;
};

}  // namespace tessilon::platform::mvc
