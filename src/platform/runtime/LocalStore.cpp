#include "platform/runtime/LocalStore.h"

namespace tessilon::platform::runtime {
namespace {

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

LocalStore::~LocalStore() = default;

bool LocalStore::isValidName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!isNameChar(c)) return false;
  return true;
}

bool LocalStore::isValidSuffix(const std::string& suffix) {
  // Appended to a valid name, so a '.' cannot form "." or ".." or reach another folder.
  if (suffix.empty()) return false;
  for (char c : suffix)
    if (!isNameChar(c) && c != '.') return false;
  return true;
}

}  // namespace tessilon::platform::runtime
