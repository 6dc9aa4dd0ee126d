#pragma once

#include <cstdint>

namespace tessilon {

/// Kinds of record cards the effects layer queues.
struct RecordType {
  static constexpr std::int32_t LOCAL = 0;
  static constexpr std::int32_t WEEKLY = 1;
  static constexpr std::int32_t WORLD = 2;
  static constexpr std::int32_t REDEEM_WEEKLY = 3;
  static constexpr std::int32_t MISSION_COMPLETED = 4;
};

}  // namespace tessilon
