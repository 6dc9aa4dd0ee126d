/*
 * Checks that a Body tree survives the way to JSON and back, and that reply text is held to limits
 * of size and nesting when it is parsed. The functions of BodyJson are called directly, with no
 * fixture and no shared state.
 */
#include "platform/backend/BodyJson.h"

#include <gtest/gtest.h>

namespace tessilon::platform::backend {
namespace {

using mvc::Body;

TEST(BodyJson, PackedRecordsSurviveTheRoundTrip) {
  mvc::BodyMap coin{{"id", 7}, {"r", 3}, {"d", true}, {"p", 10.5}, {"n", "x"}};
  mvc::BodyMap player{{"c", mvc::BodyList{Body(coin)}}, {"ph", mvc::BodyList{1, 2, 3}}, {"pm", 2.0}};
  const auto json = BodyJson::toJson(Body(player));
  EXPECT_EQ(json["pm"], 2) << "whole numbers travel as integers";
  const Body back = BodyJson::fromJson(json);
  EXPECT_EQ(back["c"].list()->at(0)["id"].asInt(), 7);
  EXPECT_TRUE(back["c"].list()->at(0)["d"].asBool());
  EXPECT_DOUBLE_EQ(back["c"].list()->at(0)["p"].asDouble(), 10.5);
  EXPECT_EQ(back["ph"].list()->size(), 3u);
}

TEST(BodyJson, BoundedParsingRefusesHugeAndDeepReplies) {
  // Brackets inside a string are text: the nesting here is three deep, not seven.
  EXPECT_TRUE(BodyJson::parseBounded(R"({"a":[1,{"b":"[[[["}]})"));
  EXPECT_FALSE(BodyJson::parseBounded(std::string(BodyJson::MAX_DEPTH + 1, '[') +
                                      std::string(BodyJson::MAX_DEPTH + 1, ']')));
  EXPECT_TRUE(
      BodyJson::parseBounded(std::string(BodyJson::MAX_DEPTH, '[') + std::string(BodyJson::MAX_DEPTH, ']')));
  EXPECT_FALSE(BodyJson::parseBounded(std::string(1000000, '[')));
  // This is valid JSON, so the size alone refuses it: 100 letters and two quotes make 102 bytes
  // against 50.
  EXPECT_FALSE(BodyJson::parseBounded("\"" + std::string(100, 'x') + "\"", 50));
  EXPECT_FALSE(BodyJson::parseBounded("{\"a\":"));
  // One bad byte becomes U+FFFD, three bytes in UTF-8, and the two quotes make five.
  EXPECT_EQ(BodyJson::dump(nlohmann::json(std::string("\xff"))).size(), 5u)
      << "bad UTF-8 replaced, never thrown";
}

}  // namespace
}  // namespace tessilon::platform::backend
