/*
 * Checks Base64 encoding and decoding against fixed pairs, on a long input, and on malformed texts
 * whose errors are matched by a fragment of the message.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

namespace tessilon::platform::crypto {
namespace {

TEST(Base64Test, KnownTextsBothWays) {
  // RFC 4648 section 10, plus bytes that use "+" and "/"
  struct Case {
    // A std::string with explicit lengths below, as a C string of two zero bytes would read as
    // empty.
    std::string plain;
    const char* encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\xBF", 3), "+/+/"},
      {std::string("\x00\x00", 2), "AAA="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::encode(c.plain), c.encoded) << c.encoded;
    auto decoded = Base64::decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded << ": " << decoded.error();
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain) << c.encoded;
  }
}

TEST(Base64Test, LongInputHasNoLineBreaks) {
  std::vector<std::uint8_t> bytes(300, 0xAB);
  std::string encoded = Base64::encode(bytes);
  // 300 bytes are 100 groups of three, each giving four characters, so there is no padding either.
  EXPECT_EQ(encoded.size(), 400u);
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  EXPECT_EQ(*Base64::decode(encoded), bytes);
}

TEST(Base64Test, BadTextsAreErrors) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The length is judged before the characters: "Zm9v\n" has five and fails on length, "Zm9\n" has
  // four and fails on the newline. Padding counts as a bad character anywhere but at the very end.
  const Case cases[] = {
      {"Zg", "multiple of 4"},     {"Zm9vY", "multiple of 4"},     {"Zg=", "multiple of 4"},
      {"Zm9v\n", "multiple of 4"}, {"Zm9v Zg==", "multiple of 4"}, {"Zm-v", "bad character"},
      {"Zm_v", "bad character"},   {"Zm9\n", "bad character"},     {"Z===", "bad character"},
      {"====", "bad character"},   {"Zg==Zm9v", "bad character"},  {"Zm=v", "bad character"},
  };
  for (const Case& c : cases) {
    auto decoded = Base64::decode(c.text);
    ASSERT_FALSE(decoded) << c.text;
    EXPECT_NE(decoded.error().find(c.error), std::string::npos) << c.text << ": " << decoded.error();
  }
}

}  // namespace
}  // namespace tessilon::platform::crypto
