#pragma once

#include <functional>

namespace tessilon::platform::runtime {

/// A getenv-like lookup: the value of a variable or nullptr. Lets tests give a
/// fake environment to code that reads variables.
using GetEnv = std::function<const char*(const char* name)>;

/// The process environment (std::getenv).
GetEnv processEnvironment();

}  // namespace tessilon::platform::runtime
