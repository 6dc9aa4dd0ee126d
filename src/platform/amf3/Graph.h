#pragma once

#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Value.h"

namespace tessilon::platform::amf3 {

/// Whole-graph operations on decoded or built values.
class Graph {
 public:
  /// Empties every array, object, vector and registered record reachable from the
  /// root (records through their describe: shared members become null, lists
  /// empty), so a graph with cycles of shared pointers can be freed. The values
  /// are unusable afterwards. Records of unregistered classes are left alone.
  static void release(const Value& root, const ClassRegistry& registry = ClassRegistry::global());
};

}  // namespace tessilon::platform::amf3
