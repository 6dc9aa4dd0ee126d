#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/Entity.h"

namespace tessilon {

/// Reads fields of stored backend records as another client wrote them: a missing
/// field, or one of the wrong type, gives the fallback instead of throwing.
class StoredFields {
 public:
  [[nodiscard]] static std::string text(const platform::backend::Json& in, const char* key,
                                        const std::string& fallback = "");
  /// Whole numbers within 32 bits; a fraction is cut, anything else falls back.
  [[nodiscard]] static std::int32_t integer(const platform::backend::Json& in, const char* key,
                                            std::int32_t fallback = 0);
  /// The texts of a list; other members are skipped.
  [[nodiscard]] static std::vector<std::string> texts(const platform::backend::Json& in, const char* key);
};

}  // namespace tessilon
