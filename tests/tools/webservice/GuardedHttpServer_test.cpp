#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tools/webservice/RawConnection.h"
#include "tools/webservice/WebServiceFixture.h"

namespace tessilon::tools::webservice::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The stand-in attacked through its sockets, as a hostile client would.
class GuardedHttpServerTest : public WebServiceFixture {
 protected:
  std::string syncBody(const std::string& account) {
    return _cipher->encrypt(
        json({{"uuid", "u"}, {"accountID", account}, {"timestamp", 1}, {"progress", json::object()}}).dump());
  }

  /// The code of a sync posted on a connection of its own from `source`.
  int syncFrom(const std::string& source, const std::string& account) {
    RawConnection connection(_port, source);
    if (!connection.send(RawConnection::post("/services/sync.php", syncBody(account)))) return -1;
    const std::string reply = connection.readUntilClosed(10s);
    const auto plain = _cipher->decrypt(RawConnection::bodyOf(reply));
    if (RawConnection::statusOf(reply) != 200 || !plain) return -1;
    return json::parse(*plain, nullptr, false).value("responseCode", -1);
  }
};

TEST_F(GuardedHttpServerTest, ARequestTricklingInIsCutOffAtItsDeadlineNotKeptAliveByEachByte) {
  _httpLimits.requestDeadline = 1s;
  restart();
  RawConnection slow(_port);
  ASSERT_TRUE(slow.connected());
  std::string request = "POST /services/sync.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  while (request.size() < 1000) request += "X-Pad: a\r\n";
  bool cutOff = false;
  // a byte every 100 ms would take 100 s to send it all
  for (const char byte : request) {
    if (!slow.send(std::string_view(&byte, 1)) || slow.closedWithin(100ms)) {
      cutOff = true;
      break;
    }
  }
  EXPECT_TRUE(cutOff);
}

TEST_F(GuardedHttpServerTest, AHandfulOfStalledClientsHoldNoOneElseUp) {
  const std::string account = loginAccount("busy@example.com");
  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (int i = 0; i < 14; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(_port));
    ASSERT_TRUE(stalled.back()->send("POST /services/sync.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: "));
  }
  // each sends a byte now and then, as the review's clients did
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (auto& connection : stalled) connection->send("a");
      std::this_thread::sleep_for(500ms);
    }
  });
  _client->set_read_timeout(8, 0);
  EXPECT_EQ(postJson("/services/sync.php",
                     {{"uuid", "u"}, {"accountID", account}, {"timestamp", 1}, {"progress", json::object()}})
                .value("responseCode", -1),
            0);
  EXPECT_EQ(syncFrom("127.0.0.1", account), 0);
  done = true;
  trickle.join();
}

TEST_F(GuardedHttpServerTest, OneAddressKeepsOnlyItsShareOfConnections) {
  _httpLimits.connectionsPerAddress = 4;
  restart();
  const std::string account = loginAccount("share@example.com");
  _client.reset();  // its kept-alive connection would count too
  // one more than the share; the server's workers admit them in any order, so any one
  // of the five may be the one that is shut
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 5; ++i) {
    held.push_back(std::make_unique<RawConnection>(_port, "127.0.0.3"));
    ASSERT_TRUE(held.back()->send("POST /services/sync.php HTTP/1.1\r\n"));
  }
  std::size_t shut = 0;
  for (int round = 0; round < 100 && shut == 0; ++round) {
    for (auto it = held.begin(); it != held.end() && shut == 0; ++it) {
      if ((*it)->closedWithin(10ms)) {
        held.erase(it);
        shut = 1;
      }
    }
  }
  EXPECT_EQ(shut, 1U);
  // the other four stay open: nothing more is shut a while later
  for (const auto& connection : held) EXPECT_FALSE(connection->closedWithin(100ms));
  EXPECT_EQ(syncFrom("127.0.0.4", account), 0);

  held.clear();
  // the address's connections are counted down as they close
  bool servedAgain = false;
  for (int attempt = 0; attempt < 50 && !servedAgain; ++attempt) {
    servedAgain = syncFrom("127.0.0.3", account) == 0;
    if (!servedAgain) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(servedAgain);
}

