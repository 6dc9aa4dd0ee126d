/*
 * Sends C++ records through the AMF3 encoder and decoder and checks both the bytes and the rebuilt
 * graph. A record names its members in describe(), which serves writing and reading alike, and a
 * ClassRegistry ties its type to the alias that stands in the bytes. Classes have to be registered
 * before they are encoded or decoded as records; tests that want to see the raw structure decode
 * with an empty registry and get generic objects. Graphs that may run in circles are handed to
 * Graph::release at the end, because shared pointers in a cycle never free themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "platform/amf3/Array.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Graph.h"
#include "platform/amf3/Hex.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {
namespace {

using test::hex;
using test::toHex;

// Written as its plain number: Red becomes the integer 1 in the bytes.
enum class Colour { Red = 1, Blue = 2 };

struct Tile : mvc::Record {
  int id = 0;
  int number = 0;
  bool marked = false;
  Colour colour = Colour::Red;
  // The order of these calls is the order of names and values in the bytes, so moving one changes
  // the encoding. Reading goes by name and does not depend on it.
  void describe(Fields& f) { f("id", id)("number", number)("marked", marked)("colour", colour); }
};
using TilePtr = std::shared_ptr<Tile>;

struct Seat : mvc::Record {
  std::string id;
  // An empty optional is written as null and comes back empty, which keeps it apart from an empty
  // text.
  std::optional<std::string> nickname;
  double points = 0;
  std::vector<TilePtr> hand;
  std::vector<std::int32_t> history;
  void describe(Fields& f) {
    f("id", id)("nickname", nickname)("points", points)("hand", hand)("history", history);
  }
};
using SeatPtr = std::shared_ptr<Seat>;

/// An interface registered for its alias only: the element type of a vector.
struct IBrain : mvc::Record {
  // This makes the struct abstract, so no IBrain can be built as such. The alias only types the
  // vector, while each element carries the alias of its own concrete class.
  [[nodiscard]] virtual int level() const = 0;
};

struct Brain : IBrain {
  SeatPtr seat;
  bool fast = false;
  [[nodiscard]] int level() const override { return 1; }
  void describe(Fields& f) { f("seat", seat)("fast", fast); }
};

struct Table : mvc::Record {
  std::optional<std::string> id;
  Date updated;
  std::vector<SeatPtr> seats;
  std::vector<std::shared_ptr<IBrain>> brains;
  TilePtr lastTile;
  std::vector<std::shared_ptr<Object>> changes;  // a dense array of anonymous objects
  std::int64_t big = 0;
  void describe(Fields& f) {
    f("id", id)("updated", updated)("seats", seats)("brains", brains)("lastTile", lastTile);
    // A list of records given to f(...) becomes an object vector typed with an alias. Going
    // through array() instead writes this list as a plain AMF3 array.
    f.array("changes", changes);
    f("big", big);
  }
};

/// A record that can point at itself.
struct Link : mvc::Record {
  std::shared_ptr<Link> next;
  Value payload;
  void describe(Fields& f) { f("next", next)("payload", payload); }
};

class Amf3RecordsTest : public testing::Test {
 protected:
  Amf3RecordsTest() {
    registry.registerClass<Tile>("test.Tile");
    registry.registerClass<Seat>("test.Seat");
    registry.registerClass<IBrain>("test.IBrain");
    registry.registerClass<Brain>("test.Brain");
    registry.registerClass<Table>("test.Table");
    registry.registerClass<Link>("test.Link");
  }

  // Uses EXPECT rather than ASSERT because a fatal assertion cannot stand in a function that
  // returns a value. After a failure the test goes on with empty bytes.
  Bytes encode(const Value& value) {
    auto bytes = Encoder(registry).encode(value);
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? *bytes : Bytes{};
  }
  // The error text is streamed only when the check fails, so error() is not asked of a good
  // result. A failed decode yields a default Value.
  Value decode(const Bytes& bytes) {
    auto value = Decoder(registry).decode(bytes);
    EXPECT_TRUE(value) << value.error();
    return value ? *value : Value();
  }

  // Builds a graph with sharing but without a cycle: the second seat is also the brain's seat, and
  // the first seat's third tile is also lastTile. Tile ids are s * 10 + t, so the hands hold 0, 1,
  // 2 and 10, 11, 12, and the points are 0 and 10.5.
  std::shared_ptr<Table> makeTable() {
    auto table = std::make_shared<Table>();
    table->id = "match-1";
    table->updated = Date{1.5e12};
    for (int s = 0; s < 2; ++s) {
      auto seat = std::make_shared<Seat>();
      seat->id = "seat" + std::to_string(s);
      seat->points = 10.5 * s;
      // 300000000 lies above 268435455, the largest AMF3 integer value, but fits the full 32 bits
      // that an element of an int vector has.
      seat->history = {1, -2, 300000000};
      for (int t = 0; t < 3; ++t) {
        auto tile = std::make_shared<Tile>();
        tile->id = s * 10 + t;
        tile->number = t + 1;
        tile->colour = Colour::Blue;
        seat->hand.push_back(tile);
      }
      table->seats.push_back(seat);
    }
    auto brain = std::make_shared<Brain>();
    brain->seat = table->seats[1];
    brain->fast = true;
    table->brains.push_back(brain);
    table->lastTile = table->seats[0]->hand[2];
    auto change = Object::make();
    change->set("property", "points");
    change->set("value", 12);
    table->changes.push_back(change);
    // 2^40 is too large for the 29-bit AMF3 integer and travels as a double, which holds it
    // exactly.
    table->big = 1LL << 40;
    return table;
  }

  ClassRegistry registry;
};

// Text lengths are shifted left by one with the low bit set for inline text: 13 is 9 << 1 | 1 for
// the nine characters of the alias, 05 stands for the two of "id" and 0D for names of six. Among
// the values 04 introduces an integer and 03 alone means true, so the last row reads id 3, number
// 4, marked, colour 1.
TEST_F(Amf3RecordsTest, ARecordIsASealedTypedObjectWithItsMembersInDescribeOrder) {
  auto tile = std::make_shared<Tile>();
  tile->id = 3;
  tile->number = 4;
  tile->marked = true;
  // traits: 4 sealed, not dynamic = 4 << 4 | 3 = 0x43; alias, 4 names; then the values
  EXPECT_EQ(toHex(encode(tile)),
            toHex(hex("0A 43 13 74 65 73 74 2E 54 69 6C 65"  // "test.Tile"
                      " 05 69 64 0D 6E 75 6D 62 65 72 0D 6D 61 72 6B 65 64 0D 63 6F 6C 6F 75 72"
                      " 04 03 04 04 03 04 01")));
}

TEST_F(Amf3RecordsTest, AGraphOfRecordsComesBackWithItsValuesAndSharedIdentity) {
  auto table = makeTable();
  auto back = decode(encode(table)).as<Table>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, "match-1");
  EXPECT_EQ(back->updated, Date{1.5e12});
  EXPECT_EQ(back->big, 1LL << 40);
  ASSERT_EQ(back->seats.size(), 2u);
  EXPECT_EQ(back->seats[1]->id, "seat1");
  EXPECT_EQ(back->seats[1]->nickname, std::nullopt);
  EXPECT_DOUBLE_EQ(back->seats[1]->points, 10.5);
  EXPECT_EQ(back->seats[1]->history, (std::vector<std::int32_t>{1, -2, 300000000}));
  ASSERT_EQ(back->seats[0]->hand.size(), 3u);
  EXPECT_EQ(back->seats[0]->hand[1]->number, 2);
  EXPECT_EQ(back->seats[0]->hand[1]->colour, Colour::Blue);
  // one object in several places stays one object
  ASSERT_EQ(back->brains.size(), 1u);
  // The list's element type is the interface, so the cast proves that the decoder built a Brain
  // and not just something that fits the slot.
  auto brain = std::dynamic_pointer_cast<Brain>(back->brains[0]);
  ASSERT_TRUE(brain);
  EXPECT_TRUE(brain->fast);
  // This compares pointers, not contents: a second seat with equal values would fail here.
  EXPECT_EQ(brain->seat, back->seats[1]);
  EXPECT_EQ(back->lastTile, back->seats[0]->hand[2]);
  ASSERT_EQ(back->changes.size(), 1u);
  EXPECT_EQ(*back->changes[0]->get("property").asString(), "points");
  EXPECT_EQ(back->changes[0]->get("value").asInt(), 12);
  // and the graph is written the same way again
  EXPECT_EQ(encode(back), encode(table));
}

TEST_F(Amf3RecordsTest, ListsOfRecordsAreObjectVectorsTypedWithTheElementAlias) {
  auto table = makeTable();
  // read the same bytes without the aliases: the structure is visible
  ClassRegistry empty;
  // With no aliases known, the table comes back as a generic Object that keeps its class name, its
  // sealed names and their order, so the test can look at what was really written.
  auto anonymous = Decoder(empty).decode(encode(table));
  ASSERT_TRUE(anonymous) << anonymous.error();
  auto object = anonymous->object();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->className, "test.Table");
  EXPECT_FALSE(object->dynamic);
  EXPECT_EQ(object->sealedNames,
            (std::vector<std::string>{"id", "updated", "seats", "brains", "lastTile", "changes", "big"}));
  auto seats = object->get("seats").vector();
  ASSERT_TRUE(seats);
  EXPECT_EQ(seats->kind, Vector::Kind::Object);
  EXPECT_EQ(seats->typeName, "test.Seat");
  EXPECT_EQ(object->get("brains").vector()->typeName, "test.IBrain");
  EXPECT_TRUE(object->get("changes").isArray());
  EXPECT_TRUE(object->get("big").isDouble());
  // The elements are generic objects too, since the empty registry knows Seat as little as Table.
  auto seat = seats->items.at(0).object();
  EXPECT_EQ(seat->get("history").vector()->kind, Vector::Kind::Int);
  EXPECT_TRUE(seat->get("nickname").isNull());
}

TEST_F(Amf3RecordsTest, MembersAreReadByNameWhateverTheirOrderAndNumberKind) {
  // a Tile written by someone else: members in another order, numbers as doubles,
  // one unknown member and one missing (marked keeps its default)
  auto object = std::make_shared<Object>("test.Tile", false);
  // This list sets the order in which the members are written, here number first and id last,
  // while Tile describes id before number. A reader going by position would mix them up.
  object->sealedNames = {"number", "extra", "id"};
  object->set("number", 6.0);
  object->set("extra", "ignored");
  object->set("id", 9);
  auto tile = decode(encode(object)).as<Tile>();
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->number, 6);
  EXPECT_EQ(tile->id, 9);
  EXPECT_FALSE(tile->marked);
}

TEST_F(Amf3RecordsTest, MembersOfAnUnfittingKindKeepTheirDefaults) {
  auto object = std::make_shared<Object>("test.Seat", true);
  object->set("id", 5);                                               // not a text
  object->set("points", "many");                                      // not a number
  // Neither element is a Tile. Both keep their place as null pointers, so the list is still two
  // long and later positions would not shift.
  object->set("hand", Array::make({std::make_shared<Seat>(), "x"}));  // wrong elements
  // Each number is converted on its own: 2.5 is cut to 2, while 1e300 and NaN become 0 and keep
  // their place. The last one is exactly the lowest int32 and must pass; it is expected as
  // -2147483647 - 1 because 2147483648 itself is no int literal.
  object->set("history",
              Array::make({1, 2.0, 2.5, 1e300, std::nan(""), -2147483648.0}));  // an array reads into a list
  auto seat = decode(encode(object)).as<Seat>();
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->id, "");
  EXPECT_EQ(seat->points, 0);
  EXPECT_EQ(seat->hand, (std::vector<TilePtr>{nullptr, nullptr}));
  // whole numbers are truncated; those no int32 can hold stay 0
  EXPECT_EQ(seat->history, (std::vector<std::int32_t>{1, 2, 2, 0, 0, -2147483647 - 1}));
}

TEST_F(Amf3RecordsTest, UnknownAliasesSurviveALoadAndSave) {
  // written by a newer version: an unknown typed object inside a known record's Value
  auto link = std::make_shared<Link>();
  auto unknown = std::make_shared<Object>("test.Future", true);
  unknown->sealedNames = {"a", "b"};
  unknown->set("a", 1);
  unknown->set("b", Array::make({"x"}));
  // This name is not among the sealed ones, so it is a dynamic member. Both kinds have to survive
  // the round trip for the bytes to match at the end.
  unknown->set("later", true);
  link->payload = unknown;
  Bytes first = encode(link);
  auto loaded = decode(first).as<Link>();
  ASSERT_TRUE(loaded);
  auto kept = loaded->payload.object();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->className, "test.Future");
  EXPECT_EQ(kept->get("later"), Value(true));
  EXPECT_EQ(toHex(encode(loaded)), toHex(first));
}

TEST_F(Amf3RecordsTest, ACycleThroughRecordsIsRebuilt) {
  auto a = std::make_shared<Link>();
  auto b = std::make_shared<Link>();
  // The cycle runs a to b and back to a, and b's payload adds a second way back through an array.
  // Both ways must lead to the one rebuilt record.
  a->next = b;
  b->next = a;
  b->payload = Array::make({a});
  auto back = decode(encode(a)).as<Link>();
  ASSERT_TRUE(back && back->next);
  EXPECT_EQ(back->next->next, back);
  EXPECT_EQ(back->next->payload.array()->dense.at(0).as<Link>(), back);
  // The decoded copy and the original are separate cycles, so each needs its own release.
  Graph::release(back, registry);
  Graph::release(a, registry);
  // The local pointer still keeps a alive, so its member can be read to show that release cut the
  // link.
  EXPECT_EQ(a->next, nullptr);
}

TEST_F(Amf3RecordsTest, CyclesAreFoundWhereverTheyRunAndSharingAloneIsNone) {
  // Makes a row of links in which each points at the next and the last at nothing. All pointers
  // are returned so that a case can reach both ends. Writing the bound as i + 1 < size() avoids
  // size() - 1, which would wrap around for an empty row.
  const auto linked = [](int length) {
    std::vector<std::shared_ptr<Link>> links(static_cast<std::size_t>(length));
    for (auto& link : links) link = std::make_shared<Link>();
    for (std::size_t i = 0; i + 1 < links.size(); ++i) links[i]->next = links[i + 1];
    return links;
  };
  struct Case {
    const char* name;
    Value root;
    bool cycle;
  };
  std::vector<Case> cases;
  cases.push_back({"scalar", 5, false});
  cases.push_back({"table of shared records", makeTable(), false});
  {
    auto shared = Object::make();  // one object twice in one array: shared, not a cycle
    cases.push_back({"diamond", Array::make({shared, Array::make({shared})}), false});
  }
  {
    auto chain = linked(3000);
    cases.push_back({"long chain", chain.front(), false});
    auto ring = linked(3000);
    // This one pointer is the whole difference from the chain above: the walk has to follow 3000
    // links before it meets its start again.
    ring.back()->next = ring.front();
    cases.push_back({"long ring", ring.front(), true});
  }
  {
    auto self = Object::make();
    self->set("me", self);
    cases.push_back({"object in itself", self, true});
  }
  {
    auto array = Array::make();
    // The array must exist before it can hold itself, so the element is added afterwards and not
    // passed to make().
    array->dense.emplace_back(array);
    cases.push_back({"array in itself", array, true});
  }
  {
    auto link = std::make_shared<Link>();
    // The root array is not part of the cycle, which runs from the link through its payload back
    // to the link. Looking only for a way back to the root would miss it.
    link->payload = Array::make({Object::make(), link});
    cases.push_back({"through a record's value", Array::make({link}), true});
  }
  {
    auto vector = std::make_shared<Vector>(Vector::Kind::Object, "test.Link");
    auto link = std::make_shared<Link>();
    link->payload = vector;
    vector->items.emplace_back(link);
    cases.push_back({"through an object vector", link, true});
  }
  for (const auto& c : cases) {
    EXPECT_EQ(Graph::hasCycle(c.root, registry), c.cycle) << c.name;
    // Release takes links apart, so it has to come after the check. It is called for the graphs
    // without a cycle too.
    Graph::release(c.root, registry);
  }
}

TEST_F(Amf3RecordsTest, ARecordOfAnUnregisteredClassIsNotWritten) {
  struct Stranger : mvc::Record {};
  // The record sits inside an array, so the error has to come up from a nested value and fail the
  // whole encoding.
  auto encoded = Encoder(registry).encode(Array::make({std::make_shared<Stranger>()}));
  ASSERT_FALSE(encoded);
  EXPECT_NE(encoded.error().find("not registered"), std::string::npos) << encoded.error();
}

TEST_F(Amf3RecordsTest, ExternalizableObjectsAreRefusedEvenOfAKnownAlias) {
  // traits 0x07: inline, externalizable, alias "test.Tile"
  auto decoded = Decoder(registry).decode(hex("0A 07 13 74 65 73 74 2E 54 69 6C 65 00"));
  ASSERT_FALSE(decoded);
  EXPECT_NE(decoded.error().find("externalizable class \"test.Tile\""), std::string::npos) << decoded.error();
}

TEST_F(Amf3RecordsTest, RegisteringAnAliasAgainMovesIt) {
  struct Other : mvc::Record {
    int id = 0;
    void describe(Fields& f) { f("id", id); }
  };
  auto tile = std::make_shared<Tile>();
  tile->id = 4;
  Bytes bytes = encode(tile);
  // From here on the alias leads to Other. The bytes made before still decode, because id is
  // matched by name and the members Other does not describe are passed over.
  registry.registerClass<Other>("test.Tile");
  auto other = decode(bytes).as<Other>();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->id, 4);
  // Tile lost its alias, so it can no longer be written
  EXPECT_FALSE(Encoder(registry).encode(tile));
  // a class under two aliases is written under the last one
  registry.registerClass<Tile>("test.TileOld");
  registry.registerClass<Tile>("test.TileNew");
  // An empty registry keeps the alias visible as className. The temporary lives until the end of
  // this full expression, so it is still there while decode() runs.
  auto renamed = Decoder(ClassRegistry()).decode(encode(tile));
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->object()->className, "test.TileNew");
  // Giving Tile new aliases does not win back the old one, which still makes an Other.
  EXPECT_TRUE(decode(bytes).as<Other>());
}

TEST_F(Amf3RecordsTest, AClassWithoutADefaultConstructorIsMadeByItsFactory) {
  struct Scaled : mvc::Record {
    explicit Scaled(int scale) : scale(scale) {}
    int scale;
    int value = 0;
    void describe(Fields& f) { f("value", value); }
  };
  int made = 0;
  registry.registerClass<Scaled>("test.Scaled", [&made] {
    ++made;
    return std::make_shared<Scaled>(10);
  });
  // The scale is not described, so it never reaches the bytes. Reading back 10 instead of 1 shows
  // that the factory made the record, while the 7 shows that its members were then filled in.
  auto original = std::make_shared<Scaled>(1);
  original->value = 7;
  auto back = decode(encode(original)).as<Scaled>();
  ASSERT_TRUE(back);
  // Encoding works from the live record and needs no factory, so the one call belongs to the
  // decoding.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(back->scale, 10);
  EXPECT_EQ(back->value, 7);

  // a factory that makes nothing is an error, not a crash
  registry.registerClass<Scaled>("test.Scaled", [] { return std::shared_ptr<Scaled>(); });
  // Encoding the original still works here; the empty pointer matters only when a record has to be
  // made.
  auto none = Decoder(registry).decode(encode(original));
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().find("made no record"), std::string::npos) << none.error();
}

// ---- numbers a member cannot hold ----

enum class Shade : std::uint8_t { Grey = 7 };

/// One member of every number width, each starting at 7 so a kept default shows.
struct Widths : mvc::Record {
  std::int8_t i8 = 7;
  std::uint8_t u8 = 7;
  std::int16_t i16 = 7;
  std::uint16_t u16 = 7;
  std::int32_t i32 = 7;
  std::uint32_t u32 = 7;
  std::int64_t i64 = 7;
  std::uint64_t u64 = 7;
  Shade shade = Shade::Grey;
  float f32 = 7;
  double f64 = 7;
  void describe(Fields& f) {
    f("i8", i8)("u8", u8)("i16", i16)("u16", u16)("i32", i32)("u32", u32)("i64", i64)("u64", u64)(
        "shade", shade)("f32", f32)("f64", f64);
  }
  // Widens the members to one type so that a single comparison serves them all. Where long double
  // has at least 64 bits of precision, the 64-bit integers stay exact. A name that is not listed
  // falls through to f64.
  [[nodiscard]] long double get(const std::string& name) const {
    if (name == "i8") return i8;
    if (name == "u8") return u8;
    if (name == "i16") return i16;
    if (name == "u16") return u16;
    if (name == "i32") return i32;
    if (name == "u32") return u32;
    if (name == "i64") return i64;
    if (name == "u64") return u64;
    if (name == "shade") return static_cast<long double>(shade);
    if (name == "f32") return f32;
    return f64;
  }
};

struct StoredNumber {
  // Used both to store the number and to look it up afterwards, so it must be spelled as in
  // Widths::describe() and Widths::get().
  const char* member;
  double stored;
  // An expected 7 could not be told from a kept default, so cases need other numbers.
  std::optional<long double> read;  ///< nullopt: the member keeps its default 7
};

// Lets the test framework print a case as "i8 <- 128" rather than as raw bytes. It is found
// through the namespace of StoredNumber, so it has to stay in it.
std::ostream& operator<<(std::ostream& os, const StoredNumber& c) {
  return os << c.member << " <- " << c.stored;
}

class Amf3StoredNumberTest : public testing::TestWithParam<StoredNumber> {};

TEST_P(Amf3StoredNumberTest, ANumberTheMemberCannotHoldLeavesItsDefault) {
  const StoredNumber& c = GetParam();
  ClassRegistry registry;
  registry.registerClass<Widths>("test.Widths");
  // A generic object under the record's alias can carry a number the record's own member could
  // never hold, such as 128 for i8. With only one member set, the others must keep their 7.
  auto object = std::make_shared<Object>("test.Widths", true);
  object->set(c.member, c.stored);
  auto bytes = Encoder(registry).encode(object);
  ASSERT_TRUE(bytes) << bytes.error();
  auto decoded = Decoder(registry).decode(*bytes);
  ASSERT_TRUE(decoded) << decoded.error();
  auto widths = decoded->as<Widths>();
  ASSERT_TRUE(widths);
  const long double got = widths->get(c.member);
  if (c.read) {
    EXPECT_EQ(got, *c.read);
  } else {
    EXPECT_EQ(got, 7.0L) << "kept its default";
  }
  // the other members are untouched
  for (const char* other : {"i8", "u64", "f32"}) {
    // The member under test may rightly have changed, so it is left out. The conversion to
    // std::string makes this compare the characters and not the addresses.
    if (std::string(other) != c.member) {
      EXPECT_EQ(widths->get(other), 7.0L) << other;
    }
  }
}

constexpr double INF = std::numeric_limits<double>::infinity();
// Powers of two are exact in a double, but 2^63 - 1 is not and would round up to this value. The
// largest doubles that still fit are therefore 2^63 - 1024 for i64 and 2^64 - 2048 for u64, and
// both are tried below.
constexpr double TWO_63 = 9223372036854775808.0;
constexpr double TWO_64 = 18446744073709551616.0;

// A fraction is cut off towards zero before the range counts: for u32, -0.5 gives 0 while -1 is
// refused, and for i32, -2.9 gives -2. For f32 an infinity passes as it is, but the finite 1e300
// lies beyond the range and leaves the default. The 3.0e38 case expects the value rounded to
// float, since that is what the member can store.
INSTANTIATE_TEST_SUITE_P(
    Widths, Amf3StoredNumberTest,
    testing::Values(
        StoredNumber{"i8", 127, 127}, StoredNumber{"i8", 128, std::nullopt}, StoredNumber{"i8", -128, -128},
        StoredNumber{"i8", -129, std::nullopt}, StoredNumber{"u8", 255, 255},
        StoredNumber{"u8", 256, std::nullopt}, StoredNumber{"u8", -1, std::nullopt},
        StoredNumber{"i16", 32767, 32767}, StoredNumber{"i16", -32769, std::nullopt},
        StoredNumber{"u16", 65536, std::nullopt}, StoredNumber{"i32", 2147483647.0, 2147483647},
        StoredNumber{"i32", 2147483648.0, std::nullopt}, StoredNumber{"i32", -2147483648.0, -2147483648.0L},
        StoredNumber{"i32", -2147483649.0, std::nullopt}, StoredNumber{"i32", 1e300, std::nullopt},
        StoredNumber{"i32", -1e300, std::nullopt}, StoredNumber{"i32", INF, std::nullopt},
        StoredNumber{"i32", -INF, std::nullopt}, StoredNumber{"i32", std::nan(""), std::nullopt},
        StoredNumber{"i32", 2.9, 2}, StoredNumber{"i32", -2.9, -2},
        StoredNumber{"u32", 4294967295.0, 4294967295.0L}, StoredNumber{"u32", 4294967296.0, std::nullopt},
        StoredNumber{"u32", -1, std::nullopt}, StoredNumber{"u32", -0.5, 0},
        StoredNumber{"i64", TWO_63, std::nullopt}, StoredNumber{"i64", -TWO_63, -9223372036854775807.0L - 1},
        StoredNumber{"i64", 9223372036854774784.0, 9223372036854774784.0L},
        StoredNumber{"u64", TWO_64, std::nullopt},
        StoredNumber{"u64", 18446744073709549568.0, 18446744073709549568.0L},
        StoredNumber{"u64", -1, std::nullopt}, StoredNumber{"u64", 1e300, std::nullopt},
        // an enum of a fixed type takes any number of that type, enumerator or not
        StoredNumber{"shade", 2, 2}, StoredNumber{"shade", 256, std::nullopt},
        StoredNumber{"shade", -1, std::nullopt},
        StoredNumber{"f32", 3.0e38, static_cast<long double>(3.0e38f)},
        StoredNumber{"f32", 1e300, std::nullopt}, StoredNumber{"f32", -1e300, std::nullopt},
        StoredNumber{"f32", INF, static_cast<long double>(INF)},
        StoredNumber{"f64", 1e300, static_cast<long double>(1e300)},
        StoredNumber{"f64", -INF, static_cast<long double>(-INF)}));

}  // namespace
}  // namespace tessilon::platform::amf3
