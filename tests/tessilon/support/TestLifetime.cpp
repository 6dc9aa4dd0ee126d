// Every test runs in a game lifetime of its own (see ProcessSeams.h): made before the
// test's fixture, released after it, so no test sees what another left behind.
#include <memory>

#include "support/ProcessSeams.h"
#include "tessilon/GameLifetime.h"

namespace tessilon::test {
namespace {

[[maybe_unused]] const bool registered = addTestScope([] { return std::make_shared<GameLifetime>(); });

}  // namespace
}  // namespace tessilon::test
