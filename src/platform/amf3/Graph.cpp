/*
 * Walks graphs of AMF3 values along their shared pointers and empties what it finds, so that
 * cycles can be freed. The address a value points to is its identity, and the list of values it
 * holds gives the next steps; the search for nodes and the search for cycles are both loops over
 * these two. Releasing a graph first collects its nodes and then clears them one by one. Records
 * are opened through the describe function in their class info, so a record without one counts as
 * a leaf.
 */
#include "platform/amf3/Graph.h"

#include <algorithm>
#include <unordered_set>

#include "platform/amf3/Array.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {

const void* Graph::identity(const Value& value) {
  return std::visit(
      [](const auto& v) -> const void* {
        // Of the variant's alternatives only the shared pointers have get(), so texts and dates
        // fall to nullptr like the other scalars.
        if constexpr (requires { v.get(); })
          return v.get();
        else
          return nullptr;
      },
      value.variant());
}

std::vector<Value> Graph::children(const Value& value, const ClassRegistry& registry) {
  std::vector<Value> out;
  if (auto array = value.array()) {
    out.assign(array->dense.begin(), array->dense.end());
    for (const auto& entry : array->associative.entries()) out.push_back(entry.second);
  } else if (auto object = value.object()) {
    for (const auto& entry : object->members.entries()) out.push_back(entry.second);
  } else if (auto vector = value.vector()) {
    // The number kinds hold only scalars, which have no identity to follow.
    if (vector->kind == Vector::Kind::Object) out.assign(vector->items.begin(), vector->items.end());
  } else if (auto record = value.record()) {
    const mvc::Record& r = *record;
    // The lookup uses the dynamic type, so a record held by its base pointer finds its own class.
    const ClassRegistry::ClassInfo* info = registry.byType(typeid(r));
    if (!info || !info->describe) return out;
    Fields fields(registry);
    info->describe(*record, fields);
    for (auto& entry : fields.written()) out.push_back(std::move(entry.second));
  }
  return out;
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
    // The insert tests and marks in one step, so a thing with two parents is listed once and a
    // cycle ends here.
    if (!thing || !seen.insert(thing).second) continue;
    found.push_back(value);
    for (auto& child : children(value, registry)) pending.push_back(std::move(child));
  }
  return found;
}

bool Graph::hasCycle(const Value& root, const ClassRegistry& registry) {
  // depth-first, iterative; a thing met again while still on the path closes a cycle
  struct Step {
    Value value;
    std::vector<Value> next;  ///< children not walked yet, last first
  };
  std::unordered_set<const void*> onPath;
  std::unordered_set<const void*> done;
  std::vector<Step> path;
  const auto enter = [&](Value value) {
    const void* thing = identity(value);
    // A finished thing met again is shared, not cyclic: when a holds b and c and both hold d, d is
    // done before c is walked.
    if (!thing || done.count(thing)) return false;
    if (!onPath.insert(thing).second) return true;
    std::vector<Value> next = children(value, registry);
    // Children are taken from the back, so reversing them keeps the walk in their stored order.
    std::reverse(next.begin(), next.end());
    path.push_back({std::move(value), std::move(next)});
    return false;
  };
  if (enter(root)) return true;
  while (!path.empty()) {
    Step& top = path.back();
    if (top.next.empty()) {
      const void* thing = identity(top.value);
      onPath.erase(thing);
      done.insert(thing);
      path.pop_back();
      continue;
    }
    // The child is moved out first because enter may grow path, which leaves top dangling.
    Value child = std::move(top.next.back());
    top.next.pop_back();
    if (enter(std::move(child))) return true;
  }
  return false;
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
    // The first describe collects the member names; the second runs over the same names set to
    // null, so the record resets its own members.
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
