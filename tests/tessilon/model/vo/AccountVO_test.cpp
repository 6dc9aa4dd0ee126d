/*
 * Checks when an account counts as initial or logged in, what clear resets, and how accounts and
 * messages pass through the AMF3 encoder and decoder. The storage tests register the class aliases
 * first, because the default encoder and decoder need them to match typed objects with their
 * stored names. The message test also swaps the shared wall clock in Clocks and resets it at the
 * end.
 */
#include "tessilon/model/vo/AccountVO.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Object.h"
#include "platform/runtime/WallClock.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/messages/MessageVO.h"
#include "tessilon/util/Clocks.h"

namespace tessilon {
namespace {

// The two states are not opposites. "local" is neither, and "user" or "facebook" without an id is
// both: the type says logged in, the missing id still says initial. "gamecenter" is not initial
// even with an empty id.
TEST(AccountVOTest, InitialAndLoggedInFollowTypeAndId) {
  struct Case {
    const char* type;
    const char* accountID;
    bool initial, loggedIn;
  };
  const Case cases[] = {
      {"initial", "", true, false},      {"initial", "id7", true, false}, {"local", "", false, false},
      {"user", "", true, true},          {"user", "id42", false, true},   {"facebook", "", true, true},
      {"facebook", "fb_1", false, true}, {"gamecenter", "", false, true}, {"gamecenter", "gc_9", false, true},
  };
  for (const auto& c : cases) {
    AccountVO account;
    account.type = c.type;
    account.accountID = c.accountID;
    EXPECT_EQ(account.isInitial(), c.initial) << c.type << "/" << c.accountID;
    EXPECT_EQ(account.isLoggedIn(), c.loggedIn) << c.type << "/" << c.accountID;
  }
}

TEST(AccountVOTest, ClearForgetsEverythingAndSettersChangeOnlyTheType) {
  AccountVO account;
  EXPECT_EQ(account.type, "initial");
  account.setUser("ann@example.org", "s3cret");
  account.accountID = "id1";
  account.name = "ann";
  account.gender = "female";
  // Switching the type keeps the email from setUser, so clear is what removes the earlier login
  // data.
  account.setFacebook();
  EXPECT_EQ(account.type, "facebook");
  EXPECT_EQ(account.email, "ann@example.org");
  account.clear();
  EXPECT_EQ(account.type, "initial");
  for (const auto* text :
       {&account.email, &account.password, &account.accountID, &account.gender, &account.name})
    EXPECT_EQ(*text, "");
  EXPECT_TRUE(account.profilePicture.isNull());
}

TEST(AccountVOTest, StoredUnderTheOldAliasWithoutThePassword) {
  UserProxy::registerClassAliases();
  auto account = std::make_shared<AccountVO>();
  account->setUser("ann@example.org", "s3cret");
  account->accountID = "id1";
  account->name = "ann";
  auto bytes = platform::amf3::Encoder().encode(platform::amf3::Value(account));
  ASSERT_TRUE(bytes) << bytes.error();
  // AMF3 writes strings as plain UTF-8, so a search of the raw bytes would find the password's
  // value as well as its member name.
  const std::string text(bytes->begin(), bytes->end());
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  EXPECT_EQ(text.find("password"), std::string::npos);

  // With an empty registry the decoder cannot build an AccountVO and returns a generic object,
  // which shows the alias as stored.
  platform::amf3::ClassRegistry bare;
  auto raw = platform::amf3::Decoder(bare).decode(*bytes);
  ASSERT_TRUE(raw);
  // Compared letter for letter, since stored accounts are matched to the class by this exact
  // string.
  EXPECT_EQ(raw->object()->className, "com.kestrowain.tessilon.model.vo.AccounVO");

  auto back = platform::amf3::Decoder().decode(*bytes)->as<AccountVO>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type, "user");
  EXPECT_EQ(back->email, "ann@example.org");
  EXPECT_EQ(back->accountID, "id1");
  EXPECT_EQ(back->name, "ann");
  EXPECT_EQ(back->password, "");
}

TEST(AccountVOTest, AStoredPasswordFromOlderDataIsDroppedOnRead) {
  UserProxy::registerClassAliases();
  // Builds a record by hand under the account's alias, with a password member that AccountVO
  // itself does not write. Reading has to get past that value to reach accountID behind it, yet
  // leave password empty.
  auto old = std::make_shared<platform::amf3::Object>(AccountVO::ALIAS, false);
  old->sealedNames = {"type", "email", "password", "accountID"};
  old->set("type", "user");
  old->set("email", "bob@example.org");
  old->set("password", "hunter2");
  old->set("accountID", "id9");
  auto bytes = platform::amf3::Encoder().encode(platform::amf3::Value(old));
  ASSERT_TRUE(bytes) << bytes.error();
  auto account = platform::amf3::Decoder().decode(*bytes)->as<AccountVO>();
  ASSERT_TRUE(account);
  EXPECT_EQ(account->email, "bob@example.org");
  EXPECT_EQ(account->accountID, "id9");
  EXPECT_EQ(account->password, "");
}

TEST(MessageVOTest, MadeWithTheWallClockTimeAndReadBackWhole) {
  auto wall = std::make_shared<platform::runtime::ManualWallClock>(1700000000123);
  // Has to come before the first message is made, as the constructor takes its date from this
  // clock.
  Clocks::set(nullptr, wall);
  UserProxy::registerClassAliases();
  auto message = std::make_shared<MessageVO>("SCORES", "Week", "You won", "trophy", std::string("{\"a\":1}"));
  EXPECT_EQ(message->dateCreated, 1700000000123.0);
  EXPECT_FALSE(message->hasBeenRead);
  EXPECT_EQ(message->type, 0);
  // Type and read flag are moved off their defaults, so equal values after reading prove that they
  // were stored.
  message->type = 14;
  message->hasBeenRead = true;
  auto plain = std::make_shared<MessageVO>();
  EXPECT_FALSE(plain->data);

  for (const auto& m : {message, plain}) {
    auto bytes = platform::amf3::Encoder().encode(platform::amf3::Value(m));
    ASSERT_TRUE(bytes) << bytes.error();
    // A message stamped during decoding would show 5 instead of the stored date.
    wall->set(5);  // reading must not take a new time
    auto back = platform::amf3::Decoder().decode(*bytes)->as<MessageVO>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->from, m->from);
    EXPECT_EQ(back->subject, m->subject);
    EXPECT_EQ(back->body, m->body);
    EXPECT_EQ(back->iconName, m->iconName);
    EXPECT_EQ(back->hasBeenRead, m->hasBeenRead);
    EXPECT_EQ(back->dateCreated, m->dateCreated);
    EXPECT_EQ(back->type, m->type);
    EXPECT_EQ(back->data, m->data);
    wall->set(1700000000123);
  }
  Clocks::reset();
}

}  // namespace
}  // namespace tessilon
