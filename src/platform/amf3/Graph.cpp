#include "platform/amf3/Graph.h"

#include <unordered_set>
#include <vector>

#include "platform/amf3/Array.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

void Graph::release(const Value& root, const ClassRegistry& registry) {
  // first find every node (iteratively: graphs built in code may be deep), then
  // empty them all while `nodes` still keeps them alive
  std::vector<Value> pending{root};
  std::vector<Value> nodes;
  std::unordered_set<const void*> seen;
  auto visit = [&](const void* thing, const Value& value) {
    if (!thing || !seen.insert(thing).second) return false;
    nodes.push_back(value);
    return true;
  };
  while (!pending.empty()) {
    Value value = std::move(pending.back());
    pending.pop_back();
    if (auto array = value.array()) {
      if (!visit(array.get(), value)) continue;
      pending.insert(pending.end(), array->dense.begin(), array->dense.end());
      for (const auto& entry : array->associative.entries()) pending.push_back(entry.second);
    } else if (auto object = value.object()) {
      if (!visit(object.get(), value)) continue;
      for (const auto& entry : object->members.entries()) pending.push_back(entry.second);
    } else if (auto vector = value.vector()) {
      if (!visit(vector.get(), value)) continue;
      pending.insert(pending.end(), vector->items.begin(), vector->items.end());
    } else if (auto record = value.record()) {
      const ClassRegistry::ClassInfo* info = registry.byType(typeid(*record));
      if (!info || !info->describe || !visit(record.get(), value)) continue;
      Fields fields(registry);
      info->describe(*record, fields);
      for (auto& entry : fields.written()) pending.push_back(std::move(entry.second));
    }
  }
  for (const Value& node : nodes) {
    if (auto array = node.array()) {
      array->dense.clear();
      array->associative = Members();
    } else if (auto object = node.object()) {
      object->members = Members();
    } else if (auto vector = node.vector()) {
      vector->items.clear();
    } else if (auto record = node.record()) {
      const ClassRegistry::ClassInfo* info = registry.byType(typeid(*record));
      Fields names(registry);
      info->describe(*record, names);
      Members nulls;
      for (auto& entry : names.written()) nulls.set(std::move(entry.first), nullptr);
      Fields reset(registry, nulls);
      info->describe(*record, reset);
    }
  }
}

}  // namespace tessilon::platform::amf3
