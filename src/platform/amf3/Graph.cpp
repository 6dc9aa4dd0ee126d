#include "platform/amf3/Graph.h"

#include <unordered_set>

#include "platform/amf3/Array.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

const void* Graph::identity(const Value& value) {
  return std::visit(
      [](const auto& v) -> const void* {
        if constexpr (requires { v.get(); }) return v.get();
        else return nullptr;
      },
      value.variant());
}

std::vector<Value> Graph::nodes(const Value& root, const ClassRegistry& registry) {
  // iterative: graphs built in code may be deeper than the stack
  std::vector<Value> pending{root};
  std::vector<Value> found;
  std::unordered_set<const void*> seen;
  while (!pending.empty()) {
    Value value = std::move(pending.back());
    pending.pop_back();
    const void* thing = identity(value);
    if (!thing || !seen.insert(thing).second) continue;
    found.push_back(value);
    if (auto array = value.array()) {
      pending.insert(pending.end(), array->dense.begin(), array->dense.end());
      for (const auto& entry : array->associative.entries()) pending.push_back(entry.second);
    } else if (auto object = value.object()) {
      for (const auto& entry : object->members.entries()) pending.push_back(entry.second);
    } else if (auto vector = value.vector()) {
      if (vector->kind == Vector::Kind::Object) pending.insert(pending.end(), vector->items.begin(), vector->items.end());
    } else if (auto record = value.record()) {
      const mvc::Record& r = *record;
      const ClassRegistry::ClassInfo* info = registry.byType(typeid(r));
      if (!info || !info->describe) continue;
      Fields fields(registry);
      info->describe(*record, fields);
      for (auto& entry : fields.written()) pending.push_back(std::move(entry.second));
    }
  }
  return found;
}

void Graph::clear(const Value& node, const ClassRegistry& registry) {
  if (auto array = node.array()) {
    array->dense.clear();
    array->associative = Members();
  } else if (auto object = node.object()) {
    object->members = Members();
  } else if (auto vector = node.vector()) {
    vector->items.clear();
  } else if (auto record = node.record()) {
    const mvc::Record& r = *record;
    const ClassRegistry::ClassInfo* info = registry.byType(typeid(r));
    if (!info || !info->describe) return;
    Fields names(registry);
    info->describe(*record, names);
    Members nulls;
    for (auto& entry : names.written()) nulls.set(std::move(entry.first), nullptr);
    Fields reset(registry, nulls);
    info->describe(*record, reset);
  }
}

void Graph::release(const Value& root, const ClassRegistry& registry) {
  // `all` keeps every node alive until each is emptied
  std::vector<Value> all = nodes(root, registry);
  for (const Value& node : all) clear(node, registry);
}

}  // namespace tessilon::platform::amf3
