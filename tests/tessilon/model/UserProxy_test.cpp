/*
 * Runs the user proxy against stored profiles: defaults, migration of the older flat layout,
 * merged reads of local and remote progress, currency, messages and stores that cannot be read. A
 * typical test writes a record or raw bytes, gets a proxy, acts on it and looks at the store
 * again. The helper user gives a proxy that has only loaded, while startUser also makes sure that
 * both progress records exist, which matters wherever migration is watched. Calling resetForTests
 * between two proxies plays the part of a restart, so only what was saved before it comes back.
 */
#include "tessilon/model/UserProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/amf3/Array.h"
#include "platform/amf3/Object.h"
#include "platform/amf3/Vector.h"
#include "platform/runtime/FileStore.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/support/UserFixture.h"

namespace tessilon::test {
namespace {

namespace amf3 = platform::amf3;
using amf3::Object;

class UserProxyTest : public UserFixture {};

// The older layout keeps progress at the top level and has no local or remote record, which is
// what triggers the migration. Bought game types are a map with the type number as text: 3 is
// bought, 4 is explicitly not, and 2 is absent.
std::shared_ptr<Object> oldFlatRecord() {
  auto stats = Object::make();
  stats->set("tessilons", 500.0);
  stats->set("level", 4);
  auto gameTypes = Object::make();
  gameTypes->set("3", true);
  gameTypes->set("4", false);
  auto bought = Object::make();
  bought->set("gameTypes", gameTypes);
  stats->set("boughtItems", bought);
  stats->set("uuid", "11111111-2222-3333-4444-555555555555");
  return stats;
}

TEST_F(UserProxyTest, FirstStartWithAnEmptyStoreReadsTheDefaults) {
  auto u = startUser();
  EXPECT_EQ(u->level(), 1);
  EXPECT_EQ(u->tessilons(), 0);
  EXPECT_EQ(u->pointsMultiplier(), 1);
  EXPECT_EQ(u->finishRoundBonus(), 100);
  EXPECT_EQ(u->changesPerRound(), 3);
  EXPECT_EQ(u->timeAttackTime(), 60);
  EXPECT_EQ(u->missionSlots(), 1);
  EXPECT_FALSE(u->isPro());
  struct Unlock {
    std::int32_t type;
    bool unlocked;
  };
  // Types 0, 1, 2 and 8 are open without any purchase; 3, 4 and 9 have to be unlocked.
  for (auto [type, unlocked] :
       {Unlock{2, true}, {3, false}, {4, false}, {9, false}, {0, true}, {1, true}, {8, true}})
    EXPECT_EQ(u->hasActivatedGameType(type), unlocked) << type;
  EXPECT_NE(u->tutorialStatus(), 2);
  EXPECT_FALSE(u->tutorialActive()) << "no tutorial step runs";
  EXPECT_EQ(u->tutorialStatus(), 0);
  EXPECT_EQ(u->lastUpdatedVersion(), "1.5.5");
  // Without a stored timestamp the current time is given, which the fixture holds at NOW.
  EXPECT_EQ(u->lastMessageTimestamp(), static_cast<double>(NOW));
  EXPECT_FALSE(u->lastCreatedGame());
  EXPECT_FALSE(u->isPushEnabled());
  EXPECT_FALSE(u->hasSeenMissionHowTo());
  EXPECT_FALSE(u->warnInactiveMissions());
  EXPECT_TRUE(u->account()->isInitial());
  EXPECT_EQ(u->allowedActiveGamesAndChallenges(), 2);
  EXPECT_TRUE(u->messages().empty());
  EXPECT_TRUE(u->threads.empty());
  EXPECT_FALSE(u->syncInProgress);
  EXPECT_FALSE(u->retrievingMessages);
  // the migration of a fresh record saved once
  EXPECT_TRUE(readStored());
}

TEST_F(UserProxyTest, TheStoreIsOneEncipheredAnonymousObjectWithTheRecordsUnderTheirAliases) {
  auto u = startUser();
  const std::string uuid = u->uuid();
  u->account()->name = "ann";
  u->setTutorialStatus(2);
  u->setLastCreatedGame(std::make_shared<GameMetaVO>(9, 1, 0));
  u->messages().push_back(std::make_shared<MessageVO>("SCORES", "s", "b"));
  ASSERT_TRUE(u->saveLocalStatistics());

  // not readable without the cipher
  auto bytes = storedBytes();
  ASSERT_TRUE(bytes);
  // Enciphered bytes might by chance decode to some value, so the check only demands that no
  // object comes out.
  EXPECT_FALSE(amf3::Decoder().decode(*bytes) && amf3::Decoder().decode(*bytes)->object());

  // read with a registry that knows no class: what a foreign reader sees
  ASSERT_TRUE(CryptUtil::decryptBytes(*bytes));
  // With the global registry the members would come back as their classes. The empty one leaves
  // them as plain objects that still carry the stored alias in className.
  amf3::ClassRegistry bare;
  auto raw = amf3::Decoder(bare).decode(*bytes);
  ASSERT_TRUE(raw) << raw.error();
  auto stats = raw->object();
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->className, "");
  EXPECT_TRUE(stats->dynamic);
  struct Typed {
    const char* key;
    const char* alias;
  };
  // These aliases are part of the stored format and are compared letter by letter, AccounVO
  // included. A record written under one spelling is found again only under the same one.
  for (auto [key, alias] : {Typed{"account", "com.kestrowain.tessilon.model.vo.AccounVO"},
                            Typed{"local", "com.kestrowain.tessilon.model.vo.UserProgressVO"},
                            Typed{"remote", "com.kestrowain.tessilon.model.vo.UserProgressVO"},
                            Typed{"lastCreatedGame", "com.kestrowain.tessilon.model.vo.GameMetaVO"}}) {
    auto member = stats->get(key).object();
    ASSERT_TRUE(member) << key;
    EXPECT_EQ(member->className, alias) << key;
  }
  auto messages = stats->get("messages").array();
  ASSERT_TRUE(messages);
  ASSERT_EQ(messages->dense.size(), 1u);
  EXPECT_EQ(messages->dense[0].object()->className, "com.kestrowain.tessilon.model.vo.MessageVO");
  EXPECT_EQ(stats->get("uuid"), amf3::Value(uuid));
  EXPECT_EQ(stats->get("tutorialStatus"), amf3::Value(2));
  // The list is written even though no mission was booked, in contrast to the defaults below.
  EXPECT_TRUE(stats->get("activeLocalMissions").array());
  EXPECT_FALSE(stats->has("lastUpdatedVersion"));  // defaults are not stored
  EXPECT_FALSE(stats->has("lastMessageTimestamp"));

