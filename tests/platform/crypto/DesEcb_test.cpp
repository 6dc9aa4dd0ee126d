#include "platform/crypto/DesEcb.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"

namespace tessilon::platform::crypto {
namespace {

Bytes hex(std::string_view digits) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
  return out;
}

DesKey key(std::string_view digits) {
  Bytes bytes = hex(digits);
  DesKey k{};
  std::copy(bytes.begin(), bytes.end(), k.begin());
  return k;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(DesEcbTest, PublishedVectorsAndTheirPaddingBlock) {
  // Published single-block DES answers; the second block is E(08 x 8) under the same
  // key, from `openssl enc -des-ecb -provider legacy -provider default -K <key> -nosalt`.
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"133457799BBCDFF1", "0123456789ABCDEF",
       "85E813540F0AB405"
       "FDF2E174492922F8"},
      {"0E329232EA6D0D73", "8787878787878787",
       "0000000000000000"
       "A913F4CB0BD30F97"},
      {"0123456789ABCDEF", "4E6F772069732074",
       "3FA40E8A984D4815"
       "086F9A1D74C94D4E"},
      // a weak key (all round keys equal): accepted, as stored data may use one
      {"0101010101010101", "95F8A5E5DD31D900",
       "8000000000000000"
       "7E422822773666C0"},
  };
  for (const Case& c : cases) {
    Bytes cipher = DesEcb::encrypt(key(c.key), hex(c.plain));
    EXPECT_EQ(cipher, hex(c.cipher)) << c.key;
    auto plain = DesEcb::decrypt(key(c.key), hex(c.cipher));
    ASSERT_TRUE(plain) << c.key << ": " << plain.error();
    EXPECT_EQ(*plain, hex(c.plain)) << c.key;
  }
}

TEST(DesEcbTest, ParityBitsAreIgnored) {
  // 133457799BBCDFF1 with the low bit of every byte flipped
  EXPECT_EQ(DesEcb::encrypt(key("123556789ABDDEF0"), hex("0123456789ABCDEF")),
            DesEcb::encrypt(key("133457799BBCDFF1"), hex("0123456789ABCDEF")));
}

TEST(DesEcbTest, PaddingFillsToWholeBlocks) {
  const DesKey k = *DesEcb::keyFromText("12345678");
  struct Case {
    std::size_t length;
    std::size_t cipherLength;
  };
  for (Case c : {Case{0, 8}, Case{1, 8}, Case{7, 8}, Case{8, 16}, Case{9, 16}, Case{16, 24}}) {
    Bytes plain(c.length, 0x41);
    Bytes cipher = DesEcb::encrypt(k, plain);
    EXPECT_EQ(cipher.size(), c.cipherLength) << c.length;
    auto back = DesEcb::decrypt(k, cipher);
    ASSERT_TRUE(back) << c.length;
    EXPECT_EQ(*back, plain);
  }
  // the empty input is one block of eight 0x08, as openssl gives it
  EXPECT_EQ(DesEcb::encrypt(k, Bytes{}), hex("FEB959B7D4642FCB"));
  // ECB: equal blocks encipher equally, so a block of padding bytes comes out twice
  EXPECT_EQ(DesEcb::encrypt(k, hex("0808080808080808")), hex("FEB959B7D4642FCBFEB959B7D4642FCB"));
}

TEST(DesEcbTest, TextsMatchOpensslThroughBase64) {
  // openssl enc -des-ecb -provider legacy -provider default -K 3132333435363738 -nosalt | base64
  const DesKey k = *DesEcb::keyFromText("12345678");
  struct Case {
    const char* text;
    const char* base64;
  };
  const Case cases[] = {
      {"", "/rlZt9RkL8s="},
      {"abcdefg", "SGy4uByszbc="},
      {"Tessilon", "W2rTv5QHMQz+uVm31GQvyw=="},
      {"Gr\xC3\xBC\xC3\x9F"
       "e, Spieler!",
       "1jeEGIxHzrKglX2bEpMAwGh6Vs21j+FA"},
  };
  for (const Case& c : cases) {
    std::string encoded = Base64::encode(DesEcb::encrypt(k, bytesOf(c.text)));
    EXPECT_EQ(encoded, c.base64) << c.text;
    auto decoded = Base64::decode(c.base64);
    ASSERT_TRUE(decoded);
    auto plain = DesEcb::decrypt(k, *decoded);
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(std::string(plain->begin(), plain->end()), c.text);
  }
}

TEST(DesEcbTest, BadCipherTextsAreErrors) {
  const DesKey k = *DesEcb::keyFromText("12345678");
  const Bytes good = DesEcb::encrypt(k, bytesOf("some stored record"));
  struct Case {
    const char* name;
    Bytes cipher;
    DesKey key;
    const char* error;
  };
  Bytes cut = good;
  cut.pop_back();
  Bytes lastBlockChanged = good;
  lastBlockChanged.back() ^= 0x01;
  const Case cases[] = {
      {"empty", {}, k, "multiple of 8"},
      {"not whole blocks", cut, k, "multiple of 8"},
      {"wrong key", good, *DesEcb::keyFromText("87654321"), "padding"},
      {"damaged last block", lastBlockChanged, k, "padding"},
  };
  for (const Case& c : cases) {
    auto plain = DesEcb::decrypt(c.key, c.cipher);
    ASSERT_FALSE(plain) << c.name;
    EXPECT_NE(plain.error().find(c.error), std::string::npos) << c.name << ": " << plain.error();
  }
}

TEST(DesEcbTest, PaddingIsCheckedByteByByte) {
  // blocks whose plain text ends in padding that is wrong in different ways,
  // enciphered raw (as openssl -nopad would): their decipherment must fail
  const DesKey k = *DesEcb::keyFromText("12345678");
  for (const char* plain : {"4142434445464700", "4142434445464709", "4142434445460302", "0908080808080808"}) {
    // encrypt() pads, so take the first block only: that is the raw encipherment
    Bytes raw = DesEcb::encrypt(k, hex(plain));
    raw.resize(8);
    auto result = DesEcb::decrypt(k, raw);
    EXPECT_FALSE(result) << plain;
  }
  // and a full block of padding is fine
  Bytes raw = DesEcb::encrypt(k, hex("0808080808080808"));
  raw.resize(8);
  auto empty = DesEcb::decrypt(k, raw);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(DesEcbTest, KeysComeFromTextsOfEightCharacters) {
  EXPECT_EQ(DesEcb::keyFromText("12345678"), key("3132333435363738"));
  EXPECT_EQ(DesEcb::keyFromText("1234567"), std::nullopt);
  EXPECT_EQ(DesEcb::keyFromText("123456789"), std::nullopt);
}

}  // namespace
}  // namespace tessilon::platform::crypto
