/*
 * Loads small asset files from a temporary folder through the asset manager and checks what it
 * hands out, reports and forgets. Assets are queued under a name and then loaded either one file
 * per step of an event loop, with callbacks for progress, completion and failure, or in one go by
 * loadQueueNow(), which returns an error or nothing. Atlases and fonts are bound to their pictures
 * after the queued files are read, so queue order does not matter and some failures only show at
 * that point. Loaded fonts also enter a registry in TextField that outlives the manager's
 * contents, which is why purging is part of the cleanup.
 */
#include "platform/assets/AssetManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/assets/NullTextureFactory.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"

namespace tessilon::platform::assets {
namespace {

namespace fs = std::filesystem;

// The two regions split the 8 by 2 picture into a left and a right half. The imagePath is matched
// with the texture queued as "sheet", so the picture must be in the manager by the time the atlas
// is bound.
constexpr const char* ATLAS_XML = R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="icons/star" x="0" y="0" width="4" height="2"/>
  <SubTexture name="icons/dot" x="4" y="0" width="4" height="2"/>
</TextureAtlas>)";

// Describes a single glyph, character 65, which is the letter A. The page file is looked for
// beside the font file, hence in the fonts folder.
constexpr const char* FONT_FNT = R"(info face="tiny" size=8 bold=0 italic=0
common lineHeight=10 base=8 scaleW=8 scaleH=2 pages=1 packed=0
page id=0 file="tiny.png"
chars count=1
char id=65 x=0 y=0 width=4 height=2 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
)";

constexpr const char* EFFECT_XML =
    R"(<particleEmitterConfig><maxParticles value="5"/></particleEmitterConfig>)";

// A folder of small asset files, one per kind the manager tells apart.
class AssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/': flattened, so the folder removed at the end
    // is the whole folder made here, not a sub-folder of it.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("assets_test_" + std::to_string(getpid()) + "_" + name);
    // A crashed run may have left a folder of the same name, whose files would otherwise mix with
    // the new ones.
    fs::remove_all(folder);
    fs::create_directories(folder / "fonts");
    picture("sheet.png", 8, 2);
    // The 3 by 5 size differs from the 8 by 2 of the other pictures, so a test can tell by the
    // size which one it got.
    picture("single.png", 3, 5);
    picture("fonts/tiny.png", 8, 2);
    write("sheet.xml", ATLAS_XML);
    write("fonts/tiny.fnt", FONT_FNT);
    write("effect.pex", EFFECT_XML);
    write("bundle.txt", "a = b\n");
  }
  void TearDown() override {
    // Takes the fonts out of the TextField registry, so that the next test does not find them
    // there.
    manager.purge();
    fs::remove_all(folder);
  }
  // Writes an opaque white picture: four bytes per pixel, all 255, so 8 by 2 makes 64 bytes. A
  // failed ASSERT leaves only this helper, not the test that called it.
  void picture(const std::string& name, int w, int h) {
    render::PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)};
    std::string error;
    ASSERT_TRUE(image.savePng((folder / name).string(), &error)) << error;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything reads it. An existing file is replaced, which tests use to change what SetUp wrote.
  void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  std::string url(const std::string& name) const { return (folder / name).string(); }

  // Runs the loop until the load is over; the number of steps it took.
  int run() {
    int steps = 0;
    // The limit turns a load that never ends into a wrong result instead of a hanging test.
    while (manager.isLoading() && steps < 100) {
      loop.step();
      ++steps;
    }
    return steps;
  }
  // Queues nothing itself: it loads what the test has enqueued and keeps what the callbacks report
  // for later checks.
  void load() {
    manager.loadQueue(
        loop, [this](double ratio) { ratios.push_back(ratio); }, [this] { ++completions; },
        [this](const AssetError& error) { failures.push_back(error); });
    run();
  }

  fs::path folder;
  // The factory stands before the manager and the clock before the loop because members are built
  // in this order and each is handed to the one that follows.
  NullTextureFactory factory;
  AssetManager manager{factory};
  runtime::ManualClock clock;
  runtime::EventLoop loop{clock};
  std::vector<double> ratios;
  int completions = 0;
  std::vector<AssetError> failures;
};

