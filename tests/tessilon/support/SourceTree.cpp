/*
 * Returns the root folder compiled in through the TESSILON_SOURCE_ROOT macro.
 */
#include "tessilon/support/SourceTree.h"

namespace tessilon::test {

std::filesystem::path sourceTree() { return TESSILON_SOURCE_ROOT; }

}  // namespace tessilon::test