  // and a new run reads it all back
  TessilonFacade::resetForTests();
  // Loading alone is enough here, because the progress records were saved along with the rest.
  auto again = user();
  EXPECT_EQ(again->uuid(), uuid);
  EXPECT_EQ(again->account()->name, "ann");
  EXPECT_EQ(again->tutorialStatus(), 2);
  ASSERT_TRUE(again->lastCreatedGame());
  EXPECT_EQ(again->lastCreatedGame()->gameType(), 9);
  EXPECT_EQ(again->lastCreatedGame()->gameMode, 1);
  ASSERT_EQ(again->messages().size(), 1u);
  EXPECT_EQ(again->messages()[0]->from, "SCORES");
}

TEST_F(UserProxyTest, UnknownKeysSurviveALoadAndASave) {
  auto stats = Object::make();
  stats->set("someFutureFlag", true);
  // No class is registered for this alias, so the record has to be carried through as a plain
  // object with its class name and sealed member intact.
  auto foreign = std::make_shared<Object>("com.example.Unknown");
  foreign->sealedNames = {"x"};
  foreign->set("x", 3);
  stats->set("foreignRecord", foreign);
  stats->set("tutorialStatus", 1);
  writeStored(stats);

  auto u = startUser();
  ASSERT_TRUE(u->saveLocalStatistics());
  auto stored = readStored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get("someFutureFlag"), amf3::Value(true));
  auto back = stored->get("foreignRecord").object();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->className, "com.example.Unknown");
  EXPECT_EQ(back->get("x"), amf3::Value(3));
  EXPECT_EQ(stored->get("tutorialStatus"), amf3::Value(1));
  // the keys keep their stored order, new ones follow
  EXPECT_EQ(stored->members.entries()[0].first, "someFutureFlag");
}