TEST_F(AssetManagerTest, LoadsEveryKindOneFilePerStepAndReportsProgressUpToOneThenCompletes) {
  manager.enqueue("sheet_xml", url("sheet.xml"));  // before its picture: bound at the end
  manager.enqueue("sheet", url("sheet.png"));
  // The query is not part of the file name and has to be dropped before the file is opened.
  manager.enqueue("single", url("single.png?v=7"));
  manager.enqueue("tiny", url("fonts/tiny.fnt"));
  manager.enqueue("effect_pex", url("effect.pex"));
  manager.enqueue("bundle", url("bundle.txt"));
  // Written out here instead of calling load(), which would run to the end and leave no chance to
  // look after the first step.
  manager.loadQueue(
      loop, [this](double ratio) { ratios.push_back(ratio); }, [this] { ++completions; },
      [this](const AssetError& error) { failures.push_back(error); });
  loop.step();
  EXPECT_EQ(ratios, (std::vector<double>{1.0 / 6})) << "one file per step, so the splash can redraw between";
  // Six files are queued and one was read above, which leaves five steps.
  EXPECT_EQ(run(), 5);

  ASSERT_TRUE(failures.empty()) << failures[0].message();
  // The doubles are compared exactly, so the expected values are written as the same divisions.
  // The 1.0 comes only once.
  EXPECT_EQ(ratios, (std::vector<double>{1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager.numQueuedAssets(), 0u);

  ASSERT_TRUE(manager.getTexture("single"));
  EXPECT_EQ(manager.getTexture("single")->width(), 3);
  ASSERT_TRUE(manager.getTexture("icons/dot")) << "atlas regions answer by their names";
  EXPECT_EQ(manager.getTexture("icons/dot")->region().x, 4);
  EXPECT_TRUE(manager.getTextureAtlas("sheet_xml"));
  EXPECT_FALSE(manager.getTexture("icons/none"));

  auto font = manager.getBitmapFont("tiny");
  ASSERT_TRUE(font);
  EXPECT_EQ(display::TextField::getBitmapFont("tiny"), font);
  ASSERT_TRUE(font->glyph(U'A'));
  EXPECT_TRUE(font->glyph(U'A')->texture) << "the page came from the picture beside the font";

  EXPECT_EQ(manager.getXml("effect_pex"), EFFECT_XML);
  EXPECT_EQ(manager.getText("bundle"), "a = b\n");
  EXPECT_FALSE(manager.getText("effect_pex")) << "each asset is kept as one kind";
}

TEST_F(AssetManagerTest, AStandAloneTextureAnswersBeforeAnAtlasRegionOfTheSameName) {
  manager.enqueue("sheet", url("sheet.png"));
  manager.enqueue("sheet_xml", url("sheet.xml"));
  // An empty result means success here, hence ASSERT_FALSE.
  ASSERT_FALSE(manager.loadQueueNow());
  auto own = display::Texture::empty(9, 9);
  // The atlas already offers a region of this name. The 9 by 9 texture must win without the region
  // being removed first.
  manager.addTexture("icons/star", own);
  EXPECT_EQ(manager.getTexture("icons/star"), own);
}

TEST_F(AssetManagerTest, AFontPageAlreadyLoadedAsATextureIsUsedInsteadOfTheFile) {
  // With the file gone, the font can only load if its page is taken from the queued texture.
  fs::remove(folder / "fonts/tiny.png");
  std::string fnt = FONT_FNT;
  // The 8 is the length of "tiny.png"; the new name is one character longer and the text grows to
  // fit.
  fnt.replace(fnt.find("tiny.png"), 8, "sheet.png");
  write("fonts/tiny.fnt", fnt);
  manager.enqueue("tiny", url("fonts/tiny.fnt"));
  manager.enqueue("sheet", url("sheet.png"));
  const auto error = manager.loadQueueNow();
  ASSERT_FALSE(error) << error->message();
  // Textures over the same picture may be different objects, so the sources behind them are
  // compared.
  EXPECT_EQ(manager.getBitmapFont("tiny")->glyph(U'A')->texture->source(),
            manager.getTexture("sheet")->source());
}

TEST_F(AssetManagerTest, TwoFontsOnOnePageShareItsTexture) {
  std::string tinted = FONT_FNT;
  // Adds the tint to the end of the font's common line, as hexadecimal digits without a prefix.
  tinted.replace(tinted.find("packed=0"), 8, "packed=0 tint=62a21d");
  write("fonts/tinted.fnt", tinted);
  manager.enqueue("tiny", url("fonts/tiny.fnt"));
  manager.enqueue("tinted", url("fonts/tinted.fnt"));
  const auto error = manager.loadQueueNow();
  ASSERT_FALSE(error) << error->message();
  EXPECT_EQ(manager.getBitmapFont("tinted")->tint(), 0x62a21du);
  // The page picture is not queued, so it is read from beside the fonts. Equal sources show that
  // it was not loaded once for each font.
  EXPECT_EQ(manager.getBitmapFont("tinted")->glyph(U'A')->texture->source(),
            manager.getBitmapFont("tiny")->glyph(U'A')->texture->source());
}

struct BrokenCase {
  // Also becomes the test's name, with each character other than a letter or digit turned into an
  // underscore, so two cases must still differ after that.
  const char* what;
  const char* file;  ///< written into the folder (empty: nothing written)
  const char* content;
  const char* queued;        ///< the file queued under "broken"
  const char* reason;        ///< part of the reported reason
  const char* at = "";       ///< the file reported, when not the queued one
  bool whileReading = true;  ///< found when the file is read, not when atlases and fonts are bound
};

// The base fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AssetManagerFailureTest : public AssetManagerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(AssetManagerFailureTest, StopsAtTheFirstBrokenAssetAndNamesIt) {
  const BrokenCase& c = GetParam();
  // The first character is zero for an empty text, so a case without a file writes nothing.
  if (*c.file) write(c.file, c.content);
  manager.enqueue("bundle", url("bundle.txt"));
  manager.enqueue("broken", url(c.queued));
  // Plays two parts: after a failed read it must not be loaded any more, while for the atlas cases
  // it is the picture that never.png refers to.
  manager.enqueue("never", url("single.png"));
  load();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].name, "broken");
  EXPECT_EQ(failures[0].url, url(*c.at ? c.at : c.queued));
  EXPECT_NE(failures[0].reason.find(c.reason), std::string::npos) << failures[0].reason;
  EXPECT_NE(failures[0].message().find("\"broken\""), std::string::npos);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 0) << "no full progress after a failure";
  // Binding starts after the whole queue was read, so in those cases the third asset may well be
  // there.
  if (c.whileReading) {
    EXPECT_FALSE(manager.getTexture("never")) << "loading stopped";
  }
  EXPECT_FALSE(manager.isLoading());
}

