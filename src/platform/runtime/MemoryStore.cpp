/*
 * Keeps stores in a map and checks the name before touching it, so a refused call leaves the
 * contents as they were.
 */
#include "platform/runtime/MemoryStore.h"

namespace tessilon::platform::runtime {

std::optional<std::vector<std::uint8_t>> MemoryStore::read(const std::string& name) const {
  if (!isValidName(name)) return std::nullopt;
  auto it = _stores.find(name);
  if (it == _stores.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (!isValidName(name) || _failWrites) return false;
  _stores[name] = bytes;
  return true;
}

bool MemoryStore::remove(const std::string& name) { return isValidName(name) && _stores.erase(name) != 0; }

bool MemoryStore::exists(const std::string& name) const {
  return isValidName(name) && _stores.count(name) != 0;
}

bool MemoryStore::keepAside(const std::string& name, const std::string& suffix) {
  if (!isValidName(name) || !isValidSuffix(suffix)) return false;
  auto it = _stores.find(name);
  if (it == _stores.end()) return false;
  // The bytes are moved out first because erase ends the iterator. A valid suffix is never empty,
  // so the new key differs from the old: "save" kept aside with ".bad" replaces an older
  // "save.bad".
  auto bytes = std::move(it->second);
  _stores.erase(it);
  _stores[name + suffix] = std::move(bytes);
  return true;
}

}  // namespace tessilon::platform::runtime
