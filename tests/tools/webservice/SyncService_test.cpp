/*
 * Checks over HTTP how sync requests change the totals stored for an account. Each test logs in,
 * posts progress records through sync() and compares the totals that come back after the merge. An
 * empty record changes nothing, so the tests also use it to read the current totals. They cover
 * merging, reopening the data file, refusing a bad record and requests that arrive together.
 */
#include <thread>
#include <vector>

#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using nlohmann::json;

class SyncServiceTest : public WebServiceFixture {
 protected:
  // An unreadable reply comes back from postJson as null. Indexing a const null json throws, and a
  // non-const one yields null, which equals no expected number, so the test fails either way.
  json sync(const std::string& account, const json& progress) {
    return postJson("/services/sync.php", {{"uuid", "0A1B2C3D-0000-0000-0000-000000000000"},
                                           {"accountID", account},
                                           {"timestamp", _clock.now.load()},
                                           {"progress", progress}});
  }
};

TEST_F(SyncServiceTest, TwoDevicesAddTheirChangesToOneAccount) {
  const std::string account = loginAccount("sam@example.com");
  const json first = sync(account, {{"level", 3},
                                    {"tessilons", -300},
                                    {"gamesWon", 2},
                                    {"hasGameTypeNormal", true},
                                    {"pointsMultiplier", 1.5},
                                    {"gamesPlayed", 0},
                                    {"missionLevels", {{{"id", 4}, {"level", 2}}}}});
  ASSERT_EQ(first["responseCode"], 0);
  EXPECT_EQ(first["progress"]["tessilons"], -300.0);

  const json second =
      sync(account, {{"level", 2},
                     {"tessilons", 800},
                     {"gamesWon", 1},
                     {"hasGameTypeNormal", false},
                     {"pointsMultiplier", 1},
                     {"missionLevels", {{{"id", 4}, {"level", 1}}, {{"id", 7}, {"level", 3}}}}});
  ASSERT_EQ(second["responseCode"], 0);
  const json& progress = second["progress"];
  // Counters add up, while levels, flags and the multiplier keep the higher value: level stays 3
  // against 2, tessilons are -300 + 800 = 500, gamesWon is 2 + 1 = 3, and a later false does not
  // take back a true.
  EXPECT_EQ(progress["level"], 3);
  EXPECT_EQ(progress["tessilons"], 500.0);
  EXPECT_EQ(progress["gamesWon"], 3);
  EXPECT_EQ(progress["hasGameTypeNormal"], true);
  // Neither record sent this key, so the reply also holds keys the client left out; the size below
  // counts them too.
  EXPECT_EQ(progress["hasGameTypeEasy"], true);
  EXPECT_EQ(progress["pointsMultiplier"], 1.5);
  EXPECT_EQ(progress.size(), 31u);
  EXPECT_EQ(second["missionLevels"], json::parse(R"([{"missionid":4,"level":2},{"missionid":7,"level":3}])"));

  // an empty record changes nothing and answers the totals
  const json empty = sync(account, json::object());
  EXPECT_EQ(empty["progress"], progress);
  EXPECT_EQ(empty["missionLevels"], second["missionLevels"]);
}

TEST_F(SyncServiceTest, AccountsKeepTheirOwnTotalsAcrossRestarts) {
  const std::string a = loginAccount("a@example.com");
  const std::string b = loginAccount("b@example.com");
  sync(a, {{"combo2x", 5}});
  sync(b, {{"combo2x", 1}});

  // The new store opens the same _dataFile, so the 5 behind a's total of 6 must have come from
  // disk.
  _server->stop();
  _server.reset();
  _service.reset();
  _store = std::make_unique<WebServiceStore>(_dataFile);
  _service = std::make_unique<WebService>(*_store, _random, _clock, 10);
  _server = std::make_unique<WebServer>(*_service, *_cipher);
  const auto port = _server->start("127.0.0.1", 0);
  ASSERT_TRUE(port);
  _client = std::make_unique<httplib::Client>("127.0.0.1", *port);

  EXPECT_EQ(sync(a, {{"combo2x", 1}})["progress"]["combo2x"], 6);
  EXPECT_EQ(sync(b, json::object())["progress"]["combo2x"], 1);
}

TEST_F(SyncServiceTest, ARefusedRequestChangesNothing) {
  const std::string account = loginAccount("tia@example.com");
  sync(account, {{"gamesWon", 2}});
  // the first key is fine, the second is not: neither is taken
  EXPECT_EQ(sync(account, {{"gamesWon", 5}, {"level", "ten"}})["responseCode"], 3);
  // Had gamesWon been taken before level was refused, this would read 7.
  EXPECT_EQ(sync(account, json::object())["progress"]["gamesWon"], 2);
}

TEST_F(SyncServiceTest, SyncsArrivingTogetherAreAllCounted) {
  const std::string account = loginAccount("many@example.com");
  constexpr int DEVICES = 6;
  constexpr int SYNCS = 5;
  std::vector<std::thread> devices;
  devices.reserve(DEVICES);
  std::vector<int> failures(DEVICES, 0);
  for (int d = 0; d < DEVICES; ++d) {
    // d is copied because the loop goes on changing it; the rest is shared by reference and
    // outlives the threads, which are joined below.
    devices.emplace_back([&, d] {
      httplib::Client client("127.0.0.1", _port);
      const json request = {{"accountID", account}, {"progress", {{"gamesWon", 1}, {"tessilons", 10}}}};
      for (int i = 0; i < SYNCS; ++i) {
        const auto result = client.Post("/services/sync.php", _cipher->encrypt(request.dump()), "text/plain");
        // Each thread writes its own slot, so no lock is needed.
        if (!result || result->status != 200) ++failures[d];
      }
    });
  }
  for (std::thread& device : devices) device.join();
  EXPECT_EQ(failures, std::vector<int>(DEVICES, 0));
  const json totals = sync(account, json::object())["progress"];
  // 6 devices times 5 syncs make 30 wins; an update lost between two requests would leave fewer.
  EXPECT_EQ(totals["gamesWon"], DEVICES * SYNCS);
  EXPECT_EQ(totals["tessilons"], DEVICES * SYNCS * 10.0);
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