TEST_F(GuardedHttpServerTest, SlowClientsFromManyAddressesLeaveRoomForOneMore) {
  // long enough that no slow client is cut off by its deadline while the test runs
  _httpLimits.requestDeadline = 60s;
  restart();
  const std::string account = loginAccount("fair@example.com");
  _client.reset();
  // twelve addresses, each at its limit of connections, each stalled in its first request
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int connection = 0; connection < 16; ++connection) {
    for (int address = 2; address < 14; ++address) {
      slow.push_back(std::make_unique<RawConnection>(_port, "127.0.0." + std::to_string(address)));
      slow.back()->send("POST /services/sync.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
  }
  std::this_thread::sleep_for(300ms);
  // a thirteenth address is served, and well before any deadline frees a connection
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(syncFrom("127.0.0.1", account), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
  // as is one of the twelve, which has given up connections to make room
  EXPECT_EQ(syncFrom("127.0.0.2", account), 0);
}

TEST_F(GuardedHttpServerTest, BodiesBeyondTheLimitAreRefusedHoweverTheyAreSent) {
  _httpLimits.maxBodyBytes = 64 << 10;
  restart();
  const std::string account = loginAccount("big@example.com");
  const auto chunked = [](const std::string& body) {
    std::string text;
    for (std::size_t at = 0; at < body.size(); at += 8192) {
      const std::string chunk = body.substr(at, 8192);
      char size[32];
      std::snprintf(size, sizeof(size), "%zx\r\n", chunk.size());
      text += size + chunk + "\r\n";
    }
    return text + "0\r\n\r\n";
  };
  const std::string big(1 << 20, 'A');
  const std::string head = "Host: 127.0.0.1\r\nConnection: close\r\n";
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"a length over the limit",
       "POST /services/sync.php HTTP/1.1\r\n" + head + "Content-Length: " + std::to_string((64 << 10) + 1) +
           "\r\n\r\n" + big.substr(0, (64 << 10) + 1),
       413},
      {"chunks over the limit",
       "POST /services/sync.php HTTP/1.1\r\n" + head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(big),
       413},
      {"a compressed body",
       "POST /services/sync.php HTTP/1.1\r\n" + head +
           "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd",
       415},
      {"another method with chunks",
       "PUT /services/sync.php HTTP/1.1\r\n" + head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(big),
       405},
      {"chunks to another path",
       "POST /services/other.php HTTP/1.1\r\n" + head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(big),
       404},
      {"a request within the limit in chunks",
       "POST /services/sync.php HTTP/1.1\r\n" + head + "Transfer-Encoding: chunked\r\n\r\n" +
           chunked(syncBody(account)),
       200},
  };
  for (const auto& c : cases) {
    RawConnection connection(_port);
    connection.send(c.request);  // the server may close before all is sent
    const std::string reply = connection.readUntilClosed(10s);
    EXPECT_EQ(RawConnection::statusOf(reply), c.status) << c.what;
  }
}

TEST_F(GuardedHttpServerTest, HeadersWithoutEndAreCutOffAtTheBudget) {
  _httpLimits.maxHeaderBytes = 8 << 10;
  _httpLimits.maxBodyBytes = 8 << 10;
  restart();
  RawConnection flood(_port);
  std::string headers = "POST /services/sync.php HTTP/1.1\r\n";
  while (headers.size() < (100 << 10)) headers += "X-Pad: " + std::string(100, 'a') + "\r\n";
  flood.send(headers);
  const std::string reply = flood.readUntilClosed(3s);
  EXPECT_TRUE(flood.closedWithin(0ms));
  EXPECT_NE(RawConnection::statusOf(reply), 200);
}

// The server's end of a connection of this process: a socket on the server's
// port that has a peer.
std::vector<int> serverSideSockets(int port) {
  std::vector<int> sockets;
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return sockets;
  while (const dirent* entry = readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    struct stat info {};
    if (fd <= 2 || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t length = sizeof(local);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.ss_family != AF_INET)
      continue;
    length = sizeof(peer);
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    if (ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port) == port) sockets.push_back(fd);
  }
  closedir(folder);
  return sockets;
}

TEST_F(GuardedHttpServerTest, RepliesGoOutWithoutWaitingForTheClientsAcknowledgement) {
  // a kept-alive connection, as the game's client holds one
  _client->set_keep_alive(true);
  loginAccount("fast@example.com");
  const std::vector<int> sockets = serverSideSockets(_port);
  ASSERT_FALSE(sockets.empty());
  for (const int fd : sockets) {
    int noDelay = 0;
    socklen_t length = sizeof(noDelay);
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_NE(noDelay, 0);
  }
}

TEST_F(GuardedHttpServerTest, ALoginBeingHashedHoldsNoOtherRequestBack) {
  const std::string account = loginAccount("first@example.com");
  _random.holdNextFill();
  json created;
  std::thread login([&] {
    httplib::Client other("127.0.0.1", _port);
    other.set_read_timeout(10, 0);
    const auto result =
        other.Post("/services/login.php",
                   _cipher->encrypt(R"({"email":"second@example.com","password":"pw"})"), "text/plain");
    if (result) created = json::parse(_cipher->decrypt(result->body).value_or(""), nullptr, false);
  });
  // the new account's password is being hashed now
  ASSERT_TRUE(_random.awaitHeld(5s));
  // held there under the lock, the login would keep this sync waiting until it times out
  _client->set_read_timeout(10, 0);
  EXPECT_EQ(postJson("/services/sync.php",
                     {{"uuid", "u"}, {"accountID", account}, {"timestamp", 1}, {"progress", json::object()}})
                .value("responseCode", -1),
            0);
  _random.release();
  login.join();
  EXPECT_EQ(created.value("responseCode", -1), 1);
}

}  // namespace
}  // namespace tessilon::tools::webservice::test
