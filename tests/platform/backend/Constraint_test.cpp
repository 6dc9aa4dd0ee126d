/*
 * Takes Constraint through its three steps: parse reads the text, toWhere binds the arguments to
 * the question marks and builds the server's query, and matches applies the same constraint to a
 * record in memory. The steps fail separately, so a text that parses can still refuse its
 * arguments. Tables of cases drive the tests, and each case parses its text anew except in the
 * test of hostile values, which binds one parsed constraint many times.
 */
#include "platform/backend/Constraint.h"

#include <gtest/gtest.h>

namespace tessilon::platform::backend {
namespace {

using Json = nlohmann::json;

struct WhereCase {
  const char* constraint;
  std::vector<Json> arguments;
  const char* where;  ///< the server's form, as JSON text
};

// Every form the game asks for, bound from its arguments.
TEST(Constraint, TranslatesEachFormIntoTheServersQuery) {
  // AND binds tighter than OR: "a == ? AND b == ? OR c < ?" gives two branches, one holding a and
  // b, the other c. Comparisons of one field share one object, as $gt 1250 and $lt 1650 do for
  // challengerRanking. The name id in a text becomes objectId in the query.
  const WhereCase cases[] = {
      {"name == ?", {"tiger7"}, R"({"name":{"$eq":"tiger7"}})"},
      {"challengeeId == ? OR challengerId == ?",
       {"a1", "a1"},
       R"({"$or":[{"challengeeId":{"$eq":"a1"}},{"challengerId":{"$eq":"a1"}}]})"},
      {"queryHelper == ? AND challengerRanking > ? AND challengerRanking < ?",
       {"random-2", 1250, 1650},
       R"({"challengerRanking":{"$gt":1250,"$lt":1650},"queryHelper":{"$eq":"random-2"}})"},
      {"id IN ?", {Json::array({"a", "b"})}, R"({"objectId":{"$in":["a","b"]}})"},
      {"a == ? AND b == ? OR c < ?",
       {1, true, 2.5},
       R"({"$or":[{"a":{"$eq":1},"b":{"$eq":true}},{"c":{"$lt":2.5}}]})"},
      {"  name==?  OR  searchName ==?",
       {"x", "y"},
       R"({"$or":[{"name":{"$eq":"x"}},{"searchName":{"$eq":"y"}}]})"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto parsed = Constraint::parse(c.constraint, &error);
    ASSERT_TRUE(parsed) << c.constraint << ": " << error;
    auto where = parsed->toWhere(c.arguments, &error);
    ASSERT_TRUE(where) << c.constraint << ": " << error;
    // Both sides are compared as parsed JSON, so spacing and the order of keys do not matter.
    EXPECT_EQ(*where, Json::parse(c.where)) << c.constraint;
  }
}

// A typed search text is a value, whatever it holds.
TEST(Constraint, ValuesNeverBecomeQueryText) {
  const std::vector<std::string> hostile = {R"({"$ne":""})", "x OR name == ?", "\"},{\"$where\":\"1\"}",
                                            "' OR 1=1 --",   "$regex",         "?"};
  auto parsed = Constraint::parse("name == ? OR searchName == ?");
  ASSERT_TRUE(parsed);
  for (const auto& text : hostile) {
    // One parsed constraint is bound again for each text, so a binding must leave nothing behind
    // in it.
    auto where = parsed->toWhere({text, text});
    ASSERT_TRUE(where);
    // The text has to come back unchanged as a string under $eq, and $or must keep its two
    // branches. A value read as part of the query would change one or the other.
    EXPECT_EQ((*where)["$or"][0]["name"]["$eq"], text);
    EXPECT_EQ((*where)["$or"][1]["searchName"]["$eq"], text);
    EXPECT_EQ((*where)["$or"].size(), 2u);
  }
}

TEST(Constraint, RefusesTextsThatDoNotRead) {
  // A value is given by a question mark, so the literal 3 is refused. Field names may not start
  // with $ or _ or hold a dot. Spaces around a symbol are optional, as "name==?" shows above, but
  // the word AND has to end before the next name, so "ANDb" does not read.
  const char* bad[] = {"",
                       "name",
                       "name ==",
                       "name == 3",
                       "== ?",
                       "name = ?",
                       "name == ? OR",
                       "name == ? XOR b == ?",
                       "$where == ?",
                       "_p == ?",
                       "a.b == ?",
                       "name == ? ANDb == ?",
                       "name IN ?? ",
                       "a != ?"};
  for (const char* text : bad) EXPECT_FALSE(Constraint::parse(text)) << text;
  EXPECT_FALSE(Constraint::parse(std::string(Constraint::MAX_TEXT + 1, 'a')));
}

struct BindingCase {
  const char* constraint;
  std::vector<Json> arguments;
};

TEST(Constraint, RefusesArgumentsThatDoNotFit) {
  // These texts all parse, so the refusal has to come from the binding. In the last case both
  // comparisons would need the one $gt key in the object of a, which can hold only one of the two
  // values.
  const BindingCase cases[] = {
      {"name == ?", {}},                             // too few
      {"name == ?", {"a", "b"}},                     // too many
      {"name == ?", {Json::object({{"$ne", ""}})}},  // an object is never a value
      {"name == ?", {Json::array({"a"})}},           // a list only after IN
      {"name == ?", {nullptr}},                      // nothing is no value either
      {"id IN ?", {"a"}},                            // IN takes a list
      {"id IN ?", {Json::array({Json::object()})}},  // of plain values
      {"id IN ?", {Json(std::vector<int>(Constraint::MAX_LIST + 1, 1))}},
      {"a > ? AND a > ?", {1, 2}},  // the same comparison twice
  };
  for (const auto& c : cases) {
    auto parsed = Constraint::parse(c.constraint);
    ASSERT_TRUE(parsed) << c.constraint;
    EXPECT_FALSE(parsed->toWhere(c.arguments)) << c.constraint << " " << Json(c.arguments).dump();
  }
}

struct MatchCase {
  const char* constraint;
  std::vector<Json> arguments;
  bool matches;
};

// The in-memory backend's reading of the same constraints.
TEST(Constraint, MatchesStoredRecordsAsTheServerWould) {
  // The id is stored under objectId, as on the server, so the "id IN ?" cases also cover that
  // renaming.
  const Json record = {{"objectId", "r1"}, {"name", "tiger7"}, {"ranking", 1450}, {"flag", true}};
  // Numbers compare by value, so 1450 equals 1450.0. Booleans can be equal but have no order,
  // hence "flag > ?" with false does not match a true flag. A missing field and an empty list
  // match nothing.
  const MatchCase cases[] = {
      {"name == ?", {"tiger7"}, true},
      {"name == ?", {"Tiger7"}, false},
      {"name == ? OR name == ?", {"x", "tiger7"}, true},
      {"name == ? AND ranking > ?", {"tiger7", 1450}, false},
      {"ranking > ? AND ranking < ?", {1250, 1650}, true},
      {"ranking > ? AND ranking < ?", {1450, 1650}, false},  // strictly within
      {"ranking < ?", {"1500"}, false},                      // a text never compares with a number
      {"ranking == ?", {1450.0}, true},
      {"id IN ?", {Json::array({"r0", "r1"})}, true},
      {"id IN ?", {Json::array()}, false},
      {"missing == ?", {"x"}, false},
      {"flag == ?", {true}, true},
      {"flag > ?", {false}, false},
  };
  for (const auto& c : cases) {
    auto parsed = Constraint::parse(c.constraint);
    // The arguments must bind first, so that an expected false below comes from the record and not
    // from arguments that do not fit.
    ASSERT_TRUE(parsed && parsed->toWhere(c.arguments)) << c.constraint;
    EXPECT_EQ(parsed->matches(record, c.arguments), c.matches)
        << c.constraint << " " << Json(c.arguments).dump();
  }
}

}  // namespace
}  // namespace tessilon::platform::backend
