#include "webservice/PasswordHasher.h"

#include <gtest/gtest.h>

#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice {
namespace {

TEST(PasswordHasherTest, AHashChecksItsPasswordOnly) {
  test::CountingRandomSource random;
  const PasswordHasher hasher(random, 50);
  const PasswordHash first = hasher.hash("correct horse");
  const PasswordHash second = hasher.hash("correct horse");
  EXPECT_NE(first.salt, second.salt);
  EXPECT_NE(first.hash, second.hash);
  EXPECT_EQ(first.iterations, 50);
  EXPECT_TRUE(PasswordHasher::verify("correct horse", first));
  EXPECT_TRUE(PasswordHasher::verify("correct horse", second));
  EXPECT_FALSE(PasswordHasher::verify("correct horse ", first));
  EXPECT_FALSE(PasswordHasher::verify("", first));

  PasswordHash damaged = first;
  damaged.hash.pop_back();
  EXPECT_FALSE(PasswordHasher::verify("correct horse", damaged));
  damaged = first;
  damaged.iterations = 0;
  EXPECT_FALSE(PasswordHasher::verify("correct horse", damaged));
}

TEST(PasswordHasherTest, MatchesAKnownPbkdf2Vector) {
  // RFC 7914, section 11: PBKDF2-HMAC-SHA256("passwd", "salt", 1, 64), first 32 bytes
  PasswordHash known;
  known.salt = {'s', 'a', 'l', 't'};
  known.iterations = 1;
  known.hash = {0x55, 0xac, 0x04, 0x6e, 0x56, 0xe3, 0x08, 0x9f, 0xec, 0x16, 0x91,
                0xc2, 0x25, 0x44, 0xb6, 0x05, 0xf9, 0x41, 0x85, 0x21, 0x6d, 0xde,
                0x04, 0x65, 0xe6, 0x8b, 0x9d, 0x57, 0xc2, 0x0d, 0xac, 0xbc};
  EXPECT_TRUE(PasswordHasher::verify("passwd", known));
}

}  // namespace
}  // namespace tessilon::tools::webservice
