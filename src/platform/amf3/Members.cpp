/*
 * Keeps named values in a vector, in first-set order, beside a hash map from each name to its
 * index. Lookups go through the map, so adding and removing must change both together.
 */
#include "platform/amf3/Members.h"

namespace tessilon::platform::amf3 {

// The pointer leads into the vector, so adding or removing a name may invalidate it.
const Value* Members::find(std::string_view name) const {
  auto it = _indices.find(name);
  return it == _indices.end() ? nullptr : &_entries[it->second].second;
}

Value* Members::find(std::string_view name) {
  auto it = _indices.find(name);
  return it == _indices.end() ? nullptr : &_entries[it->second].second;
}

Value Members::get(std::string_view name) const {
  const Value* value = find(name);
  return value ? *value : Value();
}

void Members::set(std::string name, Value value) {
  if (Value* existing = find(name)) {
    *existing = std::move(value);
    return;
  }
  // The name is copied into the map before it is moved into the vector, and the size before the
  // append is the new index.
  _indices.emplace(name, _entries.size());
  _entries.emplace_back(std::move(name), std::move(value));
}

bool Members::remove(std::string_view name) {
  auto it = _indices.find(name);
  if (it == _indices.end()) return false;
  std::size_t index = it->second;
  _indices.erase(it);
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
  // Later entries have moved down by one: removing b from a, b, c changes the index of c from 2 to
  // 1.
  for (auto& [key, i] : _indices)
    if (i > index) --i;
  return true;
}

}  // namespace tessilon::platform::amf3
