/*
 * Names the missing service on stderr, then aborts without unwinding or running static
 * destructors.
 */
#include "platform/runtime/ServiceSlot.h"

#include <cstdio>
#include <cstdlib>

namespace tessilon::platform::runtime {

void serviceMissing(const char* name) {
  std::fprintf(stderr, "tessilon: %s was used while nothing owned it (no game lifetime)\n", name);
  std::abort();
}

}  // namespace tessilon::platform::runtime
