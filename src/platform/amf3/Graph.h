#pragma once

#include <vector>

#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// Whole-graph operations on decoded or built values. Shared pointers cannot free
/// a cycle by themselves; these break cycles when a graph is thrown away.
class Graph {
 public:
  /// Empties every array, object, vector and registered record reachable from the
  /// root, so a graph with cycles can be freed. The values are unusable afterwards.
  static void release(const Value& root, const ClassRegistry& registry = ClassRegistry::global());

  /// Every shared thing reachable from the root (the root included), once each.
  /// Records are followed through their describe; unregistered ones are not.
  [[nodiscard]] static std::vector<Value> nodes(const Value& root,
                                                const ClassRegistry& registry = ClassRegistry::global());
  /// Whether some shared thing reachable from the root leads back to itself; such
  /// a graph is never freed unless released.
  [[nodiscard]] static bool hasCycle(const Value& root,
                                     const ClassRegistry& registry = ClassRegistry::global());
  /// Empties one shared thing: an array, object or vector loses its members, a
  /// registered record's members become null or empty. Others are left alone.
  static void clear(const Value& node, const ClassRegistry& registry = ClassRegistry::global());
  /// The address of a shared thing, nullptr for a scalar.
  [[nodiscard]] static const void* identity(const Value& value);

 private:
  /// The values a shared thing holds, in order (none for a scalar).
  [[nodiscard]] static std::vector<Value> children(const Value& value, const ClassRegistry& registry);
};

}  // namespace tessilon::platform::amf3
