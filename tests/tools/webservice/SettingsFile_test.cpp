#include "webservice/SettingsFile.h"

#include <gtest/gtest.h>

namespace tessilon::tools::webservice {
namespace {

TEST(SettingsFileTest, ReadsKeysSectionsAndOverrides) {
  SettingsFile settings;
  std::vector<std::string> problems;
  settings.mergeText(
      "# comment\n"
      "; another\n"
      "webservice.host = http://127.0.0.1:8080\n"
      "\n"
      "[cipher]\n"
      "key = Ab3;dE#=\r\n"
      "not a setting\n"
      "[]\n",
      "defaults", &problems);
  EXPECT_EQ(settings.get("webservice.host"), "http://127.0.0.1:8080");
  EXPECT_EQ(settings.get("cipher.key"), "Ab3;dE#=");
  EXPECT_EQ(settings.get("key"), std::nullopt);
  EXPECT_EQ(problems, (std::vector<std::string>{"defaults:7: expected key = value", "defaults:8: bad section line"}));

  settings.mergeText("cipher.key = Other123\n", "user");
  EXPECT_EQ(settings.get("cipher.key"), "Other123");
  EXPECT_EQ(settings.get("webservice.host"), "http://127.0.0.1:8080");
}

TEST(SettingsFileTest, AMissingFileIsReported) {
  SettingsFile settings;
  EXPECT_FALSE(settings.merge("/nonexistent/settings.ini"));
}

}  // namespace
}  // namespace tessilon::tools::webservice
