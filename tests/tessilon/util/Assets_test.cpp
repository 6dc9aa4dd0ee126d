/*
 * Checks how asset URLs are built and runs the complete asset load against the build's own files.
 * The loading tests share a fixture that hands Assets::loadAssets a hand-stepped event loop, a
 * null texture factory and a reader that can swap or drop single files. A test sets the prefix or
 * the replacements first, then calls load(), then looks at the recorded URLs, ratios, failures and
 * completions. Results also land in process-wide state (Assets, ResourceManager, Constants), which
 * the fixture clears or restores around each test.
 */
#include "tessilon/util/Assets.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/assets/NullTextureFactory.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/TessilonLocale.h"

namespace tessilon {
namespace {

using platform::assets::AssetManager;

// A "{0}" in the path turns into "?" plus the prefix, or into nothing when the prefix is empty. A
// path without it stays as it is even with a prefix, as the whirl.pex row shows. The prefix is not
// escaped: "a b" keeps its space.
TEST(AssetUrlTest, TheSuffixRuleFillsOnlyThePlaceholder) {
  struct Case {
    const char* path;
    const char* prefix;
    const char* url;
  };
  const Case cases[] = {
      {"assets/images/tessilon.png{0}", "", "base/assets/images/tessilon.png"},
      {"assets/images/tessilon.png{0}", "v2", "base/assets/images/tessilon.png?v2"},
      {"assets/images/tessilon_big.xml{0}", "a b", "base/assets/images/tessilon_big.xml?a b"},
      {"assets/effects/whirl.pex", "v2", "base/assets/effects/whirl.pex"},
      {"assets/bundles/TessilonBundle_enUS.txt", "", "base/assets/bundles/TessilonBundle_enUS.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Assets::assetUrl("base/", c.path, c.prefix), c.url) << c.path << " / " << c.prefix;
}

// Loads the packaged assets of the build's application folder, with files replaced or
// removed by the test, and records what was asked for and what was heard.
class AssetsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useBuildApplicationFolder();
    Assets::resetForTests();
    ResourceManager::getInstance().clear();
    // Kept because tests overwrite this global setting; TearDown puts it back.
    savedPrefix = Constants::system().assetsPrefix;
  }
  void TearDown() override {
    Constants::system().assetsPrefix = savedPrefix;
    Assets::resetForTests();
    ResourceManager::getInstance().clear();
  }
  // Runs a whole load within the call. Failures are recorded rather than asserted here, so tests
  // that expect one can use it too.
  void load() {
    Assets::Environment environment{
        &loop, &factory, [this](const std::string& url) -> std::optional<std::string> {
          // Recorded before the lookup and with its query, so files made missing are listed too
          // and the suffix can be checked.
          requested.push_back(url);
          const std::string path = AssetManager::withoutQuery(url);
          // Two kinds of absence meet here: no entry means the real file is read, while an entry
          // holding nullopt is returned as it is and makes the file missing. Keys carry no query,
          // so "assets/images/tessilon.png" also matches a request ending in "?r7".
          if (auto replaced = replacements.find(path); replaced != replacements.end()) {
            return replaced->second;
          }
          return AssetManager::readFile(url);
        }};
    Assets::loadAssets(
        "",
        [this] {
          ++completions;
          // Sampled inside the callback, since a check after load() could not tell whether the
          // bundle was parsed before or after completion.
          englishAtCompletion =
              ResourceManager::getInstance().hasKey("bonusbox.powerbar.title", TessilonLocale::EN_US);
        },
        [this](double ratio) { ratios.push_back(ratio); },
        [this](const std::string& message) { failures.push_back(message); }, environment);
    // The count is fixed, so a load that never ends cannot hang the test. Stepping goes on after
    // completion, which lets a second completion or a late failure show up in the records.
    for (int step = 0; step < 100; ++step) loop.step();
  }

  platform::assets::NullTextureFactory factory;
  // Must stay above loop: members are initialised in declaration order, and loop is built from
  // clock.
  platform::runtime::ManualClock clock;
  platform::runtime::EventLoop loop{clock};
  std::map<std::string, std::optional<std::string>> replacements;  ///< by path; nullopt: missing
  std::vector<std::string> requested;
  std::vector<double> ratios;
  std::vector<std::string> failures;
  int completions = 0;
  bool englishAtCompletion = false;
  std::string savedPrefix;
};

TEST_F(AssetsLoadTest, LoadsTheTileShapeThenTheTwelveAssetsAndCompletesOnceAfterTheBundles) {
  Constants::system().assetsPrefix = "r7";
  load();
  ASSERT_TRUE(failures.empty()) << failures[0];
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(englishAtCompletion) << "the bundles are parsed before completion";
  EXPECT_TRUE(ResourceManager::getInstance().hasKey("bonusbox.powerbar.title", TessilonLocale::DE_DE));

  // One tile shape plus twelve queued assets. The check must be fatal, because the iterators below
  // reach up to begin() + 13; further requests are allowed.
  ASSERT_GE(requested.size(), 13u);
  EXPECT_EQ(requested[0], "assets/images/bitmaps/coin.png") << "the tile shape comes first, without suffix";
  const std::vector<std::string> queued(requested.begin() + 1, requested.begin() + 13);
  std::vector<std::string> expected;
  expected.reserve(Assets::ASSET_URIS.size());
  for (const auto& uri : Assets::ASSET_URIS) expected.push_back(Assets::assetUrl("", uri.path, "r7"));
  EXPECT_EQ(queued, expected);
  // Spelled out because the expected list comes from the same table and the same assetUrl, so a
  // mistake in either would cancel out above.
  EXPECT_EQ(queued[0], "assets/images/tessilon.png?r7");
  EXPECT_EQ(queued[4], "assets/effects/explosion.pex");

  ASSERT_FALSE(ratios.empty());
  EXPECT_EQ(ratios.back(), 1.0);
  // Equal neighbours pass as sorted, so the count below is what rules out reporting 1.0 twice.
  EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 1);

