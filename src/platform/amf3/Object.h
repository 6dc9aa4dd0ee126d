#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/amf3/Members.h"
#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// A dynamic AMF3 object: an anonymous object ({}), or a typed object whose class
/// alias is not registered, kept with its alias and members so that unknown data
/// survives a load and a save.
///
/// Encoding writes the traits (alias, `sealedNames`, `dynamic`), then the value of
/// each sealed name (undefined when missing), then, when `dynamic`, every other
/// member in order. Members that are not sealed are dropped when not `dynamic`.
class Object {
 public:
  // lifecycle
  Object() = default;
  explicit Object(std::string className, bool dynamic = true)
      : className(std::move(className)), dynamic(dynamic) {}

  /// Convenience: a new shared anonymous object.
  [[nodiscard]] static std::shared_ptr<Object> make() { return std::make_shared<Object>(); }

  // members (shortcuts to `members`)
  [[nodiscard]] Value get(std::string_view name) const { return members.get(name); }
  void set(std::string name, Value value) { members.set(std::move(name), std::move(value)); }
  [[nodiscard]] bool has(std::string_view name) const { return members.has(name); }

  std::string className;                 ///< the class alias; "" for an anonymous object
  bool dynamic = true;                   ///< whether members beyond the sealed ones are written
  std::vector<std::string> sealedNames;  ///< the traits' sealed member names, in order
  Members members;                       ///< every member, sealed ones included
};

}  // namespace tessilon::platform::amf3
