#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tessilon::tools::webservice {

/// Parses JSON text from a client, refusing documents nested deeper than a
/// limit. Parsing itself does not recurse, but copying, writing and comparing
/// a parsed value do: a document thousands of levels deep would overflow the
/// stack there.
class BoundedJsonParser {
 public:
  /// Deep enough for every request of the game, whose deepest is a few levels.
  static constexpr std::size_t DEFAULT_MAX_DEPTH = 64;

  /// The parsed value; nullopt when the text is not JSON or nests arrays and
  /// objects more than `maxDepth` levels deep (a top-level object is level 1).
  [[nodiscard]] static std::optional<nlohmann::json> parse(std::string_view text,
                                                           std::size_t maxDepth = DEFAULT_MAX_DEPTH);
};

}  // namespace tessilon::tools::webservice
