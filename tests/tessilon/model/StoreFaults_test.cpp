/*
 * Puts the statistics and highscore stores into states where they cannot be written or read, then
 * checks two outlets: the log lines caught by the sink and the error notifications caught by the
 * trace. The fixture's stores have a switch for failing writes, while the last two tests put a
 * FileStore on a temporary folder to meet real file system obstacles. A test that damages or swaps
 * a store calls resetForTests afterwards, so that the proxies fetched next load from that store.
 * Saving through a proxy is what then brings out the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/FileStore.h"
#include "platform/runtime/TempFolder.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/support/NotificationTrace.h"
#include "tessilon/support/RewardsFixture.h"
#include "tessilon/util/Log.h"

namespace tessilon::test {
namespace {

using platform::mvc::Body;

/// Damaged and unwritable stores as the player meets them: what the log says
/// (whatever its switch) and what the game screen shows.
class StoreFaultsTest : public RewardsFixture {
 protected:
  // The same text goes into the resource bundle in SetUp and is expected in the notification, so a
  // match shows that the message was looked up by its key.
  static constexpr const char* NOT_SAVED = "Progress not saved";

  void SetUp() override {
    RewardsFixture::SetUp();
    ASSERT_FALSE(ResourceManager::getInstance().parseBundle(
        TessilonLocale::EN_US, std::string("error.progressnotsaved = ") + NOT_SAVED + "\n"));
    Log::resetDefaults();  // switched off: warnings are written all the same
    // The sink captures this and appends to lines, so the log must let go of it before the fixture
    // is destroyed; hence the reset at the start of TearDown.
    Log::setSink([this](const std::string& line) { lines.push_back(line); });
    trace = NotificationTrace::listen({EffectNotifications::SHOW_ERROR_MESSAGE});
  }
  void TearDown() override {
    Log::resetDefaults();
    RewardsFixture::TearDown();
  }

  // Matches a part of a line, so the tests need not know what the logger puts around the text.
  [[nodiscard]] bool logged(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  [[nodiscard]] std::vector<std::string> messagesShown() const {
    std::vector<std::string> out;
    for (const auto& entry : trace->entries) out.push_back(entry.body["message"].asString());
    return out;
  }
  // Attached to failing expectations, to show what was logged instead of the wanted line.
  [[nodiscard]] std::string allLines() const {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
  }

  std::vector<std::string> lines;
  std::shared_ptr<NotificationTrace> trace;
};

TEST_F(StoreFaultsTest, AStoreThatCannotBeWrittenIsToldToThePlayerOnceARun) {
  userStore->setFailWrites(true);
  highscoreStore->setFailWrites(true);
  EXPECT_FALSE(user->saveLocalStatistics());
  EXPECT_FALSE(highscores->saveLocalScore());
  EXPECT_FALSE(user->saveLocalStatistics());
  // Three saves failed on two different stores and one message came out: the limit is shared by
  // both proxies, not kept per store.
  EXPECT_EQ(messagesShown(), std::vector<std::string>{NOT_SAVED});
  EXPECT_TRUE(logged(std::string("\"") + Constants::STATISTICS_SO_NAME + "\" not written")) << allLines();
  EXPECT_TRUE(logged(std::string("\"") + Constants::HIGHSCORE_SO_NAME + "\" not written")) << allLines();

  userStore->setFailWrites(false);
  EXPECT_TRUE(user->saveLocalStatistics());
  // A save that works again sends nothing, so the count is still the one from the failures.
  EXPECT_EQ(trace->entries.size(), 1u);
}

TEST_F(StoreFaultsTest, BeforeTheGameScreenIsThereTheMessageWaitsForStartUp) {
  auto app = TessilonFacade::tessilonProxy();
  app->isInitialized = false;
  userStore->setFailWrites(true);
  EXPECT_FALSE(user->saveLocalStatistics());
  EXPECT_TRUE(trace->entries.empty()) << "nobody would see it yet";
  app->isInitialized = true;
  app->showHeldBackMessages();
  // The second call shows that showing a held-back message also uses it up: two calls, one
  // message.
  app->showHeldBackMessages();
  EXPECT_EQ(messagesShown(), std::vector<std::string>{NOT_SAVED});
}

TEST_F(StoreFaultsTest, NothingIsShownWhileEveryStoreWrites) {
  EXPECT_TRUE(user->saveLocalStatistics());
  EXPECT_TRUE(highscores->saveLocalScore());
  // Without this call a message that was wrongly held back would go unnoticed, since the trace
  // sees only what is sent.
  TessilonFacade::tessilonProxy()->showHeldBackMessages();
  EXPECT_TRUE(trace->entries.empty());
  EXPECT_FALSE(logged("not written"));
}

TEST_F(StoreFaultsTest, DamagedStoresAreLoggedByNameAndKeptAside) {
  const std::vector<std::uint8_t> garbage = {0x0a, 0x0b, 0x01, 0x07};
  ASSERT_TRUE(userStore->write(Constants::STATISTICS_SO_NAME, garbage));
  ASSERT_TRUE(highscoreStore->write(Constants::HIGHSCORE_SO_NAME, garbage));
  // The bytes must be in place before the reset, because fetching the proxies below already loads
  // and judges them.
  TessilonFacade::resetForTests();
  auto fresh = TessilonFacade::userProxy();
  auto table = TessilonFacade::highscoreProxy();
  EXPECT_TRUE(logged(std::string("\"") + Constants::STATISTICS_SO_NAME + "\" does not decipher"))
      << allLines();
  EXPECT_TRUE(logged(std::string("\"") + Constants::HIGHSCORE_SO_NAME + "\" unreadable")) << allLines();

  // the table is set aside at once: a broken store does not wait for the next record
  const std::string tableAside =
      std::string(Constants::HIGHSCORE_SO_NAME) + ".unreadable-" + std::to_string(NOW);
  EXPECT_EQ(highscoreStore->contents().count(tableAside), 1u);
  EXPECT_FALSE(highscoreStore->exists(Constants::HIGHSCORE_SO_NAME));
  EXPECT_TRUE(logged("kept as \"" + tableAside + "\"")) << allLines();

  // The profile is treated differently from the table: its damaged bytes stay put until this call
  // makes the first write.
  fresh->createLocalAndRemoteProgress();
  const std::string profileAside =
      std::string(Constants::STATISTICS_SO_NAME) + ".unreadable-" + std::to_string(NOW);
  EXPECT_EQ(userStore->contents().count(profileAside), 1u);
  EXPECT_TRUE(logged("kept as \"" + profileAside + "\"")) << allLines();
  EXPECT_TRUE(table->saveLocalScore());
}

TEST_F(StoreFaultsTest, OnDiskAFolderInAStoresPlaceIsSetAsideAndSavingGoesOn) {
  platform::runtime::test_support::TempFolder temp;
  const auto folder = temp.path() / "data";
  // The store reports its troubles through this callback; passing them to Log::warn is what brings
  // them to the sink.
  auto files = std::make_shared<platform::runtime::FileStore>(
      folder, [](const std::string& line) { Log::warn("[STORE] ", line); });
  // The inner folder makes the obstacle non-empty, and finding it again under the new name shows
  // that the contents moved along.
  std::filesystem::create_directories(folder / Constants::STATISTICS_SO_NAME / "inside");
  // The default store has to be set before the proxy is created, as the new proxy takes its store
  // from there.
  UserProxy::setDefaultStore(files);
  TessilonFacade::resetForTests();
  auto fresh = TessilonFacade::userProxy();
  EXPECT_TRUE(fresh->hasUnreadableStore());
  EXPECT_TRUE(logged((folder / Constants::STATISTICS_SO_NAME).string() + "\" is a folder")) << allLines();

  fresh->createLocalAndRemoteProgress();
  EXPECT_TRUE(fresh->saveLocalStatistics());
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / Constants::STATISTICS_SO_NAME));
  EXPECT_TRUE(std::filesystem::is_directory(
      folder / (std::string(Constants::STATISTICS_SO_NAME) + ".unreadable-" + std::to_string(NOW)) /
      "inside"));
  EXPECT_TRUE(trace->entries.empty());
}

TEST_F(StoreFaultsTest, OnDiskADataFolderThatCannotBeMadeIsToldToThePlayer) {
  platform::runtime::test_support::TempFolder temp;
  // A plain file cannot have children, so the store's folder below it can never be created.
  const auto blocker = temp.write("data", "a file where the data folder should be");
  auto files = std::make_shared<platform::runtime::FileStore>(
      blocker / "tessilon", [](const std::string& line) { Log::warn("[STORE] ", line); });
  UserProxy::setDefaultStore(files);
  TessilonFacade::resetForTests();
  // A new proxy starts with isInitialized false, which would hold the message back instead of
  // sending it.
  TessilonFacade::tessilonProxy()->isInitialized = true;
  // The reset replaced the facade that the trace from SetUp was listening on, so listening starts
  // anew.
  trace = NotificationTrace::listen({EffectNotifications::SHOW_ERROR_MESSAGE});
  auto fresh = TessilonFacade::userProxy();
  fresh->createLocalAndRemoteProgress();
  EXPECT_FALSE(fresh->saveLocalStatistics());
  // The migration and the explicit save both try to write and fail, yet the player is told once.
  EXPECT_EQ(messagesShown(), std::vector<std::string>{NOT_SAVED});
  EXPECT_TRUE(logged("cannot make the folder \"" + (blocker / "tessilon").string() + "\"")) << allLines();
}

}  // namespace
}  // namespace tessilon::test