  ASSERT_TRUE(Assets::coinBackground);
  EXPECT_EQ(Assets::coinBackground->width, 91);
  ASSERT_TRUE(Assets::assets);
  EXPECT_TRUE(Assets::assets->getTexture("coins/numbers/7"));
  EXPECT_TRUE(Assets::assets->getXml("fire_pex"));
  EXPECT_TRUE(platform::display::TextField::getBitmapFont("arch_green"));
}

TEST_F(AssetsLoadTest, WithoutAPrefixNoUrlCarriesASuffix) {
  Constants::system().assetsPrefix = "";
  load();
  ASSERT_TRUE(failures.empty()) << failures[0];
  for (const auto& url : requested) EXPECT_EQ(url.find('?'), std::string::npos) << url;
}

// One broken file per row. The what field becomes the test's name suffix, so it must be unique and
// made of letters, digits and underscores.
struct MissingCase {
  const char* what;
  const char* path;                    ///< the file replaced
  std::optional<std::string> content;  ///< nullopt: the file is missing
  const char* named;                   ///< the name the message must carry
  bool readToTheEnd = false;           ///< every file reads; what they hold is checked at the end
};

class AssetsFailureTest : public AssetsLoadTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AssetsFailureTest, ABrokenAssetEndsTheLoadWithItsNameAndNoCompletion) {
  replacements[GetParam().path] = GetParam().content;
  load();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(GetParam().named), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find(GetParam().path), std::string::npos) << "names the file: " << failures[0];
  EXPECT_EQ(completions, 0);
  // Tells the two moments of failure apart. A missing whirl.pex stops the load before it reaches
  // 1.0, whereas a fire.pex holding "garbage" is read like the rest, so 1.0 is reported once
  // before the contents are rejected.
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), GetParam().readToTheEnd ? 1 : 0);
}

