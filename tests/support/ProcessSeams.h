#pragma once

#include <functional>
#include <memory>

namespace tessilon::test {

/// Process-wide state that a test may change (settings, switches, stores, keys, clocks,
/// caches) lives in scopes made fresh for each test: every registered maker runs before
/// each test (before its fixture is made), and what it returned is dropped after the
/// test (after its fixture is gone), so a test binary passes whole and in any order.
/// Scopes are dropped in the reverse order of their makers' registration.
///
/// Register from a namespace-scope initialiser in the test binary's support code:
///   const bool registered = addTestScope([] { return std::make_shared<GameLifetime>(); });
bool addTestScope(std::function<std::shared_ptr<void>()> make);

}  // namespace tessilon::test
