/*
 * Covers the value type that carries notification data: what a copy shares with its source, and
 * what the accessors return when the content is of another kind. Records, lists and maps are held
 * by reference, so a change through one copy shows in the other. Asking for the wrong kind does
 * not throw but gives null, an empty value or the caller's fallback.
 */
#include "platform/mvc/Body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tessilon::platform::mvc {
namespace {

struct Point : Record {
  int x = 0;
};
struct Other : Record {};

TEST(BodyTest, RecordsAreSharedNotCopied) {
  auto p = std::make_shared<Point>();
  Body body(p);
  Body copy = body;  // NOLINT(performance-unnecessary-copy-initialization): the copy is what is tested
  copy.as<Point>()->x = 7;
  EXPECT_EQ(p->x, 7);
  EXPECT_EQ(body.as<Point>(), p);
  EXPECT_EQ(body.as<Other>(), nullptr);
}

TEST(BodyTest, ListsAndMapsAreShared) {
  Body list(BodyList{1, "two"});
  Body copy = list;  // NOLINT(performance-unnecessary-copy-initialization): the copy is what is tested
  copy.list()->push_back(3.5);
  EXPECT_EQ(list.list()->size(), 3u);
  Body map(BodyMap{{"message", "hi"}, {"duration", 2.5}});
  EXPECT_EQ(map["message"].asString(), "hi");
  EXPECT_DOUBLE_EQ(map["duration"].asDouble(), 2.5);
  // Looking up an absent key gives an empty body.
  EXPECT_TRUE(map["missing"].isNone());
}

TEST(BodyTest, WrongKindGivesFallback) {
  struct Case {
    Body body;
    bool isNone, isNumber;
    int asInt;
    std::string text;
  };
  // A bool is not a number and yields the fallback, while 2.75 is cut to 2.
  const Case cases[] = {
      {Body{}, true, false, -1, "none"},  {Body{true}, false, false, -1, "true"},
      {Body{42}, false, true, 42, "42"},  {Body{2.75}, false, true, 2, "2.75"},
      {Body{"x"}, false, false, -1, "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.body.isNone(), c.isNone) << c.text;
    EXPECT_EQ(c.body.isNumber(), c.isNumber) << c.text;
    EXPECT_EQ(c.body.asInt(-1), c.asInt) << c.text;
    EXPECT_EQ(c.body.toString(), c.text);
  }
  // The empty body has two texts: toString() says "none", asString() returns an empty string.
  EXPECT_EQ(Body{}.asString(), "");
  EXPECT_EQ(Body{5}.list(), nullptr);
}

TEST(BodyTest, NumbersBecomeIntsOnlyWhereTheyFit) {
  const double inf = std::numeric_limits<double>::infinity();
  // asInt() judges the range after truncation: 2147483647.5 becomes 2147483647 and fits, while
  // 2147483648.0 gives the fallback. toInt() also demands a whole number, so 7.25 gives nothing.
  // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
  const struct {
    double value;
    int asInt;                 // with fallback -1
    std::optional<int> exact;  // toInt()
  } cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {2147483647.0, 2147483647, 2147483647},
      {-2147483648.0, -2147483647 - 1, -2147483647 - 1},
      {2147483647.5, 2147483647, std::nullopt},  // truncates into range, but is no integer
      {-2147483648.5, -2147483647 - 1, std::nullopt},
      {2147483648.0, -1, std::nullopt},
      {-2147483649.0, -1, std::nullopt},
      {-1e300, -1, std::nullopt},
      {1e300, -1, std::nullopt},
      {inf, -1, std::nullopt},
      {-inf, -1, std::nullopt},
      {std::nan(""), -1, std::nullopt},
      {7.25, 7, std::nullopt},
      {-7.75, -7, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Body(c.value).asInt(-1), c.asInt);
    EXPECT_EQ(Body(c.value).toInt(), c.exact);
  }
  EXPECT_EQ(Body(-5).toInt(), -5);
  EXPECT_EQ(Body("5").toInt(), std::nullopt);
  EXPECT_EQ(Body(true).toInt(), std::nullopt);
  EXPECT_EQ(Body().toInt(), std::nullopt);
}

}  // namespace
}  // namespace tessilon::platform::mvc
