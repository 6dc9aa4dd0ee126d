/*
 * Reads single fields from backend JSON without throwing on a wrong shape. Each reader checks the
 * container first, then the field's presence and type, and only then converts.
 */
#include "tessilon/model/vo/StoredFields.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tessilon {

std::string StoredFields::text(const platform::backend::Json& in, const char* key,
                               const std::string& fallback) {
  if (!in.is_object()) return fallback;
  auto found = in.find(key);
  // An empty text counts as present and is returned as it is, not replaced by the fallback.
  return found != in.end() && found->is_string() ? found->get<std::string>() : fallback;
}

std::int32_t StoredFields::integer(const platform::backend::Json& in, const char* key,
                                   std::int32_t fallback) {
  if (!in.is_object()) return fallback;
  auto found = in.find(key);
  if (found == in.end() || !found->is_number()) return fallback;
  // Cutting before the range test lets 2147483647.9 pass as 2147483647, while 2147483648 falls
  // back.
  const double value = std::trunc(found->get<double>());
  // The test must precede the cast, which is undefined for a double outside the 32-bit range.
  if (!std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<std::int32_t>(value);
}

std::vector<std::string> StoredFields::texts(const platform::backend::Json& in, const char* key) {
  std::vector<std::string> out;
  if (!in.is_object()) return out;
  auto found = in.find(key);
  if (found == in.end() || !found->is_array()) return out;
  // Order is kept: "a", 3, "b" gives "a", "b".
  for (const auto& item : *found)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

}  // namespace tessilon