TEST_F(UserProxyTest, TheOldFlatFormatIsMigratedOnceAndItsKeysStay) {
  writeStored(oldFlatRecord());
  // Loads without migrating, so that the state before and after createLocalAndRemoteProgress can
  // be seen separately.
  auto u = user();
  EXPECT_FALSE(u->localProgress());
  u->createLocalAndRemoteProgress();
  EXPECT_EQ(u->tessilons(), 500);
  EXPECT_EQ(u->level(), 4);
  EXPECT_EQ(u->pointsMultiplier(), 1);
  EXPECT_TRUE(u->hasActivatedGameType(3));
  // A stored false counts as not bought; the presence of the key is not enough.
  EXPECT_FALSE(u->hasActivatedGameType(4));
  EXPECT_TRUE(u->hasActivatedGameType(2));            // the remote record keeps Easy
  EXPECT_FALSE(u->localProgress()->hasGameTypeEasy);  // the local one does not
  auto stored = readStored();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->get("local").as<UserProgressVO>());
  // The old keys are copied, not moved, so they stay beside the new records with their values and
  // number kinds.
  EXPECT_EQ(stored->get("tessilons"), amf3::Value(500.0));
  EXPECT_EQ(stored->get("level"), amf3::Value(4));
  EXPECT_TRUE(stored->has("boughtItems"));

  // both records there: nothing happens and nothing is written
  auto before = storedBytes();
  // The gain changes memory only. If the second call wrote anything, the stored bytes would now
  // differ from before.
  u->addTessilons(10);
  u->createLocalAndRemoteProgress();
  EXPECT_EQ(storedBytes(), before);
  EXPECT_EQ(u->tessilons(), 510);
}

TEST_F(UserProxyTest, MigrationReadsEachOldKeyWithItsFallback) {
  // An undefined value means that the key is left out of the record, which is not the same as
  // storing zero or false.
  struct Case {
    const char* name;
    amf3::Value tessilons, level, multiplier, pro;
    bool systemPro;
    double wantTessilons;
    std::int32_t wantLevel;
    double wantMultiplier;
    bool wantPro;
  };
  // A level or multiplier of 0 falls back to 1, just like a missing one. Values of another kind
  // are not converted: the text "9" gives 0 tessilons and a pro value of 1 does not count as true.
  // In the pro edition a stored false is overruled.
  const Case cases[] = {
      {"absent", {}, {}, {}, {}, false, 0, 1, 1, false},
      {"zeros", 0.0, 0, 0.0, false, false, 0, 1, 1, false},
      {"values", 42.5, 7, 1.5, true, false, 42.5, 7, 1.5, true},
      {"pro edition", {}, {}, {}, false, true, 0, 1, 1, true},
      {"wrong kinds", std::string("9"), std::string("3"), true, 1, false, 0, 1, 1, false},
  };
  for (const auto& c : cases) {
    TessilonFacade::resetForTests();
    // This setting is global and is read during the migration, so it is set before the user
    // starts. The last case sets it to false again.
    Constants::system().isPro = c.systemPro;
    auto stats = Object::make();
    if (!c.tessilons.isUndefined()) stats->set("tessilons", c.tessilons);
    if (!c.level.isUndefined()) stats->set("level", c.level);
    if (!c.multiplier.isUndefined()) stats->set("bonusMultiplier", c.multiplier);
    if (!c.pro.isUndefined()) stats->set("isPro", c.pro);
    writeStored(stats);
    auto u = startUser();
    // Reads the local record directly, since the merged getters would mix in the remote defaults
    // and could hide a wrong result.
    EXPECT_EQ(u->localProgress()->tessilons, c.wantTessilons) << c.name;
    EXPECT_EQ(u->localProgress()->level, c.wantLevel) << c.name;
    EXPECT_EQ(u->localProgress()->pointsMultiplier, c.wantMultiplier) << c.name;
    EXPECT_EQ(u->localProgress()->isPro, c.wantPro) << c.name;
  }
}

TEST_F(UserProxyTest, MigratedGameTypesAlsoComeFromAnArrayMap) {
  auto stats = Object::make();
  // Here the position is the type number: true at index 2 and index 9 gives Easy and Time Attack,
  // false at index 3 leaves Normal locked.
  auto gameTypes = amf3::Array::make({false, false, true, false, false, false, false, false, false, true});
  auto bought = Object::make();
  bought->set("gameTypes", gameTypes);
  stats->set("boughtItems", bought);
  writeStored(stats);
  auto u = startUser();
  EXPECT_TRUE(u->localProgress()->hasGameTypeEasy);
  EXPECT_FALSE(u->localProgress()->hasGameTypeNormal);
  EXPECT_TRUE(u->localProgress()->hasGameTypeTimeAttack);
}

