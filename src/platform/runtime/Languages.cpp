/*
 * Passes each environment value through one filter that strips, skips and deduplicates, so the
 * order of the lookups is the order of preference.
 */
#include "platform/runtime/Languages.h"

#include <algorithm>
#include <sstream>

namespace tessilon::platform::runtime {
namespace {

void add(std::vector<std::string>& out, std::string entry) {
  // Without a '.' or '@', find_first_of gives npos and substr keeps the whole entry. "C.UTF-8"
  // becomes "C" and is then dropped.
  entry = entry.substr(0, entry.find_first_of(".@"));
  if (entry.empty() || entry == "C" || entry == "POSIX") return;
  if (std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(std::move(entry));
}

}  // namespace

std::vector<std::string> deviceLanguages() { return deviceLanguages(processEnvironment()); }

std::vector<std::string> deviceLanguages(const GetEnv& env) {
  std::vector<std::string> out;
  if (const char* list = env("LANGUAGE")) {
    std::istringstream in(list);
    std::string entry;
    while (std::getline(in, entry, ':')) add(out, entry);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = env(variable)) add(out, value);
  return out;
}

}  // namespace tessilon::platform::runtime
