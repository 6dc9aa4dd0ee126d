#pragma once

#include <cstdint>
#include <string>

namespace tessilon {

/// A duration in milliseconds as "HHh MMm": whole hours (two digits at least,
/// days are not split off), then the whole minutes left over. 9000000 gives
/// "02h 30m"; negative durations count as 0.
[[nodiscard]] std::string formatTime(std::int64_t milliseconds);

}  // namespace tessilon
