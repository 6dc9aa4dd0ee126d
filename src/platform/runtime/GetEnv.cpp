/*
 * Wraps std::getenv in a GetEnv for callers that read the real environment.
 */
#include "platform/runtime/GetEnv.h"

#include <cstdlib>

namespace tessilon::platform::runtime {

GetEnv processEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

}  // namespace tessilon::platform::runtime
