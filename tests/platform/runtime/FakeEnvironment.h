#pragma once

#include <map>
#include <string>

#include "platform/runtime/GetEnv.h"

namespace tessilon::platform::runtime::test_support {

/// A getenv over a map; the map must outlive the returned function.
inline GetEnv fakeEnvironment(const std::map<std::string, std::string>& variables) {
  return [&variables](const char* name) -> const char* {
    auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

}  // namespace tessilon::platform::runtime::test_support
