/*
 * Holds the AMF3 encoder and decoder to byte strings written as hex text. One table is run both
 * ways, from value to bytes and from bytes through a decoded value back to the same bytes. The
 * other tests cover shared objects, cycles, limits on nesting and text, and the error messages for
 * malformed bytes and for values the format cannot hold. Each test uses an empty class registry,
 * so a class name such as P has no registered type behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/amf3/Array.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Graph.h"
#include "platform/amf3/Hex.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {
namespace {

using test::hex;
using test::toHex;

// One row of the table. make builds its value only when the test calls it, so the static table
// itself holds no object graphs.
struct Known {
  const char* name;
  std::function<Value()> make;
  const char* bytes;  ///< written by hand from the AMF3 format
};

std::shared_ptr<Object> objectWith(std::initializer_list<std::pair<const char*, Value>> members) {
  auto object = Object::make();
  for (const auto& [name, value] : members) object->set(name, value);
  return object;
}

// Integers, lengths and references are U29 numbers: seven bits a byte, top bit set while more
// follow, and a fourth byte with all eight bits. For lengths the low bit says that the content
// follows, so "hello" has 5 << 1 | 1 = 0B; with the low bit clear, the rest is an index into a
// table of earlier items.
const Known KNOWN[] = {
    {"undefined", [] { return Value(); }, "00"},
    {"null", [] { return Value(nullptr); }, "01"},
    {"false", [] { return Value(false); }, "02"},
    {"true", [] { return Value(true); }, "03"},
    {"int 0", [] { return Value(0); }, "04 00"},
    {"int 1", [] { return Value(1); }, "04 01"},
    {"int 127, last of one byte", [] { return Value(127); }, "04 7F"},
    {"int 128, first of two bytes", [] { return Value(128); }, "04 81 00"},
    {"int 16383, last of two bytes", [] { return Value(16383); }, "04 FF 7F"},
    {"int 16384, first of three bytes", [] { return Value(16384); }, "04 81 80 00"},
    {"int 2097151, last of three bytes", [] { return Value(2097151); }, "04 FF FF 7F"},
    {"int 2097152, four bytes, last carries 8 bits", [] { return Value(2097152); }, "04 80 C0 80 00"},
    {"int 2^28-1, largest", [] { return Value(268435455); }, "04 BF FF FF FF"},
    {"int -1", [] { return Value(-1); }, "04 FF FF FF FF"},
    {"int -2^28, smallest", [] { return Value(-268435456); }, "04 C0 80 80 00"},
    {"int 2^28 is written as double", [] { return Value(268435456); }, "05 41 B0 00 00 00 00 00 00"},
    {"int -2^28-1 is written as double", [] { return Value(-268435457); }, "05 C1 B0 00 00 01 00 00 00"},
    {"double 0.5", [] { return Value(0.5); }, "05 3F E0 00 00 00 00 00 00"},
    {"double -1.5", [] { return Value(-1.5); }, "05 BF F8 00 00 00 00 00 00"},
    {"empty string", [] { return Value(""); }, "06 01"},
    {"string a", [] { return Value("a"); }, "06 03 61"},
    {"string hello", [] { return Value("hello"); }, "06 0B 68 65 6C 6C 6F"},
    {"string is bytes of UTF-8", [] { return Value("\xC3\xBC"); }, "06 05 C3 BC"},
    {"date 0", [] { return Value(Date{0}); }, "08 01 00 00 00 00 00 00 00 00"},
    {"date 1000 ms", [] { return Value(Date{1000}); }, "08 01 40 8F 40 00 00 00 00 00"},
    {"empty array", [] { return Value(Array::make()); }, "09 01 01"},
    {"dense array",
     [] {
       // 05 is 2 << 1 | 1 for two dense items, and the 01 after it is the empty key that ends the
       // associative part.
       return Value(Array::make({1, true}));
     },
     "09 05 01 04 01 03"},
    {"second text is a reference",
     [] {
       // The last 00 is index 0 in the text table with the low bit clear.
       return Value(Array::make({"a", "a"}));
     },
     "09 05 01 06 03 61 06 00"},
    {"empty text is never a reference",
     [] {
       return Value(Array::make({"", ""}));
     },
     "09 05 01 06 01 06 01"},
    {"associative part before the dense part",
     [] {
       // 03 counts the one dense item only; the pair k = 1 comes next, then the empty key 01, then
       // the dense 2.
       auto array = Array::make({2});
       array->associative.set("k", 1);
       return Value(array);
     },
     "09 03 03 6B 04 01 01 04 02"},
    {"anonymous object", [] { return Value(Object::make()); }, "0A 0B 01 01"},
    {"member names share the text table",
     [] {
       // The name enters the text table as entry 0 before the value is written, so the value is
       // just 06 00.
       return Value(objectWith({{"a", "a"}}));
     },
     "0A 0B 01 03 61 06 00 01"},
    {"same object twice is a reference (the array is entry 0)",
     [] {
       // The array takes its place in the object table before its items, so the object is entry 1
       // and its reference is 1 << 1 = 02.
       auto object = Object::make();
       return Value(Array::make({object, object}));
     },
     "09 05 01 0A 0B 01 01 0A 02"},
    {"second anonymous object refers to the first's traits",
     [] {
       // In the second 0A 01 the low bit marks a new object and the clear bit above it a traits
       // reference, here index 0. The closing 01 ends its empty list of dynamic members.
       return Value(Array::make({Object::make(), Object::make()}));
     },
     "09 05 01 0A 0B 01 01 0A 01 01"},
    {"dates take a place in the object table",
     [] {
       // The array is entry 0, the date 1 and the object 2, hence the reference 2 << 1 = 04.
       auto object = Object::make();
       return Value(Array::make({Date{0}, object, object}));
     },
     "09 07 01 08 01 00 00 00 00 00 00 00 00 0A 0B 01 01 0A 04"},
    {"typed sealed object",
     [] {
       // 13 is one sealed name (1 << 4) plus 3 for a new object with new traits. Without the
       // dynamic bit there is no member list to end, so the bytes stop after the value.
       auto object = std::make_shared<Object>("P", false);
       object->sealedNames = {"x"};
       object->set("x", 1);
       return Value(object);
     },
     "0A 13 03 50 03 78 04 01"},
    {"typed object with sealed and dynamic members",
     [] {
       // 1B is 13 with the dynamic bit 8 added. The sealed value comes first without its name,
       // then y as a name and value, then the ending 01.
       auto object = std::make_shared<Object>("P", true);
       object->sealedNames = {"x"};
       object->set("x", 1);
       object->set("y", 2);
       return Value(object);
     },
     "0A 1B 03 50 03 78 04 01 03 79 04 02 01"},
    {"byte array",
     [] {
       return Value(std::make_shared<Bytes>(Bytes{1, 2, 3}));
     },
     "0C 07 01 02 03"},
    {"int vector",
     [] {
       // Items have no markers: the count 05, the flag 00 for not fixed, then four bytes each,
       // high byte first.
       return Value(std::make_shared<Vector>(Vector::Kind::Int, "", std::vector<Value>{1, -1}));
     },
     "0D 05 00 00 00 00 01 FF FF FF FF"},
    {"uint vector",
     [] { return Value(std::make_shared<Vector>(Vector::Kind::UInt, "", std::vector<Value>{4294967295.0})); },
     "0E 03 00 FF FF FF FF"},
    {"double vector",
     [] { return Value(std::make_shared<Vector>(Vector::Kind::Double, "", std::vector<Value>{0.5})); },
     "0F 03 00 3F E0 00 00 00 00 00 00"},
    {"fixed object vector with element type",
     [] {
       // After the count come 01 for fixed and the element type T; the last 01 is the null item
       // with its own marker.
       auto vector = std::make_shared<Vector>(Vector::Kind::Object, "T", std::vector<Value>{nullptr});
       vector->fixed = true;
       return Value(vector);
     },
     "10 03 01 03 54 01"},
};

TEST(Amf3CodecTest, KnownEncodingsAreExactAndSurviveADecodeAndEncode) {
  ClassRegistry registry;
  for (const Known& known : KNOWN) {
    SCOPED_TRACE(known.name);
    auto encoded = Encoder(registry).encode(known.make());
    ASSERT_TRUE(encoded) << encoded.error();
    EXPECT_EQ(toHex(*encoded), toHex(hex(known.bytes)));
    Decoder decoder(registry);
    auto decoded = decoder.decode(hex(known.bytes));
    ASSERT_TRUE(decoded) << decoded.error();
    // The decoder must use up the whole row; a row read only in part could otherwise still give a
    // plausible value.
    EXPECT_EQ(decoder.consumed(), hex(known.bytes).size());
    // Encoding the decoded value shows that nothing was lost on the way in, such as a class name,
    // the fixed flag or a shared reference.
    auto again = Encoder(registry).encode(*decoded);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(toHex(*again), toHex(hex(known.bytes)));
  }
}

TEST(Amf3CodecTest, DecodedScalarsHaveTheirKindAndValue) {
  ClassRegistry registry;
  Decoder decoder(registry);
  EXPECT_TRUE(decoder.decode(hex("00"))->isUndefined());
  EXPECT_TRUE(decoder.decode(hex("01"))->isNull());
  EXPECT_EQ(decoder.decode(hex("04 C0 80 80 00"))->asInt(), -268435456);
  EXPECT_EQ(decoder.decode(hex("04 BF FF FF FF"))->asInt(), 268435455);
  EXPECT_EQ(*decoder.decode(hex("06 05 C3 BC"))->asString(), "\xC3\xBC");
  EXPECT_EQ(decoder.decode(hex("08 01 40 8F 40 00 00 00 00 00"))->asDate(), Date{1000});
  // NaN compares unequal even to itself, so it needs isnan() instead of EXPECT_EQ.
  auto nan = decoder.decode(hex("05 7F F8 00 00 00 00 00 00"));
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan->asNumber()));
}

// The object table holds the outer array as 0, the object as 1 and the byte array as 2, so 0A 02
// and 0C 04 point back to them. Comparing the pointers shows identity, which equal contents would
// not.
TEST(Amf3CodecTest, ReferencesComeBackAsTheSameObject) {
  ClassRegistry registry;
  // [o, o, b, b] with o an object and b a byte array
  auto decoded = Decoder(registry).decode(hex("09 09 01 0A 0B 01 01 0A 02 0C 03 07 0C 04"));
  ASSERT_TRUE(decoded) << decoded.error();
  const auto& dense = decoded->array()->dense;
  ASSERT_EQ(dense.size(), 4u);
  EXPECT_EQ(dense[0].object(), dense[1].object());
  EXPECT_EQ(dense[2].bytes(), dense[3].bytes());
  EXPECT_EQ(*dense[2].bytes(), Bytes{7});
}

TEST(Amf3CodecTest, ACycleIsDecodedAndWrittenBackAsAReference) {
  ClassRegistry registry;
  // an array whose only element is itself
  auto decoded = Decoder(registry).decode(hex("09 03 01 09 00"));
  ASSERT_TRUE(decoded) << decoded.error();
  // This extra owner keeps the array alive past the release below, so that its emptied state can
  // be looked at.
  auto array = decoded->array();
  EXPECT_EQ(array->dense.at(0).array(), array);
  auto again = Encoder(registry).encode(*decoded);
  ASSERT_TRUE(again);
  EXPECT_EQ(toHex(*again), "09 03 01 09 00");
  // The array owns itself and would never be freed by its count alone. Release empties it, so it
  // has to come after the encode.
  Graph::release(*decoded, registry);
  EXPECT_TRUE(array->dense.empty());
}

TEST(Amf3CodecTest, BytesBehindTheValueAreLeftAlone) {
  ClassRegistry registry;
  Decoder decoder(registry);
  auto decoded = decoder.decode(hex("04 01 FF FF"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->asInt(), 1);
  // One marker byte and one integer byte; a caller can find the end of the value from this count.
  EXPECT_EQ(decoder.consumed(), 2u);
}

// Each level is an array marker, 03 for one item and 01 for no associative part; the innermost
// item is null. Depth 2 gives 09 03 01 09 03 01 01.
Bytes nestedArrays(int depth) {
  Bytes bytes;
  for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
  bytes.push_back(0x01);
  return bytes;
}

// The same shape as nestedArrays() but as a value, wrapped from the inside out; depth 0 is a plain
// null.
Value nestedValue(int depth) {
  Value value = nullptr;
  for (int i = 0; i < depth; ++i) value = Array::make({value});
  return value;
}

// The limit itself passes and one level more fails, in both directions. The null in the middle
// does not count as a level.
TEST(Amf3CodecTest, NestingIsLimitedTo64Levels) {
  ClassRegistry registry;
  EXPECT_TRUE(Decoder(registry).decode(nestedArrays(Decoder::MAX_DEPTH)));
  auto deep = Decoder(registry).decode(nestedArrays(Decoder::MAX_DEPTH + 1));
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.error().find("nesting"), std::string::npos) << deep.error();

  auto fits = Encoder(registry).encode(nestedValue(Encoder::MAX_DEPTH));
  ASSERT_TRUE(fits);
  EXPECT_EQ(*fits, nestedArrays(Encoder::MAX_DEPTH));
  EXPECT_FALSE(Encoder(registry).encode(nestedValue(Encoder::MAX_DEPTH + 1)));
}

// The message is checked as well as the failure, so a case cannot pass by failing for another
// reason. For example, 06 05 61 announces 5 >> 1 = 2 bytes of text with one present, and 09 02
// asks for object 2 >> 1 = 1 when only the array, entry 0, could exist.
TEST(Amf3CodecTest, HostileBytesGiveAnError) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* error;  ///< part of the message
  };
  const Case cases[] = {
      {"nothing", "", "ends early"},
      {"integer without its bytes", "04", "ends early"},
      {"integer cut inside", "04 81", "ends early"},
      {"double cut", "05 3F E0 00", "ends early"},
      {"text longer than the data", "06 05 61", "longer than the data"},
      {"text reference before any text", "06 00", "text reference 0"},
      {"object reference before any object", "09 02", "object reference 1"},
      {"array of absurd length", "09 FF FF FF FF", "longer than the data"},
      {"array cut after its length", "09 05 01 04 01", "ends early"},
      {"associative part never ends", "09 01 03 6B 04 01", "ends early"},
      {"traits reference before any traits", "0A 01", "traits reference 0"},
      {"absurd sealed member count", "0A FF FF FF 0B 01", "sealed member count"},
      {"externalizable traits", "0A 07 03 58", "externalizable class \"X\""},
      {"dynamic members never end", "0A 0B 01 03 61 04 01", "ends early"},
      {"byte array longer than the data", "0C 09 01 02", "longer than the data"},
      {"int vector longer than the data", "0D 05 00 00 00 00 01", "longer than the data"},
      {"double vector longer than the data", "0F 03 00 3F E0", "longer than the data"},
      {"object vector without its item", "10 03 00 03 54", "ends early"},
      {"date reference before any object", "08 00", "object reference 0"},
      {"dictionary", "11 01 00", "dictionaries"},
      {"XML", "0B 03 61", "XML"},
      {"unknown marker", "12", "unknown type marker 18"},
      {"cycle, then cut", "09 05 01 09 00", "ends early"},
  };
  ClassRegistry registry;
  for (const Case& c : cases) {
    auto decoded = Decoder(registry).decode(hex(c.bytes));
    // A failed assertion ends the whole test, so the cases after it do not run; the name tells
    // which one it was.
    ASSERT_FALSE(decoded) << c.name;
    EXPECT_NE(decoded.error().find(c.error), std::string::npos) << c.name << ": " << decoded.error();
  }
}

TEST(Amf3CodecTest, TextMadeByReferencesIsLimited) {
  // 64 KiB of text, then references to it: few bytes asking for much text; the
  // limit is 1 MiB here (64 MiB by default)
  constexpr std::size_t limit = 1 << 20;
  Bytes text = {0x06, 0x88, 0x80, 0x01};  // length 2^16: U29 of 2^17 | 1
  text.resize(text.size() + (1 << 16), 'x');
  auto arrayOf = [](std::uint32_t count) {
    // Good for counts up to 8191, as the header must fit in 14 bits. A count of 16 gives 33,
    // written 80 21: the first byte is kept even when its seven bits are zero.
    std::uint32_t header = count << 1 | 1;  // two-byte U29
    return Bytes{0x09, static_cast<std::uint8_t>(0x80 | header >> 7),
                 static_cast<std::uint8_t>(header & 0x7F), 0x01};
  };
  ClassRegistry registry;
  // The text itself counts too: with 15 references it makes 16 times 64 KiB, exactly 1 MiB, which
  // is still allowed; with 16 it is one copy over.
  for (auto [references, fits] : {std::pair{15u, true}, std::pair{16u, false}}) {
    Bytes bytes = arrayOf(references + 1);
    bytes.insert(bytes.end(), text.begin(), text.end());
    for (std::uint32_t i = 0; i < references; ++i) bytes.insert(bytes.end(), {0x06, 0x00});
    auto decoded = Decoder(registry, limit).decode(bytes);
    EXPECT_EQ(decoded.ok(), fits) << references << ": " << decoded.error();
    if (!fits) {
      EXPECT_NE(decoded.error().find("bytes of text"), std::string::npos) << decoded.error();
    }
  }
  // member names are copied into every object of their traits: [text, {<text>: null}, 14 more]
  Bytes objects = arrayOf(16);
  objects.insert(objects.end(), text.begin(), text.end());
  // 13 announces one sealed name, 01 an empty class name, 00 the name by reference to text 0, and
  // the last 01 is its null value.
  objects.insert(objects.end(), {0x0A, 0x13, 0x01, 0x00, 0x01});  // 1 sealed name: the text
  // Three bytes make one more object: 0A 01 reuses traits 0 and 01 is the null value, yet the
  // object holds the 64 KiB name again.
  for (int i = 0; i < 14; ++i) objects.insert(objects.end(), {0x0A, 0x01, 0x01});
  auto decoded = Decoder(registry, limit).decode(objects);
  ASSERT_FALSE(decoded);
  EXPECT_NE(decoded.error().find("bytes of text"), std::string::npos) << decoded.error();
  // and the default limit lets all of it through
  EXPECT_TRUE(Decoder(registry).decode(objects));
}

TEST(Amf3CodecTest, ValuesAmf3CannotHoldAreRefused) {
  ClassRegistry registry;
  struct Case {
    const char* name;
    Value value;
    const char* error;
  };
  // An empty name is written as 01, the same byte that ends a member list, so a member with that
  // name could not be told from the end.
  auto emptyName = Object::make();
  emptyName->set("", 1);
  auto emptyKey = Array::make();
  emptyKey->associative.set("", 1);
  // Vector items are stored as bare 32-bit integers, so a number outside the range has no
  // encoding: 2147483648 is one past the largest int, and -1 is below the smallest uint.
  const Case cases[] = {
      {"dynamic member without a name", emptyName, "empty name"},
      {"associative member without a name", emptyKey, "empty name"},
      {"text in an int vector", std::make_shared<Vector>(Vector::Kind::Int, "", std::vector<Value>{"x"}),
       "int vector"},
      {"negative number in a uint vector",
       std::make_shared<Vector>(Vector::Kind::UInt, "", std::vector<Value>{-1}), "uint vector"},
      {"NaN in an int vector",
       std::make_shared<Vector>(Vector::Kind::Int, "", std::vector<Value>{std::nan("")}), "int vector"},
      {"NaN in a uint vector",
       std::make_shared<Vector>(Vector::Kind::UInt, "", std::vector<Value>{std::nan("")}), "uint vector"},
      {"2^31 in an int vector",
       std::make_shared<Vector>(Vector::Kind::Int, "", std::vector<Value>{2147483648.0}), "int vector"},
      {"infinity in a uint vector",
       std::make_shared<Vector>(Vector::Kind::UInt, "",
                                std::vector<Value>{std::numeric_limits<double>::infinity()}),
       "uint vector"},
  };
  for (const Case& c : cases) {
    auto encoded = Encoder(registry).encode(c.value);
    ASSERT_FALSE(encoded) << c.name;
    EXPECT_NE(encoded.error().find(c.error), std::string::npos) << c.name << ": " << encoded.error();
  }
}

}  // namespace
}  // namespace tessilon::platform::amf3
