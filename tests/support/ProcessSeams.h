#pragma once

#include <functional>

namespace tessilon::test {

/// Process-wide state that a test may change (settings, switches, stores, keys, clocks,
/// caches) is put back by resets registered here: every registered reset runs before
/// and after each test, so a test binary passes whole and in any order.
///
/// Register from a namespace-scope initialiser in the test binary's support code:
///   const bool registered = addProcessReset([] { Log::resetDefaults(); });
bool addProcessReset(std::function<void()> reset);

}  // namespace tessilon::test
