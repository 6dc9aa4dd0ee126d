/*
 * Looks up classes through two maps, alias to class record and type to alias, so a search by type
 * passes through both.
 */
#include "platform/amf3/ClassRegistry.h"

namespace tessilon::platform::amf3 {

void ClassRegistry::registerClass(ClassInfo info) {
  _aliasByType[info.type] = info.alias;
  // The key needs its own copy, since info is moved from in the same call.
  std::string alias = info.alias;
  _byAlias.insert_or_assign(std::move(alias), std::move(info));
}

const ClassRegistry::ClassInfo* ClassRegistry::byAlias(std::string_view alias) const {
  auto it = _byAlias.find(alias);
  // Registering this alias again overwrites the record behind this pointer in place.
  return it == _byAlias.end() ? nullptr : &it->second;
}

const ClassRegistry::ClassInfo* ClassRegistry::byType(std::type_index type) const {
  auto it = _aliasByType.find(type);
  if (it == _aliasByType.end()) return nullptr;
  const ClassInfo* info = byAlias(it->second);
  // the alias may since have been given to another class
  return info && info->type == type ? info : nullptr;
}

ClassRegistry& ClassRegistry::global() {
  // Built on first call, so static initialisers can already register.
  static ClassRegistry registry;
  return registry;
}

}  // namespace tessilon::platform::amf3
