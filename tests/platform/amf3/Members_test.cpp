/*
 * Checks that a Members collection lists its entries in the order their names were first set, and
 * that lookups by name stay right after a replacement or a removal.
 */
#include "platform/amf3/Members.h"

#include <gtest/gtest.h>

namespace tessilon::platform::amf3 {
namespace {

std::string order(const Members& members) {
  std::string out;
  for (const auto& [name, value] : members.entries())
    out += name + "=" + std::to_string(*value.asInt()) + " ";
  return out;
}

TEST(Amf3MembersTest, KeepFirstSetOrderThroughReplaceAndRemove) {
  Members members;
  // The size is taken before the insertion, so c, a, b and d get 0, 1, 2 and 3.
  for (const char* name : {"c", "a", "b", "d"}) members.set(name, static_cast<int>(members.size()));
  members.set("a", 9);  // replaced in place
  EXPECT_EQ(order(members), "c=0 a=9 b=2 d=3 ");
  EXPECT_TRUE(members.remove("a"));
  EXPECT_FALSE(members.remove("a"));
  EXPECT_EQ(order(members), "c=0 b=2 d=3 ");
  // lookups after a removal still find the moved entries
  EXPECT_EQ(members.get("d"), Value(3));
  EXPECT_EQ(members.get("b"), Value(2));
  EXPECT_TRUE(members.get("a").isUndefined());
  // A name set again after its removal counts as new and goes to the end.
  members.set("a", 5);
  EXPECT_EQ(order(members), "c=0 b=2 d=3 a=5 ");
}

}  // namespace
}  // namespace tessilon::platform::amf3
