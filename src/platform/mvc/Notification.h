#pragma once

#include <string>

#include "platform/mvc/Body.h"

namespace tessilon::platform::mvc {

/// A named message with an optional body and type. Every field can be set again,
/// so a facade may reuse notification objects.
class Notification {
 public:
  explicit Notification(std::string name = {}, Body body = {}, std::string type = {})
      : _name(std::move(name)), _body(std::move(body)), _type(std::move(type)) {}

  [[nodiscard]] const std::string& name() const { return _name; }
  [[nodiscard]] const Body& body() const { return _body; }
  [[nodiscard]] const std::string& type() const { return _type; }  ///< "" when none

  void setName(std::string name) { _name = std::move(name); }
  void setBody(Body body) { _body = std::move(body); }
  void setType(std::string type) { _type = std::move(type); }

 private:
  std::string _name;
  Body _body;
  std::string _type;
};

}  // namespace tessilon::platform::mvc
