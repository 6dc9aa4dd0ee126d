#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "webservice/DesCipher.h"
#include "webservice/IdentityToken.h"

// The stand-in program as a player starts it, under the most careless umask.
namespace tessilon::tools::webservice {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* KEY = "Ts7kQ2pX";

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

class WebServiceProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "webservice-program-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::ofstream(folder / "settings.ini") << "[cipher]\nkey = " << KEY << "\n";
  }
  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  /// Starts the program under umask 000; the port it serves on, 0 when none came.
  int start() {
    int out[2];
    if (::pipe(out) != 0) return 0;
    pid = ::fork();
    if (pid == 0) {
      ::umask(0);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      const std::string data = (folder / "ws.db").string();
      const std::string settings = (folder / "settings.ini").string();
      const std::string key = (folder / "identity.key").string();
      ::execl(TESSILON_WEBSERVICE_PROGRAM, TESSILON_WEBSERVICE_PROGRAM, "--port", "0", "--data", data.c_str(),
              "--settings", settings.c_str(), "--identity-key", key.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    pollfd ready{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, 10000) > 0) {
      char buffer[64];
      const ssize_t count = ::read(out[0], buffer, sizeof buffer);
      if (count <= 0) break;
      line.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(out[0]);
    return std::atoi(line.c_str());
  }

  json post(int port, const std::string& path, const json& request) {
    httplib::Client client("127.0.0.1", port);
    const auto cipher = DesCipher::fromKeyText(KEY);
    const auto result = client.Post(path, cipher->encrypt(request.dump()), "text/plain");
    const auto plain = result ? cipher->decrypt(result->body) : std::nullopt;
    return plain ? json::parse(*plain, nullptr, false) : json();
  }

  fs::path folder;
  pid_t pid = -1;
};

TEST_F(WebServiceProgramTest, ItKeepsItsFilesToItsOwnerAndStopsOnRequest) {
  const int port = start();
  ASSERT_GT(port, 0);
  const json login = post(port, "/services/login.php", {{"email", "kim@example.com"}, {"password", "pw"}});
  ASSERT_EQ(login.value("responseCode", -1), 1);
  EXPECT_EQ(
      post(port, "/services/reset_password.php", {{"email", "kim@example.com"}}).value("responseCode", -1),
      0);

  // the identity key it made is the one it checks proofs with
  std::ifstream keyFile(folder / "identity.key");
  std::string secret;
  std::getline(keyFile, secret);
  EXPECT_EQ(secret.size(), 64u);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  json registration = {
      {"action", "register"}, {"account", login["accountID"]}, {"device", "d1"}, {"player", "p-kim"}};
  registration["playerToken"] = IdentityToken::sign("not-the-key-it-made", {"p-kim", "Kim", now + 60000});
  EXPECT_EQ(post(port, "/services/register_device.php", registration).value("responseCode", -1), 7);
  registration["playerToken"] = IdentityToken::sign(secret, {"p-kim", "Kim", now + 60000});
  EXPECT_EQ(post(port, "/services/register_device.php", registration).value("responseCode", -1), 0);

  EXPECT_EQ(modeOf(folder / "ws.db"), 0600u);
  EXPECT_EQ(modeOf(folder / "identity.key"), 0600u);
  EXPECT_EQ(modeOf(folder / "outbox"), 0700u);
  std::size_t mails = 0;
  for (const auto& entry : fs::directory_iterator(folder / "outbox")) {
    ++mails;
    EXPECT_EQ(modeOf(entry.path()), 0600u);
  }
  EXPECT_EQ(mails, 1u) << "the reset mail is beside the data file";

  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace tessilon::tools::webservice
