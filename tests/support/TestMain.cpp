// Main of every test executable: a private home, headless defaults, fresh process-wide
// state for each test, then GoogleTest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "support/ProcessSeams.h"

namespace fs = std::filesystem;

namespace tessilon::test {

namespace {

// What a folder holds: path relative to it -> size and modification time.
using Listing = std::map<std::string, std::string>;

Listing listing(const fs::path& folder) {
  Listing result;
  std::error_code error;
  if (!fs::exists(folder, error)) return result;
  result["."] = "exists";
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code ignored;
    const auto& entry = *it;
    std::string what = entry.is_directory(ignored) ? "folder" : std::to_string(entry.file_size(ignored));
    what += " " + std::to_string(entry.last_write_time(ignored).time_since_epoch().count());
    result[fs::relative(entry.path(), folder, ignored).string()] = what;
  }
  return result;
}

fs::path fromEnvironment(const char* name, const fs::path& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fallback;
}

// The user's own game folders, which no test may write. Watched around each test, so a
// fault names its test and another program writing there at some other moment is not
// taken for one.
class RealFolders {
 public:
  RealFolders() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return;
    _folders.push_back(fromEnvironment("XDG_DATA_HOME", fs::path(home) / ".local" / "share") / "tessilon");
    _folders.push_back(fromEnvironment("XDG_CONFIG_HOME", fs::path(home) / ".config") / "tessilon");
  }

  void remember() {
    _before.clear();
    for (const auto& folder : _folders) _before.push_back(listing(folder));
  }

  // Prints the entries that appeared, changed or went since remember(); false if any did.
  [[nodiscard]] bool unchanged(const std::string& who) const {
    bool same = true;
    for (std::size_t i = 0; i < _folders.size() && i < _before.size(); ++i) {
      const Listing after = listing(_folders[i]);
      if (after == _before[i]) continue;
      same = false;
      for (const auto& [path, what] : after) {
        const auto was = _before[i].find(path);
        if (was == _before[i].end() || was->second != what) {
          std::fprintf(stderr, "%s wrote the user's folder: %s\n", who.c_str(), (_folders[i] / path).c_str());
        }
      }
      for (const auto& [path, what] : _before[i]) {
        if (!after.contains(path)) {
          std::fprintf(stderr, "%s removed from the user's folder: %s\n", who.c_str(),
                       (_folders[i] / path).c_str());
        }
      }
    }
    return same;
  }

 private:
  std::vector<fs::path> _folders;
  std::vector<Listing> _before;
};

RealFolders& realFolders() {
  static RealFolders folders;
  return folders;
}

bool& wroteOutside() {
  static bool wrote = false;
  return wrote;
}

std::vector<std::function<std::shared_ptr<void>()>>& makers() {
  static std::vector<std::function<std::shared_ptr<void>()>> registered;
  return registered;
}

// Each test runs inside scopes of its own: made before its fixture, dropped after it.
class TestScopeListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    drop();
    for (const auto& make : makers()) _scopes.push_back(make());
    realFolders().remember();
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    drop();
    if (!realFolders().unchanged(std::string(test.test_suite_name()) + "." + test.name()))
      wroteOutside() = true;
  }

 private:
  void drop() {
    while (!_scopes.empty()) _scopes.pop_back();
  }

  std::vector<std::shared_ptr<void>> _scopes;
};

// A home of this process's own: HOME and the XDG folders point into it, so no test reads
// or writes the user's stores and settings. Removed when the run ends.
class PrivateHome {
 public:
  PrivateHome() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "tessilon-test-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
      std::perror("tessilon tests: cannot make a private home");
      std::exit(1);
    }
    _root = pattern;
    point("HOME", "home");
    point("XDG_DATA_HOME", "home/.local/share");
    point("XDG_CONFIG_HOME", "home/.config");
    point("XDG_CACHE_HOME", "home/.cache");
    point("XDG_RUNTIME_DIR", "runtime");
  }
  ~PrivateHome() {
    std::error_code ignored;
    fs::remove_all(_root, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  void point(const char* name, const char* sub) {
    const fs::path folder = _root / sub;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    chmod(folder.c_str(), 0700);
    setenv(name, folder.c_str(), 1);
  }

  fs::path _root;
};

}  // namespace

bool addTestScope(std::function<std::shared_ptr<void>()> make) {
  makers().push_back(std::move(make));
  return true;
}

}  // namespace tessilon::test

int main(int argc, char** argv) {
  using namespace tessilon::test;
  // Before the home moves: the folders are found from the user's own HOME and XDG paths.
  RealFolders& real = realFolders();
  int result = 0;
  {
    const PrivateHome home;
    // Set here rather than through CTest, so a test binary started by hand behaves the same.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TESSILON_APP_DIR", TESSILON_TEST_APP_DIR, 0);
    // Mesa's software renderer draws in the calling thread: CTest runs many test processes
    // at once, and the leak check at exit must stop every thread, which now and then
    // crashes it while the renderer's threads wind down.
    setenv("LP_NUM_THREADS", "0", 0);
    // Mesa's shader cache writes from a thread of its own, another one for that check to stop.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestScopeListener);
    result = RUN_ALL_TESTS();
    // The process's own leftovers go with the home.
    real.remember();
    if (!real.unchanged("the end of the run")) wroteOutside() = true;
  }
  if (wroteOutside()) {
    std::fprintf(stderr,
                 "FAILED: a test wrote outside its private home (or another program wrote the user's "
                 "folder while it ran: then run it again)\n");
    result = 1;
  }
  return result;
}