TEST_F(UserProxyTest, MergedReadsAddCountersAndTakeTheLargerOfTheRest) {
  auto u = startUser();
  auto& local = *u->localProgress();
  auto& remote = *u->remoteProgress();
  local.level = 3;
  remote.level = 5;
  // A negative local balance is legal, because spending is booked locally against what the remote
  // record holds: -300 and 1000 read as 700.
  local.tessilons = -300;
  remote.tessilons = 1000;
  local.pointsMultiplier = 1.5;
  remote.pointsMultiplier = 1.25;
  // Only one side is set here and the other keeps its default: 120 against 100 reads as 120.
  local.finishRoundBonus = 120;
  remote.timeAttackTime = 70;
  remote.changesPerRound = 4;
  local.missionSlots = 3;
  local.gamesWon = 2;
  remote.gamesWon = 10;
  local.highestDrop = 90;
  remote.highestDrop = 200;
  local.droppedNumbers = 4;
  remote.droppedNumbers = 6;
  EXPECT_EQ(u->level(), 5);
  EXPECT_EQ(u->tessilons(), 700);
  EXPECT_EQ(u->pointsMultiplier(), 1.5);
  EXPECT_EQ(u->finishRoundBonus(), 120);
  EXPECT_EQ(u->timeAttackTime(), 70);
  EXPECT_EQ(u->changesPerRound(), 4);
  EXPECT_EQ(u->missionSlots(), 3);
  // Counters are added, 2 + 10 = 12, while a best value such as highestDrop takes the larger of 90
  // and 200.
  EXPECT_EQ(u->gamesWon(), 12);
  EXPECT_EQ(u->highestDrop(), 200);
  EXPECT_EQ(u->droppedNumbers(), 10);
  // Access by name has to follow the same merge rule as the getter of that property.
  EXPECT_EQ(u->propertyValue("gamesWon"), 12);
  EXPECT_EQ(u->propertyValue("highestDrop"), 200);
  EXPECT_EQ(u->propertyValue("tessilons"), 700);
  EXPECT_EQ(u->propertyValue("level"), 5);

  remote.hasGameTypeHard = true;
  EXPECT_TRUE(u->hasActivatedGameType(4));
  // Pro in the remote record alone is enough. It opens type 9 without a purchase and raises the
  // limit of active games from 2 to 3.
  remote.isPro = true;
  EXPECT_TRUE(u->isPro());
  EXPECT_TRUE(u->hasActivatedGameType(9));
  EXPECT_EQ(u->allowedActiveGamesAndChallenges(), 3);
}

// What is needed is that both records exist, not that both carry the flag: a flag on one side
// already makes the merged value true.
TEST_F(UserProxyTest, ProNeedsBothRecordsUnlessTheEditionIsPro) {
  writeStored(oldFlatRecord());
  auto u = user();
  EXPECT_FALSE(u->isPro());  // no records yet
  Constants::system().isPro = true;
  EXPECT_TRUE(u->isPro());
  // Put back before going on, so that the last check depends on the record and not on the edition.
  Constants::system().isPro = false;
  u->createLocalAndRemoteProgress();
  u->setIsPro(true);
  EXPECT_TRUE(u->isPro());
}

TEST_F(UserProxyTest, LevelNotifiesOnlyWhenTheLocalValueChanges) {
  auto u = startUser();
  auto trace = NotificationTrace::listen({"LEVEL_CHANGED"});
  u->localProgress()->level = 3;
  u->remoteProgress()->level = 5;
  // The merged level is 5, but the new value is compared with the local 3. They are equal, so
  // nothing is sent.
  u->setLevel(3);
  EXPECT_TRUE(trace->entries.empty());
  u->setLevel(6);
  ASSERT_EQ(trace->entries.size(), 1u);
  EXPECT_EQ(trace->entries[0].body.asInt(), 6);
  EXPECT_EQ(u->level(), 6);
}

