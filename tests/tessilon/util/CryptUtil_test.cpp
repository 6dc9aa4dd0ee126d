/*
 * Pins text encryption to known DES results in ECB mode with padding and base64, and checks the
 * in-place byte calls, bad input and the handling of the key. The key is state shared by the whole
 * process: it is set directly with setKey or taken from a global setting, so the tests put it back
 * with resetKey when they finish.
 */
#include "tessilon/util/CryptUtil.h"

#include <gtest/gtest.h>

#include "platform/runtime/Settings.h"

namespace tessilon {
namespace {

// Known answers from an independent tool:
//   printf '%s' TEXT | openssl enc -des-ecb -provider legacy -provider default
//     -K 546573744b657931 -nosalt | base64 -w0
// The key is the ASCII text "TestKey1".
constexpr const char* TEST_KEY = "TestKey1";

class CryptUtilTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test runs without the known key.
  void SetUp() override { ASSERT_TRUE(CryptUtil::setKey(TEST_KEY)); }
  void TearDown() override { CryptUtil::resetKey(); }
};

struct KnownAnswer {
  const char* plain;
  const char* cipher;
};

// Joins the key set-up of the fixture with a table parameter, so each row runs under TEST_KEY.
class CryptKnownAnswers : public CryptUtilTest, public ::testing::WithParamInterface<KnownAnswer> {};

// Comparing exact ciphertext is possible because ECB uses no random start value: the same key and
// text give the same output.
TEST_P(CryptKnownAnswers, EnciphersAndDeciphersLikeOpenssl) {
  auto cipher = CryptUtil::encrypt(GetParam().plain);
  ASSERT_TRUE(cipher) << cipher.error();
  EXPECT_EQ(*cipher, GetParam().cipher);
  auto plain = CryptUtil::decrypt(GetParam().cipher);
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(*plain, GetParam().plain);
}

// Text whose length is a multiple of 8 gains a whole block of padding. The last row is 24 bytes
// long, so its output ends with the same characters as that of the empty text.
INSTANTIATE_TEST_SUITE_P(
    Openssl, CryptKnownAnswers,
    ::testing::Values(KnownAnswer{"", "NLcH4pubrmI="},                      // one block of padding, 12 chars
                      KnownAnswer{"1234567", "VSGlknA2qk4="},               // 7 bytes -> 8
                      KnownAnswer{"12345678", "SzfqQbjU3F40twfim5uuYg=="},  // 8 bytes -> 16, 24 chars
                      KnownAnswer{"Grüße, Spieler!", "FJbeQsv3QUVrW3G+7KwCJtQWsue4dwrZ"},
                      KnownAnswer{"{\"uuid\":\"ABC\",\"level\":3}",
                                  "fpbZmrJHIFMkMc1xPEe1+TgwaKiBTBStNLcH4pubrmI="}));

// The vector itself changes size: 5 bytes are padded to 8, and deciphering removes the 3 padding
// bytes again.
TEST_F(CryptUtilTest, BytesAreCipheredInPlace) {
  CryptUtil::Bytes bytes{0x00, 0x01, 0x02, 0xff, 0xfe};
  ASSERT_TRUE(CryptUtil::encryptBytes(bytes));
  EXPECT_EQ(bytes, (CryptUtil::Bytes{0xff, 0x4d, 0xb9, 0x5c, 0x87, 0x85, 0x88, 0xa3}));
  ASSERT_TRUE(CryptUtil::decryptBytes(bytes));
  EXPECT_EQ(bytes, (CryptUtil::Bytes{0x00, 0x01, 0x02, 0xff, 0xfe}));
}

// The texts fail for different reasons, among them characters outside base64, no data at all, and
// lengths that are no multiple of 8 bytes: QUJD stands for 3 bytes, the last one for 9.
TEST_F(CryptUtilTest, BadInputIsAnErrorAndLeavesTheBufferAsItWas) {
  for (const char* text : {"not base64!", "QUJD", "", "NLcH4pubrm==", "SzfqQbjU3F40"}) {
    EXPECT_FALSE(CryptUtil::decrypt(text)) << text;
  }
  CryptUtil::Bytes sevenBytes{1, 2, 3, 4, 5, 6, 7};
  std::string error;
  EXPECT_FALSE(CryptUtil::decryptBytes(sevenBytes, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(sevenBytes, (CryptUtil::Bytes{1, 2, 3, 4, 5, 6, 7}));
  CryptUtil::Bytes empty;
  EXPECT_FALSE(CryptUtil::decryptBytes(empty));
}

TEST_F(CryptUtilTest, AnotherKeyFailsOrGivesOtherText) {
  const std::string message = "{\"tessilons\":12345,\"level\":7}";
  auto cipher = CryptUtil::encrypt(message);
  ASSERT_TRUE(cipher);
  ASSERT_TRUE(CryptUtil::setKey("OtherKey"));
  auto plain = CryptUtil::decrypt(*cipher);
  // A wrong key usually breaks the padding, but by chance the padding can look valid, so success
  // is allowed as long as the text differs.
  if (plain) {
    EXPECT_NE(*plain, message);
  }
}

TEST(CryptUtilKey, ComesFromTheSettingAndAnUnusableOneIsAnError) {
  CryptUtil::resetKey();
  platform::runtime::Settings settings;
  settings.set(CryptUtil::KEY_SETTING, TEST_KEY);
  platform::runtime::Settings::setGlobal(settings);
  auto cipher = CryptUtil::encrypt("12345678");
  ASSERT_TRUE(cipher);
  EXPECT_EQ(*cipher, "SzfqQbjU3F40twfim5uuYg==");

  // Lengths 0, 5 and 9: the keys accepted in these tests have exactly 8 characters.
  for (const char* bad : {"", "short", "nine char"}) {
    // Clearing the key makes the next call turn to the changed setting instead of a key from
    // before.
    CryptUtil::resetKey();
    settings.set(CryptUtil::KEY_SETTING, bad);
    platform::runtime::Settings::setGlobal(settings);
    EXPECT_FALSE(CryptUtil::encrypt("x")) << bad;
    CryptUtil::Bytes bytes{1};
    EXPECT_FALSE(CryptUtil::encryptBytes(bytes));
    EXPECT_EQ(bytes, CryptUtil::Bytes{1});
  }
  EXPECT_FALSE(CryptUtil::setKey("toolongkey"));
  CryptUtil::resetKey();
  // The settings are global too, so an empty set replaces the last bad key before other tests run.
  platform::runtime::Settings::setGlobal(platform::runtime::Settings{});
}

}  // namespace
}  // namespace tessilon
