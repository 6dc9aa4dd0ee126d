/*
 * Converts between Body and JSON in both directions, recursing through lists and maps, and reads
 * and writes JSON text. Number types may change on the way: whole reals become integers, and
 * integers beyond int become doubles. fromJson recurses as deep as its input is nested, so the
 * depth limit of parseBounded also bounds the recursion for values parsed there.
 */
#include "platform/backend/BodyJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tessilon::platform::backend {

using mvc::Body;
using mvc::BodyList;
using mvc::BodyMap;

nlohmann::json BodyJson::toJson(const Body& value) {
  if (value.isBool()) return value.asBool();
  if (value.isInt()) return value.asInt();
  if (value.isDouble()) {
    const double number = value.asDouble();
    // JSON has no NaN or infinity; they go out as null, which fromJson turns into a default Body.
    if (!std::isfinite(number)) return nullptr;
    // counters and milliseconds travel as integers; only fractions stay reals
    if (number == std::trunc(number) && std::fabs(number) < 9.0e15) return static_cast<std::int64_t>(number);
    return number;
  }
  if (value.isString()) return value.asString();
  if (auto list = value.list()) {
    Json array = Json::array();
    for (const Body& item : *list) array.push_back(toJson(item));
    return array;
  }
  if (auto map = value.map()) {
    Json object = Json::object();
    for (const auto& [key, item] : *map) object[key] = toJson(item);
    return object;
  }
  return nullptr;
}

Body BodyJson::fromJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean:
      return Body(value.get<bool>());
    case Json::value_t::number_integer: {
      const auto number = value.get<std::int64_t>();
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return Body(static_cast<int>(number));
      // 5000000000 does not fit an int and becomes a double; beyond 2^53 this may round.
      return Body(static_cast<double>(number));
    }
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // both cases need a range check.
    case Json::value_t::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Body(static_cast<int>(number));
      return Body(static_cast<double>(number));
    }
    case Json::value_t::number_float:
      return Body(value.get<double>());
    case Json::value_t::string:
      return Body(value.get<std::string>());
    case Json::value_t::array: {
      BodyList list;
      list.reserve(value.size());
      for (const auto& item : value) list.push_back(fromJson(item));
      return Body(std::move(list));
    }
    case Json::value_t::object: {
      BodyMap map;
      for (const auto& [key, item] : value.items()) map[key] = fromJson(item);
      return Body(std::move(map));
    }
    default:
      return Body();
  }
}

std::optional<nlohmann::json> BodyJson::parseBounded(std::string_view text, std::size_t maxBytes,
                                                     int maxDepth) {
  if (text.size() > maxBytes) return std::nullopt;
  // One pass over the text first, so a deep nesting never reaches the parser's recursion.
  int depth = 0;
  // Brackets inside strings must not count: {"a":"[["} has depth 1. An escaped quote does not end
  // the string.
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, [[1]] passes and [[[1]]] is refused at its third bracket.
      if (++depth > maxDepth) return std::nullopt;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  // The false turns exceptions off: malformed text gives a discarded value, returned as nullopt.
  auto parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::string BodyJson::dump(const Json& value) {
  // Writes compact text; invalid UTF-8 is replaced rather than making dump throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tessilon::platform::backend