TEST_F(UserProxyTest, TheCurrencyCapCutsGainsAndReportsIt) {
  struct Case {
    const char* name;
    double balance, gain;
    double wantBalance;
    bool wantChanged, wantCapped;
  };
  // The cap is 999999 on the merged balance. From 999499 a gain of 1500 would give 1000999, so
  // only 500 are booked and the cap is reported. Landing exactly on it is no report, and a balance
  // that is already higher is left alone, not cut down.
  const Case cases[] = {
      {"below the cap", 1000, 500, 1500, true, false},
      {"exactly to the cap", 999000, 999, 999999, true, false},
      {"past the cap", 999499, 1500, 999999, true, true},
      {"at the cap", 999999, 1, 999999, false, true},
      {"above the cap already", 1000500, 10, 1000500, false, true},
      {"nothing", 200, 0, 200, false, false},
  };
  for (const auto& c : cases) {
    TessilonFacade::resetForTests();
    // The tracker outlives the reset, so events of the previous case would be counted again.
    tracker->events.clear();
    auto u = startUser();
    // The balance is put straight into the remote record, which bypasses the cap and sends no
    // notification; even a balance above the cap can be set up this way.
    u->remoteProgress()->tessilons = c.balance;
    auto trace = NotificationTrace::listen({"TESSILONS_CHANGED", "SHOW_ERROR_MESSAGE_EFFECT"});
    u->addTessilons(c.gain);
    EXPECT_EQ(u->tessilons(), c.wantBalance) << c.name;
    EXPECT_EQ(trace->count("TESSILONS_CHANGED"), c.wantChanged ? 1 : 0) << c.name;
    if (c.wantChanged) {
      EXPECT_EQ(trace->entries.back().name, "TESSILONS_CHANGED") << c.name;
      EXPECT_EQ(trace->entries.back().body.asDouble(), c.wantBalance) << c.name;
    }
    EXPECT_EQ(trace->count("SHOW_ERROR_MESSAGE_EFFECT"), c.wantCapped ? 1 : 0) << c.name;
    EXPECT_EQ(std::count(tracker->events.begin(), tracker->events.end(), "max_tessilons_reached"),
              c.wantCapped ? 1 : 0)
        << c.name;
    if (c.wantCapped) {
      // The report comes before the balance change: the first entry is the error message, the last
      // one the new balance.
      EXPECT_EQ(trace->entries.front().body.asString(), "Full purse") << c.name;
    }
  }
}

TEST_F(UserProxyTest, SpendingHasNoLowerBoundAndZeroSendsNothing) {
  auto u = startUser();
  auto trace = NotificationTrace::listen({"TESSILONS_CHANGED"});
  u->removeTessilons(0);
  EXPECT_TRUE(trace->entries.empty());
  u->removeTessilons(250);
  EXPECT_EQ(u->tessilons(), -250);
  // The whole amount is booked on the local record, so it goes below zero while the remote one
  // stays untouched.
  EXPECT_EQ(u->localProgress()->tessilons, -250);
  ASSERT_EQ(trace->entries.size(), 1u);
  EXPECT_EQ(trace->entries[0].body.asDouble(), -250);
}

TEST_F(UserProxyTest, StatisticsGrowOnlyWhileAMissionWatchesThem) {
  auto u = startUser();
  // No active mission watches combo2x yet, so the value is refused and the return value says so.
  EXPECT_FALSE(u->addPropertyValue("combo2x", 1));
  EXPECT_EQ(u->combo2x(), 0);
  // Works without any activation, because the mission that watches missionsCompleted is active
  // from the start.
  EXPECT_TRUE(u->addPropertyValue("missionsCompleted", 1));
  EXPECT_EQ(u->missionsCompleted(), 1);

  auto combo = u->getMission(12);
  combo->setActive(true);
  u->setMissionActivity(combo);
  EXPECT_TRUE(u->addPropertyValue("combo2x", 2));
  EXPECT_TRUE(u->addPropertyValue("combo2x", -1));  // undo subtracts under the same rule
  // 2 added and 1 taken back leaves 1.
  EXPECT_EQ(u->combo2x(), 1);
  combo->setActive(false);
  u->setMissionActivity(combo);
  EXPECT_FALSE(u->addPropertyValue("combo2x", 1));
  // Ending the watch stops the counting but keeps what was collected.
  EXPECT_EQ(u->combo2x(), 1);
}

TEST_F(UserProxyTest, MessagesReadAsAnEmptyListUnlessTheStoredValueIsAListOfMessages) {
  // The aliases are registered by hand because messages are encoded here before any user proxy has
  // been fetched.
  UserProxy::registerClassAliases();
  auto good = std::make_shared<MessageVO>("a");
  struct Case {
    const char* name;
    amf3::Value stored;
    std::size_t want;
  };
  auto vector = std::make_shared<amf3::Vector>(amf3::Vector::Kind::Object, MessageVO::ALIAS,
                                               std::vector<amf3::Value>{good, good});
  // The list is taken as a whole or not at all: one good message next to a number reads as 0
  // messages, not 1. Arrays and vectors are both accepted.
  const Case cases[] = {
      {"array of messages", amf3::Array::make({good}), 1},
      {"vector of messages", vector, 2},
      {"a number", 3, 0},
      {"mixed", amf3::Array::make({good, amf3::Value(4)}), 0},
      {"anonymous objects", amf3::Array::make({Object::make()}), 0},
      {"null", nullptr, 0},
  };
  for (const auto& c : cases) {
    TessilonFacade::resetForTests();
    auto stats = Object::make();
    stats->set("messages", c.stored);
    writeStored(stats);
    EXPECT_EQ(user()->messages().size(), c.want) << c.name;
  }
}

