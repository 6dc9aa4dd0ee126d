/*
 * Checks how URLs reach the desktop: which ones are opened, that a URL travels as one xdg-open
 * argument, how mailto URLs are encoded, and when a handler is taken to be present. The fixture
 * puts a recording launcher in place of the real one, so the openUrl tests start no program and
 * can inspect the argument list. The spawn test and the xdg-mime test do start real processes, the
 * second with PATH pointed at a temporary folder. The launcher and the handler query are set
 * through free functions and outlast a test, so they are reset after use.
 */
#include "platform/runtime/Browser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace tessilon::platform::runtime {
namespace {

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUrlLauncher([this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return launcherResult;
    });
  }
  // The launcher captures the fixture, which is destroyed after each test. Without this reset a
  // later openUrl would call into a dead object.
  void TearDown() override { setUrlLauncher({}); }

  std::vector<std::vector<std::string>> launches;
  // What the recording launcher answers; for a URL that is accepted, openUrl passes this on as its
  // own result.
  bool launcherResult = true;
};

TEST_F(BrowserTest, OpensOnlyWebAndMailUrls) {
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases{
      {"https://example.test/help", true},
      {"http://example.test", true},
      {"HTTPS://EXAMPLE.TEST/", true},
      {"mailto:support@example.test?subject=Hi", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.test", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://", false},
      {"mailto:", false},
      {"", false},
      {"https://example.test/\nfile:///etc/passwd", false},
      {"https://example.test/\x7f", false},
  };
  for (const auto& c : cases) {
    // The list belongs to the fixture and would otherwise grow from case to case, so the check for
    // exactly one launch would fail at the second URL that opens.
    launches.clear();
    EXPECT_EQ(openUrl(c.url), c.opens) << c.url;
    if (c.opens) {
      ASSERT_EQ(launches.size(), 1u) << c.url;
      EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launches.empty()) << "nothing is started for " << c.url;
    }
  }
}

TEST_F(BrowserTest, ShellCharactersStayInsideTheOneArgument) {
  // The URL is neither escaped nor split: spaces, quotes, "$(...)" and ";" have to arrive
  // unchanged in the second argument, where no shell interprets them.
  const std::string url = "https://example.test/a b?q=$(touch /tmp/x);rm -rf ~&x=`id`|cat 'q\"";
  EXPECT_TRUE(openUrl(url));
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(BrowserTest, LauncherFailureIsReported) {
  launcherResult = false;
  EXPECT_FALSE(openUrl("https://example.test"));
}

TEST(MailtoUrlTest, EncodesSubjectAndBody) {
  struct Case {
    std::string address, subject, body, expect;
  };
  // "?" introduces the first field and "&" the second, so inside a value both are escaped: the
  // body "x=1&y" becomes "x%3D1%26y". A line feed turns into CR LF, "%0D%0A". In the address "@"
  // and "+" stay as they are but "?" and "=" do not, which keeps "?cc=" part of the address
  // instead of a new header field.
  const std::vector<Case> cases{
      {"a@example.test", "", "", "mailto:a@example.test"},
      {"a+b@example.test", "Hi & bye?", "", "mailto:a+b@example.test?subject=Hi%20%26%20bye%3F"},
      {"a@example.test", "", "line1\nline2", "mailto:a@example.test?body=line1%0D%0Aline2"},
      {"a@example.test", "S", "x=1&y", "mailto:a@example.test?subject=S&body=x%3D1%26y"},
      {"a@example.test?cc=evil@x.test", "", "", "mailto:a@example.test%3Fcc%3Devil@x.test"},
      {"a@example.test", "\xc3\xbc", "", "mailto:a@example.test?subject=%C3%BC"},
  };
  for (const auto& c : cases) EXPECT_EQ(mailtoUrl(c.address, c.subject, c.body), c.expect);
}

TEST(SpawnDetachedTest, ReportsWhetherTheProgramStarted) {
  // The result tells whether the program could be started, so a missing program has to be noticed
  // even though the child runs detached.
  EXPECT_TRUE(spawnDetached({"true"}));
  EXPECT_FALSE(spawnDetached({"tessilon-no-such-program-here"}));
  EXPECT_FALSE(spawnDetached({}));
}

// The desktop is asked through xdg-mime; a stand-in of it on PATH gives its answers.
TEST(UrlHandlerTest, AMailProgramIsKnownUnlessTheDesktopClearlyNamesNone) {
  struct Case {
    const char* name;
    const char* script;  ///< the stand-in xdg-mime; nullptr: there is none
    bool expected;
  };
  // The first script prints a name only if its arguments are exactly the expected query and exits
  // with 3 otherwise, so a wrong query fails the case. Silence from xdg-mime means no handler,
  // whether the status is 0 or 4; only when it cannot be run at all is the answer unknown and
  // taken as true.
  const Case cases[] = {
      {"a handler named",
       "#!/bin/sh\n[ \"$*\" = \"query default x-scheme-handler/mailto\" ] || exit 3\necho "
       "thunderbird.desktop\n",
       true},
      {"none named", "#!/bin/sh\nexit 0\n", false},
      {"none named, with a failure status", "#!/bin/sh\nexit 4\n", false},
      {"no xdg-mime at all", nullptr, true},
  };
  const char* oldPath = std::getenv("PATH");
  // Copied before the loop, because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder bin;
    if (c.script) {
      const auto file = bin.write("xdg-mime", c.script);
      // A newly written file has no execute permission, and without it the script could not be
      // run.
      std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    // the stand-in first; /bin for its shell, and no other xdg-mime
    ::setenv("PATH", (bin.path().string() + ":/bin").c_str(), 1);
    EXPECT_EQ(hasUrlHandler("mailto"), c.expected);
    ::setenv("PATH", savedPath.c_str(), 1);
  }
}

TEST(UrlHandlerTest, ATestQueryReplacesTheDesktop) {
  std::vector<std::string> asked;
  setUrlHandlerQuery([&](const std::string& scheme) -> std::optional<std::string> {
    asked.push_back(scheme);
    return "";
  });
  EXPECT_FALSE(hasUrlHandler("mailto"));
  EXPECT_EQ(asked, std::vector<std::string>{"mailto"});
  setUrlHandlerQuery({});
}

}  // namespace
}  // namespace tessilon::platform::runtime
