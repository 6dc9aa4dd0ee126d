#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/mvc/Body.h"

namespace tessilon::platform::backend {

/// JSON for the backend: bodies to JSON and back, and replies read with bounds.
class BodyJson {
 public:
  using Json = nlohmann::json;

  static constexpr std::size_t MAX_REPLY_BYTES = 8u << 20;  ///< a reply larger than this is refused
  static constexpr int MAX_DEPTH = 32;                      ///< nesting of arrays and objects

  /// Maps to objects, lists to arrays; whole doubles as integers; none, records
  /// and numbers that are not finite as null.
  [[nodiscard]] static Json toJson(const mvc::Body& value);
  /// Objects to maps, arrays to lists, integers that fit 32 bits to ints, other
  /// numbers to doubles, null to none.
  [[nodiscard]] static mvc::Body fromJson(const Json& value);

  /// The JSON value of a reply, or none when it is not JSON, larger than maxBytes
  /// or nested deeper than maxDepth (checked before anything is built).
  [[nodiscard]] static std::optional<Json> parseBounded(std::string_view text,
                                                        std::size_t maxBytes = MAX_REPLY_BYTES,
                                                        int maxDepth = MAX_DEPTH);
  /// Compact JSON text; texts that are not UTF-8 are replaced, never thrown on.
  [[nodiscard]] static std::string dump(const Json& value);
};

}  // namespace tessilon::platform::backend