// Two rows break the same atlas differently: XML that breaks off fails during the load, while text
// that is no XML at all gets through to the final check.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsFailureTest,
    ::testing::Values(
        MissingCase{"missing_tile_shape", "assets/images/bitmaps/coin.png", std::nullopt, "coinBackground"},
        MissingCase{"unreadable_tile_shape", "assets/images/bitmaps/coin.png", "GIF89a", "coinBackground"},
        MissingCase{"missing_atlas_picture", "assets/images/tessilon_big.png", std::nullopt, "tessilon_big"},
        MissingCase{"broken_atlas", "assets/images/tessilon.xml", "<TextureAtlas imagePath=\"tessilon.png\">",
                    "textures_xml"},
        MissingCase{"missing_effect", "assets/effects/whirl.pex", std::nullopt, "whirl_pex"},
        MissingCase{"missing_font", "assets/fonts/arch_green.fnt", std::nullopt, "arch_green"},
        MissingCase{"missing_font_page", "assets/fonts/arch_white.png", std::nullopt, "arch_white"},
        MissingCase{"missing_bundle", "assets/bundles/TessilonBundle_deDE.txt", std::nullopt, "locale_deDE"},
        // Files that read but are not what they must be: the manager would keep them as text.
        MissingCase{"garbage_atlas", "assets/images/tessilon.xml", "garbage\x01\x02", "textures_xml", true},
        MissingCase{"atlas_of_another_kind", "assets/images/tessilon_big.xml", "<nothing/>",
                    "textures_big_xml", true},
        MissingCase{"garbage_effect", "assets/effects/fire.pex", "garbage", "fire_pex", true},
        MissingCase{"garbage_font", "assets/fonts/arch_green.fnt", "garbage", "arch_green", true},
        MissingCase{"picture_of_no_kind", "assets/images/tessilon.png", "garbage", "tessilon"},
        MissingCase{"bad_bundle", "assets/bundles/TessilonBundle_enUS.txt", "a = 1\na = 2\n", "locale_enUS",
                    true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AssetsLoadTest, TheEnglishBundleIsParsedBeforeTheGermanAndABadOneStopsThere) {
  // Bad because the key "a" appears twice.
  replacements["assets/bundles/TessilonBundle_enUS.txt"] = "a = 1\na = 2\n";
  load();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("locale_enUS"), std::string::npos) << failures[0];
  // Keys read before the error stay in place, so finding "a" proves that the English bundle was
  // reached.
  EXPECT_TRUE(ResourceManager::getInstance().hasKey("a", TessilonLocale::EN_US));
  EXPECT_FALSE(ResourceManager::getInstance().hasKey("bonusbox.powerbar.title", TessilonLocale::DE_DE))
      << "German comes second";
  EXPECT_EQ(completions, 0);
}

TEST_F(AssetsLoadTest, ABundleWithAByteOrderMarkKeepsItsFirstKey) {
  // The mark's three bytes must not become part of the key "greeting". The literal works because
  // "g" is no hex digit and ends the \xBF escape; a key starting with a to f would be drawn into
  // it.
  replacements["assets/bundles/TessilonBundle_deDE.txt"] = "\xEF\xBB\xBFgreeting = Hallo\n";
  load();
  ASSERT_TRUE(failures.empty()) << failures[0];
  EXPECT_TRUE(ResourceManager::getInstance().hasKey("greeting", TessilonLocale::DE_DE));
}

// loadAssets may only schedule work: the loop is never stepped here, so neither result may exist
// when the call returns.
TEST_F(AssetsLoadTest, NothingHappensBeforeTheLoopRuns) {
  Assets::Environment environment{&loop, &factory, {}};
  Assets::loadAssets(
      "", [] {}, {}, {}, environment);
  // Both are static, so this relies on the reset in SetUp to clear what an earlier load left.
  EXPECT_FALSE(Assets::coinBackground);
  EXPECT_FALSE(Assets::assets);
}

}  // namespace
}  // namespace tessilon
