#include "webservice/BoundedJsonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace tessilon::tools::webservice {
namespace {

std::string nested(std::size_t levels, const std::string& open, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += open;
  text += "1";
  for (std::size_t i = 0; i < levels; ++i) text += close;
  return text;
}

TEST(BoundedJsonParserTest, NestingUpToTheLimitIsTakenAndDeeperIsRefused) {
  const struct {
    std::string open;
    std::string close;
    std::size_t levelsPerStep;
  } kinds[] = {{"[", "]", 1}, {"{\"a\":", "}", 1}, {"[{\"a\":", "}]", 2}};
  for (const auto& kind : kinds) {
    const std::size_t atLimit = 8 / kind.levelsPerStep;
    EXPECT_TRUE(BoundedJsonParser::parse(nested(atLimit, kind.open, kind.close), 8)) << kind.open;
    EXPECT_FALSE(BoundedJsonParser::parse(nested(atLimit + 1, kind.open, kind.close), 8)) << kind.open;
  }
  // what took the server down
  EXPECT_FALSE(BoundedJsonParser::parse(nested(100000, "[", "]")));
  EXPECT_TRUE(BoundedJsonParser::parse(nested(BoundedJsonParser::DEFAULT_MAX_DEPTH, "[", "]")));
}

TEST(BoundedJsonParserTest, DepthIsCountedOnTheWayDownNotAcrossSiblings) {
  std::string siblings = "[";
  for (int i = 0; i < 1000; ++i) siblings += std::string(i ? "," : "") + "[[1]]";
  siblings += "]";
  EXPECT_TRUE(BoundedJsonParser::parse(siblings, 3));
  // brackets inside texts are no nesting
  EXPECT_TRUE(BoundedJsonParser::parse(R"({"a": "[[[[[[[[{{{{{{"})", 1));
}

TEST(BoundedJsonParserTest, TextThatIsNoJsonIsRefused) {
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "[1] [2]"}) {
    EXPECT_FALSE(BoundedJsonParser::parse(text)) << text;
  }
  EXPECT_EQ(*BoundedJsonParser::parse(R"({"a": [1, {"b": null}]})"),
            nlohmann::json::parse(R"({"a": [1, {"b": null}]})"));
}

}  // namespace
}  // namespace tessilon::tools::webservice
