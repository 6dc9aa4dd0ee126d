#pragma once

#include <memory>
#include <vector>

#include "platform/amf3/Members.h"
#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// An AMF3 array: a dense part (indices 0 .. n-1) and an associative part (named
/// members, written before the dense part).
class Array {
 public:
  // lifecycle
  Array() = default;
  explicit Array(std::vector<Value> dense) : dense(std::move(dense)) {}
  [[nodiscard]] static std::shared_ptr<Array> make(std::vector<Value> dense = {}) {
    return std::make_shared<Array>(std::move(dense));
  }

  std::vector<Value> dense;  ///< the dense part
  Members associative;       ///< the named part
};

}  // namespace tessilon::platform::amf3