TEST_F(UserProxyTest, RemovingAMessageRecountsTheUnreadOnes) {
  auto u = startUser();
  auto read = std::make_shared<MessageVO>("a");
  read->hasBeenRead = true;
  auto unread = std::make_shared<MessageVO>("b");
  auto other = std::make_shared<MessageVO>("c");
  u->messages() = {read, unread, other};
  auto trace = NotificationTrace::listen({"MESSAGES_CHANGED", "MESSAGES_UNREAD_CHANGED"});
  u->removeMessage(std::make_shared<MessageVO>("b"));  // an equal copy is not the message
  EXPECT_TRUE(trace->entries.empty());
  u->removeMessage(unread);
  EXPECT_EQ(trace->names(), (std::vector<std::string>{"MESSAGES_CHANGED", "MESSAGES_UNREAD_CHANGED"}));
  // One of the two unread messages is gone and the third is still unread, so the count is 1.
  EXPECT_EQ(u->numberOfUnreadMessages, 1);
  EXPECT_EQ(u->messages(), (std::vector<MessagePtr>{read, other}));
}

TEST_F(UserProxyTest, TheDeviceIdIsMadeOnceAndReachesTheDiskWithTheNextSave) {
  auto u = startUser();
  // The first call makes the id and later ones return it. Its 36 characters are the usual text
  // form of a UUID.
  const std::string first = u->uuid();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(u->uuid(), first);
  // Until this save the id exists only in memory, and a restart would make a new one.
  ASSERT_TRUE(u->saveLocalStatistics());
  TessilonFacade::resetForTests();
  EXPECT_EQ(user()->uuid(), first);
}

TEST_F(UserProxyTest, StoredDefaultsOfZeroOrEmptyReadAsTheDefault) {
  auto stats = Object::make();
  stats->set("lastMessageTimestamp", 0.0);
  stats->set("lastUpdatedVersion", "");
  stats->set("uuid", "");
  stats->set("isPushEnabled", 1);  // true only when stored as true
  // A value that is no account is replaced by an initial one instead of being handed out.
  stats->set("account", 5);
  writeStored(stats);
  auto u = user();
  EXPECT_EQ(u->lastMessageTimestamp(), static_cast<double>(NOW));
  EXPECT_EQ(u->lastUpdatedVersion(), "1.5.5");
  EXPECT_EQ(u->uuid().size(), 36u);
  EXPECT_FALSE(u->isPushEnabled());
  auto account = u->account();
  EXPECT_TRUE(account->isInitial());
  EXPECT_EQ(u->account(), account);  // stored at once, the same record afterwards
}

// ---- unreadable stores ----

struct Unreadable {
  const char* name;
  std::function<std::vector<std::uint8_t>()> bytes;
};

TEST_F(UserProxyTest, AnUnreadableStoreStartsFreshAndIsKeptAsideBeforeTheFirstWrite) {
  std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7};  // not a cipher length
  // Takes its argument by value, enciphers that copy in place and returns it. EXPECT is used
  // because ASSERT can only stand in functions that return void.
  auto enciphered = [](std::vector<std::uint8_t> plain) {
    EXPECT_TRUE(CryptUtil::encryptBytes(plain));
    return plain;
  };
  // The cases fail at different stages: at the cipher, at decoding, or because the decoded value
  // is not an object. All of them have to end in the same state.
  const Unreadable cases[] = {
      {"not a cipher text", [&] { return garbage; }},
      {"deciphers to garbage",
       [&] {
         return enciphered({0xFF, 0xEE, 0x01});
       }},
      {"holds a number",
       [&] {
         return enciphered({0x04, 0x05});
       }},
      {"holds a text",
       [&] {
         return enciphered({0x06, 0x07, 'a', 'b', 'c'});
       }},
      {"deciphers to nothing", [&] { return enciphered({}); }},
  };
  for (const auto& c : cases) {
    TessilonFacade::resetForTests();
    // A new store per case, because the clock stands still and every case would use the same name
    // for the kept copy.
    store = std::make_shared<platform::runtime::MemoryStore>();
    UserProxy::setDefaultStore(store);
    const auto original = c.bytes();
    ASSERT_TRUE(store->write(Constants::STATISTICS_SO_NAME, original));

    auto u = user();
    EXPECT_TRUE(u->hasUnreadableStore()) << c.name;
    // The proxy works on an empty record, while the flag remembers that the store still holds
    // something unread.
    EXPECT_EQ(u->statistics()->members.size(), 0u) << c.name;
    EXPECT_EQ(storedBytes(), original) << c.name;  // reading changes nothing

    u->createLocalAndRemoteProgress();  // the migration writes a fresh record
    EXPECT_FALSE(u->hasUnreadableStore()) << c.name;
    const std::string aside =
        std::string(Constants::STATISTICS_SO_NAME) + ".unreadable-" + std::to_string(NOW);
    ASSERT_TRUE(store->contents().count(aside)) << c.name;
    // The copy is kept byte for byte, still enciphered, exactly as it was found.
    EXPECT_EQ(store->contents().at(aside), original) << c.name;
    EXPECT_TRUE(readStored()) << c.name;
  }
}

