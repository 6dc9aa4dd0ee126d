/*
 * Text is read twice: a SAX pass counts nesting through DepthCheck's callbacks, and only text that
 * passes is parsed into a tree. Too deep and malformed text both end as nullopt, so a caller
 * cannot tell them apart.
 */
#include "webservice/BoundedJsonParser.h"

#include <string>

namespace tessilon::tools::webservice {

namespace {

using nlohmann::json;

/// A first pass that builds nothing and stops at the first level too deep.
class DepthCheck final : public nlohmann::json_sax<json> {
 public:
  explicit DepthCheck(std::size_t maxDepth) : _maxDepth(maxDepth) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  // Counts the level before comparing: with a limit of 2, [[1]] reaches 2 and passes, while
  // [[[1]]] reaches 3 and the false returned here stops the parse.
  bool start_object(std::size_t) override { return ++_depth <= _maxDepth; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return ++_depth <= _maxDepth; }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool leave() {
    --_depth;
    return true;
  }

  std::size_t _maxDepth;
  std::size_t _depth = 0;
};

}  // namespace

std::optional<json> BoundedJsonParser::parse(std::string_view text, std::size_t maxDepth) {
  DepthCheck check(maxDepth);
  if (!json::sax_parse(text, &check)) return std::nullopt;
  // The false turns parse exceptions off, so a failure arrives as a discarded value.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

}  // namespace tessilon::tools::webservice
