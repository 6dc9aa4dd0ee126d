#include <gtest/gtest.h>

#include <random>

#include "platform/amf3/Array.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Graph.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"

namespace tessilon::platform::amf3 {
namespace {

// Bounded, seeded robustness runs: random and mutated bytes must give a value or an
// error, never a crash, a hang or a leak; what decodes must encode the same way twice.

struct Piece : mvc::Record {
  int id = 0;
  double score = 0;
  std::string label;
  std::vector<std::int32_t> history;
  std::shared_ptr<Piece> next;
  std::vector<std::shared_ptr<Piece>> children;
  Value extra;
  void describe(Fields& f) {
    f("id", id)("score", score)("label", label)("history", history)("next", next)("children", children)(
        "extra", extra);
  }
};

class Amf3RobustnessTest : public testing::Test {
 protected:
  Amf3RobustnessTest() { registry.registerClass<Piece>("test.Piece"); }

  /// Decodes, and when that works checks that encoding is stable; releases the graph.
  void check(const Bytes& bytes) {
    auto decoded = Decoder(registry).decode(bytes);
    if (!decoded) {
      ASSERT_FALSE(decoded.error().empty());
      return;
    }
    ++decodedCount;
    auto once = Encoder(registry).encode(*decoded);
    if (once) {
      auto again = Decoder(registry).decode(*once);
      ASSERT_TRUE(again) << again.error();
      auto twice = Encoder(registry).encode(*again);
      ASSERT_TRUE(twice) << twice.error();
      EXPECT_EQ(*twice, *once);
      Graph::release(*again, registry);
    } else {
      // only a graph whose members are written in another order than read can end too deep
      EXPECT_NE(once.error().find("nesting"), std::string::npos) << once.error();
    }
    Graph::release(*decoded, registry);
  }

  std::vector<Bytes> seeds() {
    auto a = std::make_shared<Piece>();
    auto b = std::make_shared<Piece>();
    a->id = 1;
    a->score = 2.5;
    a->label = "alpha";
    a->history = {1, 2, 3};
    a->next = b;
    a->children = {b, b};
    b->next = a;
    auto dynamic = Object::make();
    dynamic->set("k", "alpha");
    dynamic->set("d", Date{12});
    dynamic->set("bytes", std::make_shared<Bytes>(Bytes{1, 2}));
    auto typed = std::make_shared<Object>("test.Unknown", true);
    typed->sealedNames = {"s"};
    typed->set("s", 268435456);
    auto array = Array::make({"", "alpha", dynamic, typed, -1, nullptr, Value()});
    array->associative.set("self", array);
    b->extra = array;
    auto vectors = Array::make({std::make_shared<Vector>(Vector::Kind::Double, "", std::vector<Value>{0.5}),
                                std::make_shared<Vector>(Vector::Kind::UInt, "", std::vector<Value>{7.0})});
    std::vector<Bytes> out;
    for (const Value& value : {Value(a), Value(vectors), Value(array)})
      out.push_back(*Encoder(registry).encode(value));
    Graph::release(a, registry);
    return out;
  }

  ClassRegistry registry;
  int decodedCount = 0;
};

TEST_F(Amf3RobustnessTest, RandomBytes) {
  std::mt19937 random(20261226);
  // markers and small headers are likelier than uniform bytes to get somewhere
  const std::uint8_t interesting[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A, 0x0B,
                                      0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x13, 0x1B, 0x07, 0x80, 0xFF};
  for (int i = 0; i < 20000; ++i) {
    Bytes bytes(random() % 40);
    for (auto& byte : bytes)
      byte =
          random() % 2 ? interesting[random() % std::size(interesting)] : static_cast<std::uint8_t>(random());
    check(bytes);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(decodedCount, 1000);
}

TEST_F(Amf3RobustnessTest, MutatedValidBytes) {
  std::mt19937 random(4096);
  auto valid = seeds();
  for (const Bytes& seed : valid) check(seed);
  for (int i = 0; i < 3000; ++i) {
    Bytes bytes = valid[random() % valid.size()];
    int mutations = 1 + static_cast<int>(random() % 3);
    for (int m = 0; m < mutations && !bytes.empty(); ++m) {
      std::size_t at = random() % bytes.size();
      switch (random() % 5) {
        case 0:
          bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
          break;
        case 1:
          bytes[at] = static_cast<std::uint8_t>(random() % 0x14);
          break;
        case 2:
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
          break;
        case 3:
          bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        case 4:
          bytes.resize(at);
          break;
      }
    }
    check(bytes);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(decodedCount, 300);
}

TEST_F(Amf3RobustnessTest, DroppedThingsAreFreedEvenInACycle) {
  // a Piece whose children member holds a vector that contains itself: the record
  // keeps no such element, so the vector is dropped and must not leak (LeakSanitizer)
  auto vector = std::make_shared<Vector>(Vector::Kind::Object, "test.Piece");
  vector->items.emplace_back(vector);
  auto stored = std::make_shared<Object>("test.Piece", false);
  stored->sealedNames = {"children"};
  stored->set("children", vector);
  auto bytes = Encoder(ClassRegistry()).encode(stored);
  ASSERT_TRUE(bytes) << bytes.error();
  Graph::release(stored, registry);

  auto decoded = Decoder(registry).decode(*bytes);
  ASSERT_TRUE(decoded) << decoded.error();
  ASSERT_TRUE(decoded->as<Piece>());
  EXPECT_EQ(decoded->as<Piece>()->children, (std::vector<std::shared_ptr<Piece>>{nullptr}));

  // {a: [itself], a: 1}: the repeated name drops the array
  const Bytes repeated = {0x0A, 0x0B, 0x01, 0x03, 0x61, 0x09, 0x03, 0x01, 0x09, 0x02, 0x00, 0x04, 0x01, 0x01};
  auto object = Decoder(registry).decode(repeated);
  ASSERT_TRUE(object) << object.error();
  EXPECT_EQ(object->object()->get("a"), Value(1));
}

}  // namespace
}  // namespace tessilon::platform::amf3