TEST_F(UserProxyTest, AnUnreadableStoreIsNotOverwrittenWhenItCannotBeKeptAside) {
  // Stands for a store that can be written but cannot move an entry to another name.
  class NoRename : public platform::runtime::MemoryStore {
   public:
    bool keepAside(const std::string&, const std::string&) override { return false; }
  };
  auto stubborn = std::make_shared<NoRename>();
  UserProxy::setDefaultStore(stubborn);
  const std::vector<std::uint8_t> garbage = {9, 9, 9};
  ASSERT_TRUE(stubborn->write(Constants::STATISTICS_SO_NAME, garbage));
  auto u = user();
  // The migration wants to write here as well and must be refused in the same way, or the bytes
  // would already be gone before the explicit save.
  u->createLocalAndRemoteProgress();
  EXPECT_FALSE(u->saveLocalStatistics());
  // Keeping the old bytes comes before saving: the save fails instead of replacing them.
  EXPECT_EQ(stubborn->read(Constants::STATISTICS_SO_NAME), garbage);
  EXPECT_TRUE(u->hasUnreadableStore());
}

TEST_F(UserProxyTest, AReadableStoreIsReplacedWithoutACopyAndAFailedWriteIsReported) {
  auto u = startUser();
  ASSERT_TRUE(u->saveLocalStatistics());
  // A single entry means that no copy was put aside, which is done only for stores that could not
  // be read.
  EXPECT_EQ(store->contents().size(), 1u);
  store->setFailWrites(true);
  EXPECT_FALSE(u->saveLocalStatistics());
}

TEST_F(UserProxyTest, StoredValuesOfTheWrongKindReadAsTheirDefaults) {
  UserProxy::registerClassAliases();
  struct Case {
    const char* key;
    amf3::Value value;
  };
  // Each key gets a value of a kind it does not expect, all in one record, so one bad member must
  // not keep the others from being read. local and remote are bad too, so both are built anew from
  // the old flat keys and the defaults.
  const Case cases[] = {
      {"account", std::make_shared<MessageVO>("x")},
      {"local", 12},
      {"remote", Object::make()},
      {"tutorialStatus", "2"},
      {"lastCreatedGame", std::make_shared<AccountVO>()},
      {"lastMessageTimestamp", "yesterday"},
      {"lastUpdatedVersion", 7},
      {"uuid", amf3::Array::make()},
      {"activeLocalMissions", amf3::Array::make({"12", Object::make(), 13.0})},
      {"boughtItems", "everything"},
      {"level", -3.5},
      {"tessilons", std::nan("")},
      {"hasSeenMissionHowTo", "yes"},
  };
  auto stats = Object::make();
  for (const auto& c : cases) stats->set(c.key, c.value);
  writeStored(stats);

  auto u = startUser();
  EXPECT_TRUE(u->account()->isInitial());
  EXPECT_EQ(u->level(), 1);  // the old level is negative, the remote default wins
  // A NaN that got into either record would turn every later sum into NaN, so it has to be dropped
  // during the migration.
  EXPECT_EQ(u->tessilons(), 0);
  EXPECT_NE(u->tutorialStatus(), 2);
  EXPECT_FALSE(u->lastCreatedGame());
  EXPECT_EQ(u->lastMessageTimestamp(), static_cast<double>(NOW));
  EXPECT_EQ(u->lastUpdatedVersion(), "1.5.5");
  EXPECT_EQ(u->uuid().size(), 36u);
  // Of the three entries only the number survives: the text "12" is not converted and the object
  // is skipped, while 13.0 is accepted as 13.
  EXPECT_EQ(u->activeLocalMissions(), std::vector<std::int32_t>{13});
  EXPECT_FALSE(u->hasSeenMissionHowTo());
  EXPECT_TRUE(u->hasActivatedGameType(2));
  // The repaired record must also be one that can be encoded and written.
  EXPECT_TRUE(u->saveLocalStatistics());
}