// The cases marked false pass the reading and fail when bound. The picture behind never.png is 3
// by 5, so a region 40 wide does not fit, and with no further page listed only page 0 exists, so
// page 1 is refused. A missing or unreadable page is reported with the page's own url, not that of
// the file that asked for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetManagerFailureTest,
    ::testing::Values(
        BrokenCase{"missing", "", "", "gone.png", "cannot read"},
        BrokenCase{"not a picture", "bad.png", "not a png", "bad.png", "picture"},
        BrokenCase{"malformed xml", "bad.xml", "<a><b></a>", "bad.xml", "XML"},
        BrokenCase{"atlas without its picture", "lonely.xml", R"(<TextureAtlas imagePath="absent.png"/>)",
                   "lonely.xml", "absent", "", false},
        BrokenCase{
            "atlas region outside the picture", "wide.xml",
            R"(<TextureAtlas imagePath="never.png"><SubTexture name="x" x="0" y="0" width="40" height="1"/></TextureAtlas>)",
            "wide.xml", "atlas", "", false},
        BrokenCase{
            "font without its page", "fonts/nopage.fnt",
            "info face=\"x\" size=8\ncommon lineHeight=10 base=8 pages=1\npage id=0 file=\"nope.png\"\n",
            "fonts/nopage.fnt", "font page", "fonts/nope.png", false},
        BrokenCase{"atlas without its page", "paged.xml",
                   R"(<TextureAtlas imagePath="never.png"><Page imagePath="gone.png"/></TextureAtlas>)",
                   "paged.xml", "cannot read the atlas page", "gone.png", false},
        BrokenCase{"atlas page outside its folder", "paged.xml",
                   R"(<TextureAtlas imagePath="never.png"><Page imagePath="../sheet.png"/></TextureAtlas>)",
                   "paged.xml", "not a file beside it", "", false},
        BrokenCase{"atlas page not a picture", "paged.xml",
                   R"(<TextureAtlas imagePath="never.png"><Page imagePath="bundle.txt"/></TextureAtlas>)",
                   "paged.xml", "not a readable atlas page", "bundle.txt", false},
        BrokenCase{
            "atlas region on a page it lacks", "paged.xml",
            R"(<TextureAtlas imagePath="never.png"><SubTexture name="x" page="1" x="0" y="0" width="1" height="1"/></TextureAtlas>)",
            "paged.xml", "page", "", false}),
    [](const auto& info) {
      // The test framework accepts only letters, digits and underscores in such names: "not a
      // picture" becomes not_a_picture.
      std::string name = info.param.what;
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // can have.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Counts the pictures that may wait for their first draw.
class LaterCountingFactory final : public TextureFactory {
 public:
  display::TexturePtr fromEncoded(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                  std::string* error) override {
    return _inner.fromEncoded(bytes, name, error);
  }
  // Notes the name and then decodes at once through the inner factory, since the test only asks
  // which pictures took this way.
  display::TexturePtr fromEncodedLater(std::vector<std::uint8_t> bytes, const std::string& name,
                                       std::string* error) override {
    later.push_back(name);
    return _inner.fromEncoded(bytes, name, error);
  }
  display::TexturePtr fromPixels(const render::PixelImage& pixels, std::string* error) override {
    return _inner.fromPixels(pixels, error);
  }
  std::vector<std::string> later;

 private:
  NullTextureFactory _inner;
};

TEST_F(AssetManagerTest, AnAtlasReadsItsFurtherPagesFromBesideItAsPicturesDecodedLater) {
  // The sub-folder shows that a page is looked for beside the atlas file and not in the folder
  // above it.
  fs::create_directories(folder / "images");
  picture("images/sheet.png", 8, 2);
  picture("images/sheet_popup.png", 16, 8);
  // Page 0 is the picture named by imagePath and the first Page element is page 1. The second
  // region ends at 2 + 14 = 16 and 1 + 7 = 8, exactly at the corner of its 16 by 8 page, so it
  // would not fit on the 8 by 2 sheet.
  write("images/sheet.xml", R"(<TextureAtlas imagePath="sheet.png"><Page imagePath="sheet_popup.png"/>
    <SubTexture name="first" x="0" y="0" width="8" height="2"/>
    <SubTexture name="popup/box" page="1" x="2" y="1" width="14" height="7"/></TextureAtlas>)");
  // Declared before the manager that uses it, so it is destroyed after it.
  LaterCountingFactory counting;
  AssetManager paged(counting);
  paged.enqueue("sheet_xml", url("images/sheet.xml"));
  paged.enqueue("sheet", url("images/sheet.png"));
  const auto error = paged.loadQueueNow();
  ASSERT_FALSE(error) << error->message();
  // The sheet was queued by itself and goes through another factory call, so it is not in this
  // list.
  EXPECT_EQ(counting.later, std::vector<std::string>{"sheet_popup.png"}) << "only the further page waits";
  const auto box = paged.getTexture("popup/box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->source()->pixelWidth(), 16);
  EXPECT_EQ(box->region(), (display::Rectangle{2, 1, 14, 7}));
  EXPECT_EQ(paged.getTexture("first")->source(), paged.getTexture("sheet")->source());
}

TEST_F(AssetManagerTest, AnAtlasPictureFromTheFailureCaseLoadsWithTheRestOfTheQueue) {
  // The same atlas that fails without its picture binds once the picture is queued too.
  write(
      "lonely.xml",
      R"(<TextureAtlas imagePath="single.png"><SubTexture name="x" x="0" y="0" width="3" height="5"/></TextureAtlas>)");
  manager.enqueue("lonely", url("lonely.xml"));
  manager.enqueue("single", url("single.png"));
  load();
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(manager.getTexture("x"));
}

TEST_F(AssetManagerTest, AnEmptyQueueCompletesAtOnceWithFullProgress) {
  // Without files there is no fraction to report on the way, yet the full progress and the
  // completion still come once each, so a caller waiting for them needs no special case.
  load();
  EXPECT_EQ(ratios, (std::vector<double>{1.0}));
  EXPECT_EQ(completions, 1);
}

TEST_F(AssetManagerTest, AManagerDestroyedDuringALoadLeavesNothingBehindOnTheLoop) {
  auto doomed = std::make_unique<AssetManager>(factory);
  doomed->enqueue("single", url("single.png"));
  doomed->enqueue("sheet", url("sheet.png"));
  bool called = false;
  doomed->loadQueue(
      loop, [&](double) { called = true; }, [&] { called = true; },
      [&](const AssetError&) { called = true; });
  // Destroyed before the first step, while the load it started is still pending on the loop.
  doomed.reset();
  // One step for each queued file: a task left behind would run here and reach into the destroyed
  // manager or its callbacks.
  loop.step();
  loop.step();
  EXPECT_FALSE(called);
}

TEST_F(AssetManagerTest, PurgeForgetsTheAssetsAndUnregistersOnlyItsOwnFonts) {
  manager.enqueue("tiny", url("fonts/tiny.fnt"));
  ASSERT_FALSE(manager.loadQueueNow());
  ASSERT_TRUE(display::TextField::getBitmapFont("tiny"));
  manager.purge();
  EXPECT_FALSE(display::TextField::getBitmapFont("tiny"));
  EXPECT_FALSE(manager.getBitmapFont("tiny"));

  manager.enqueue("tiny", url("fonts/tiny.fnt"));
  ASSERT_FALSE(manager.loadQueueNow());
  auto other = display::BitmapFont::parse(FONT_FNT);
  // Takes over the name the manager's own font was registered under. The purge must therefore go
  // by the font itself and not by the name alone.
  display::TextField::registerBitmapFont("tiny", other);
  manager.purge();
  EXPECT_EQ(display::TextField::getBitmapFont("tiny"), other) << "someone else's registration stays";
  // The manager no longer answers for this font, so the test removes it to leave the shared
  // registry as it was.
  display::TextField::unregisterBitmapFont("tiny");
}

TEST(AssetManagerUrlTest, ReadsRelativeUrlsFromTheApplicationFolderOnlyInsideIt) {
  // The cut is made at the first question mark, so a second one inside the query goes with it.
  EXPECT_EQ(AssetManager::withoutQuery("a/b.png?x=1?y"), "a/b.png");
  EXPECT_FALSE(AssetManager::readFile("../outside.txt"));
  // Nothing is left once the query is dropped, and an empty path gives no content.
  EXPECT_FALSE(AssetManager::readFile("?only-a-query"));
  EXPECT_FALSE(AssetManager::readFile("file:///no/such/file.png"));
}

}  // namespace
}  // namespace tessilon::platform::assets
