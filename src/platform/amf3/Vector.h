#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// An AMF3 typed vector: of 32-bit integers, unsigned integers, doubles or objects.
/// Items are Values: int kind holds integers, unsigned and double kinds hold
/// numbers (written as uint32 / double), object kind holds anything.
class Vector {
 public:
  enum class Kind { Int, UInt, Double, Object };

  // lifecycle
  Vector() = default;
  explicit Vector(Kind kind, std::string typeName = {}, std::vector<Value> items = {})
      : kind(kind), typeName(std::move(typeName)), items(std::move(items)) {}

  Kind kind = Kind::Object;
  bool fixed = false;        ///< the vector's fixed-length flag, kept for re-encoding
  std::string typeName;      ///< object vectors: the element class alias ("" for any)
  std::vector<Value> items;  ///< the elements
};

}  // namespace tessilon::platform::amf3