TEST_F(UserProxyTest, OnDiskAnUnreadableFileStaysBesideTheFreshStore) {
  // Random seed and fixture address together keep runs apart that share the temporary directory.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tessilon_user_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  // An earlier run may have left a folder of this name, and its files would disturb the checks.
  std::filesystem::remove_all(folder);
  auto files = std::make_shared<platform::runtime::FileStore>(folder);
  const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'};
  ASSERT_TRUE(files->write(Constants::STATISTICS_SO_NAME, garbage));
  UserProxy::setDefaultStore(files);

  auto u = startUser();
  // The start includes the first write, so the old file has been moved by now and the flag is
  // down.
  EXPECT_FALSE(u->hasUnreadableStore());
  const auto aside =
      files->pathOf(std::string(Constants::STATISTICS_SO_NAME) + ".unreadable-" + std::to_string(NOW));
  ASSERT_TRUE(std::filesystem::exists(aside));
  // Read without going through the store, and in binary mode, so that no newline translation
  // changes the bytes.
  std::ifstream in(aside, std::ios::binary);
  const std::vector<std::uint8_t> kept((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, garbage);
  auto fresh = files->read(Constants::STATISTICS_SO_NAME);
  ASSERT_TRUE(fresh);
  EXPECT_NE(*fresh, garbage);

  TessilonFacade::resetForTests();  // the fresh record reads back
  EXPECT_FALSE(user()->hasUnreadableStore());
  EXPECT_TRUE(user()->statistics()->has("local"));
  std::filesystem::remove_all(folder);
}

TEST_F(UserProxyTest, ProgressAndRunningMissionsSurviveARestart) {
  {
    auto u = startUser();
    // Two missions are to run at once, and the default is a single slot.
    u->setMissionSlots(2);
    auto combo = u->getMission(12);
    combo->setActive(true);
    u->setMissionActivity(combo);
    auto drop = u->getMission(18);
    drop->setActive(true);
    u->setMissionActivity(drop);
    u->addPropertyValue("combo2x", 3);
    u->addPropertyValue("highestDrop", 90);  // pays level 1
    u->removeTessilons(20);
    // All changes so far are in memory; the save that follows carries them into the next run.
    u->setLevel(2);
    ASSERT_TRUE(u->saveLocalStatistics());
  }
  TessilonFacade::resetForTests();
  auto u = startUser();
  EXPECT_EQ(u->combo2x(), 3);
  EXPECT_EQ(u->highestDrop(), 90);
  // Level 1 of mission 18 paid 50 and 20 were spent, which leaves 30.
  EXPECT_EQ(u->tessilons(), 30);
  EXPECT_EQ(u->level(), 2);
  EXPECT_EQ(u->missionSlots(), 2);
  // Completing that level was itself counted, through the mission that watches missionsCompleted.
  EXPECT_EQ(u->missionsCompleted(), 1);
  EXPECT_TRUE(u->getMission(12)->active());
  EXPECT_TRUE(u->getMission(18)->active());
  EXPECT_EQ(u->getMission(18)->level(), 2);
  EXPECT_EQ(u->numActiveMissions(), 2);
  // Shows that the watch counts are rebuilt with the missions: without them combo2x would be
  // refused although mission 12 looks active.
  EXPECT_TRUE(u->addPropertyValue("combo2x", 1));
}

TEST_F(UserProxyTest, AnotherStoreIsReadWhenItIsSet) {
  auto u = startUser();
  u->setTutorialStatus(2);
  // The status must be saved before the switch, as the record in memory is dropped with the old
  // store.
  ASSERT_TRUE(u->saveLocalStatistics());
  auto other = std::make_shared<platform::runtime::MemoryStore>();
  u->setLocalStore(other);
  // The other store is empty, so nothing of the first record may shine through.
  EXPECT_NE(u->tutorialStatus(), 2);
  EXPECT_FALSE(u->localProgress());
  // Going back loads the first store again and finds what was saved there.
  u->setLocalStore(store);
  EXPECT_EQ(u->tutorialStatus(), 2);
  EXPECT_TRUE(u->localProgress());
}

}  // namespace
}  // namespace tessilon::test
