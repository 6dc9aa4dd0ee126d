/*
 * Checks how the data, config and application folders follow from environment variables, and which
 * paths can be read below an application folder. The folder tests pass their variables in through
 * a fake environment instead of changing the process's own. The reading test lays out real files
 * in a temporary folder, which is removed when the test ends.
 */
#include "platform/runtime/Paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/FakeEnvironment.h"
#include "platform/runtime/TempFolder.h"

namespace tessilon::platform::runtime {
namespace {

using Env = std::map<std::string, std::string>;

TEST(PathsTest, UserFoldersFollowXdgThenHome) {
  struct Case {
    Env env;
    std::string data, config;
  };
  // In the last row a relative XDG value and an empty one both count as unset, so the HOME default
  // is used.
  const std::vector<Case> cases{
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/tessilon", "/home/p/.config/tessilon"},
      {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
       "/d/tessilon",
       "/c/tessilon"},
      {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", ""}},
       "/home/p/.local/share/tessilon",
       "/home/p/.config/tessilon"},
  };
  for (const auto& c : cases) {
    const auto env = test_support::fakeEnvironment(c.env);
    EXPECT_EQ(userDataFolder(env), c.data);
    EXPECT_EQ(userConfigFolder(env), c.config);
  }
}

TEST(PathsTest, ApplicationFolderFromVariableOrExecutable) {
  const Env set{{"TESSILON_APP_DIR", "/opt/tessilon"}};
  EXPECT_EQ(applicationFolder(test_support::fakeEnvironment(set)), "/opt/tessilon");
  const Env unset;
  const auto folder = applicationFolder(test_support::fakeEnvironment(unset));
  // With the variable unset, the result must be a folder holding an entry named
  // platform_runtime_tests, so renaming that binary breaks this check.
  EXPECT_TRUE(std::filesystem::exists(folder / "platform_runtime_tests")) << folder;
}

TEST(PathsTest, OnlySafeRelativePathsAreRead) {
  test_support::TempFolder folder;
  folder.write("app/assets/settings.ini", "k = v\n");
  // This file exists beside app, so a nullopt for "../secret.txt" means the path was refused, not
  // that the file was missing.
  folder.write("secret.txt", "outside");
  const auto app = folder.path() / "app";
  struct Case {
    std::string path;
    std::optional<std::string> expect;
  };
  const std::vector<Case> cases{
      {"assets/settings.ini", "k = v\n"},
      {"./assets/settings.ini", "k = v\n"},
      {"assets/missing.ini", std::nullopt},
      {"assets", std::nullopt},  // a folder
      {"../secret.txt", std::nullopt},
      {"assets/../../secret.txt", std::nullopt},
      {(folder.path() / "secret.txt").string(), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readApplicationFile(app, c.path), c.expect) << c.path;
}

}  // namespace
}  // namespace tessilon::platform::runtime
