/*
 * Checks the texture catalogue against an atlas whose contents the tests decide. The fixture fills
 * the static Assets holder before a test and empties it afterwards; a test then registers the keys
 * it needs, runs initializeTextures where that matters, and compares the answers with the atlas's
 * own texture pointers. Three outcomes are kept apart: the texture of a key, the placeholder for
 * certain unknown values, and null where there is no picture. Particle effects, chat bubbles,
 * fonts and the tile's hit mask are tested separately at the end.
 */
#include "tessilon/model/BitmapProxy.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/NullTextureFactory.h"
#include "platform/display/SubTexture.h"
#include "tessilon/util/Assets.h"

namespace tessilon {
namespace {

using platform::display::TexturePtr;

// One text serves all three effects. The 7 is what the particle test reads back, so changing it
// here means changing the expectation there.
constexpr const char* EFFECT =
    R"(<particleEmitterConfig><maxParticles value="7"/><particleLifeSpan value="1"/></particleEmitterConfig>)";

// A catalogue over an atlas that holds exactly the keys a test names.
class BitmapProxyTest : public ::testing::Test {
 protected:
  // Assets is static and outlives a test, so it is reset before being filled as well as in
  // TearDown. The atlas is registered while still empty; because the manager and the fixture share
  // it, regions added later are visible to the look-ups.
  void SetUp() override {
    Assets::resetForTests();
    Assets::assets = std::make_shared<platform::assets::AssetManager>(factory);
    atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::empty(64, 64));
    Assets::assets->addTextureAtlas("textures_xml", atlas);
    for (const char* name :
         {BitmapProxy::EXPLOSION_EFFECT, BitmapProxy::WHIRL_EFFECT, BitmapProxy::STARFIRE_EFFECT}) {
      // All three effects must be present, or initializeTextures reports an error and initialize()
      // below fails.
      Assets::assets->addXml(name, EFFECT);
    }
  }
  void TearDown() override { Assets::resetForTests(); }

  // Every key gets the same 8 x 8 area at the origin. The tests tell textures apart by pointer,
  // not by pixels, so the overlap does no harm.
  TexturePtr add(const std::string& key) {
    atlas->addRegion(key, {{0, 0, 8, 8}, std::nullopt});
    return atlas->getTexture(key);
  }
  // initializeTextures answers an optional error text, so false means success. A failed ASSERT in
  // a helper leaves only the helper; the calling test runs on, with the failure recorded.
  void initialize() { ASSERT_FALSE(proxy.initializeTextures(true)); }

  platform::assets::NullTextureFactory factory;
  platform::display::TextureAtlasPtr atlas;
  BitmapProxy proxy;
};

// What a look-up must answer: a key's texture, the placeholder, or nothing.
struct LookupCase {
  // Printed when the case fails, since the lambda itself cannot be shown.
  const char* call;
  // Takes the const interface, so a look-up listed here cannot depend on changing the proxy.
  std::function<TexturePtr(const IBitmapProvider&)> lookup;
  const char* key;  ///< nullptr: no texture; "" : the placeholder
};

// Unknown values do not all end alike, and the table fixes which way each goes. Background type 11
// gives the placeholder, score kind 7 falls back to the PLAYER picture, notification 22 to the
// alert icon, and big status 5 gives null.
const LookupCase LOOKUPS[] = {
    {"coin background of a hand tile", [](auto& p) { return p.getCoinBackground(1); },
     "coins/backgrounds/number"},
    {"coin background of the dragged tile", [](auto& p) { return p.getCoinBackground(2); },
     "coins/backgrounds/number"},
    {"coin background of an empty field", [](auto& p) { return p.getCoinBackground(4); },
     "coins/backgrounds/empty"},
    {"coin background of a triple field", [](auto& p) { return p.getCoinBackground(6); },
     "coins/backgrounds/extra"},
    {"coin background of a divide field", [](auto& p) { return p.getCoinBackground(10); },
     "coins/backgrounds/arithmetic"},
    {"coin background of an unknown type", [](auto& p) { return p.getCoinBackground(11); }, ""},
    {"coin background of a negative type", [](auto& p) { return p.getCoinBackground(-1); }, ""},
    {"coin icon of a double field", [](auto& p) { return p.getCoinIcon(5); }, "coins/icons/2x"},
    {"coin icon of a minus field", [](auto& p) { return p.getCoinIcon(8); }, "coins/icons/minus"},
    {"coin icon of an empty field", [](auto& p) { return p.getCoinIcon(4); }, nullptr},
    {"coin icon of a number", [](auto& p) { return p.getCoinIcon(3); }, nullptr},
    {"score type of a computer", [](auto& p) { return p.getScoresType(1); }, "scores/types/COMPUTER"},
    {"score type of an online player", [](auto& p) { return p.getScoresType(2); }, "scores/types/ONLINE"},
    {"score type of an unknown kind", [](auto& p) { return p.getScoresType(7); }, "scores/types/PLAYER"},
    {"small status of a fold", [](auto& p) { return p.getScoresStatus(3); }, "scores/status/small/FOLDED"},
    {"small status NONE", [](auto& p) { return p.getScoresStatus(0); }, nullptr},
    {"big status of a pass", [](auto& p) { return p.getPlayerStatusBig(1); }, "scores/status/big/PASSED"},
    {"big status of an unknown value", [](auto& p) { return p.getPlayerStatusBig(5); }, nullptr},
    {"burst of one pair", [](auto& p) { return p.getExplosionEffect(1); }, "effects/drophits/nx_effect"},
    {"burst of three pairs", [](auto& p) { return p.getExplosionEffect(3); }, "effects/drophits/3x_effect"},
    {"burst of five pairs", [](auto& p) { return p.getExplosionEffect(5); }, "effects/drophits/nx_effect"},
    {"icon of the normal computer", [](auto& p) { return p.getGameTypeIcon(3); }, "popup/modes_types/MEDIUM"},
    {"icon of time attack", [](auto& p) { return p.getGameTypeIcon(9); }, "popup/modes_types/SOLO_TIME"},
    {"icon of an unknown game type", [](auto& p) { return p.getGameTypeIcon(10); }, ""},
    {"icon of the minimal rules", [](auto& p) { return p.getGameModeIcon(2); }, "popup/modes_types/MINIMAL"},
    {"icon of unknown rules", [](auto& p) { return p.getGameModeIcon(3); }, ""},
    {"icon of the standard deck", [](auto& p) { return p.getCoinDeckTypeIcon(0); },
     "popup/modes_types/REGULAR"},
    {"icon of an unknown deck", [](auto& p) { return p.getCoinDeckTypeIcon(2); }, ""},
    {"notification of a challenge", [](auto& p) { return p.getNotificationIcon(10); },
     "effects/notification/icon_question"},
    {"notification of a decline", [](auto& p) { return p.getNotificationIcon(12); },
     "effects/notification/icon_cancel"},
    {"notification of an own time-out", [](auto& p) { return p.getNotificationIcon(19); },
     "effects/notification/icon_finish"},
    {"notification of a chat", [](auto& p) { return p.getNotificationIcon(21); },
     "effects/notification/icon_message"},
    {"notification of a plain message", [](auto& p) { return p.getNotificationIcon(0); },
     "effects/notification/icon_alert"},
    {"notification of a kind the game does not know", [](auto& p) { return p.getNotificationIcon(22); },
     "effects/notification/icon_alert"},
    {"tile digit beyond 9 is not split", [](auto& p) { return p.getCoinNumber(12); }, "coins/numbers/12"},
    {"multiplier text", [](auto& p) { return p.getMultiplierText(6); }, "effects/multiplier_text_6"},
    {"level star", [](auto& p) { return p.getLevelStar(9); }, "popup/missions/star_9"},
    {"power-up icon", [](auto& p) { return p.getPopUpRewardsIcon("4_change"); },
     "popup/rewards/icons/4_change"},
    {"message icon", [](auto& p) { return p.getMessageIcon("tessilony"); }, "popup/messages/icon/tessilony"},
    {"board frame", [](auto& p) { return p.background(); }, "board_background"},
    {"mail icon of the online folder", [](auto& p) { return p.buttonIconColorMail(); },
     "popup/online/icon_mail"},
    {"close button of the buttons folder", [](auto& p) { return p.popUpCloseButtonSkin(); },
     "buttons/close_button"},
    {"upper-case key", [](auto& p) { return p.buttonIconColorHintPoints(); },
     "buttons/icons/color/HINT_POINTS"},
};

TEST_F(BitmapProxyTest, LookUpTablesAnswerTheirKeysThePlaceholderOrNothing) {
  // Null is tested before the key is dereferenced; cases that expect null or the placeholder
  // register nothing. Some keys occur twice, such as the number background, which is why the
  // expected texture is fetched again after this loop.
  for (const auto& c : LOOKUPS) {
    if (c.key && *c.key) add(c.key);
  }
  initialize();
  for (const auto& c : LOOKUPS) {
    const TexturePtr got = c.lookup(proxy);
    if (!c.key) {
      EXPECT_FALSE(got) << c.call;
    } else if (!*c.key) {
      // The placeholder exists by now because initialize() has run; before that this would compare
      // with null.
      EXPECT_EQ(got, proxy.placeHolder()) << c.call;
    } else {
      EXPECT_EQ(got, atlas->getTexture(c.key)) << c.call << " should answer " << c.key;
    }
  }
}

// Type 4 is known, so its key is looked up and the miss comes back as null. The placeholder is for
// types that have no key at all, such as 11 in the table above.
TEST_F(BitmapProxyTest, AKeyTheAtlasesLackGivesNothingNotThePlaceholder) {
  initialize();
  EXPECT_FALSE(proxy.getCoinNumber(3));
  EXPECT_FALSE(proxy.getCoinBackground(4)) << "a known type whose picture is missing";
  EXPECT_FALSE(proxy.getColoredPixel("123456"));
  EXPECT_FALSE(proxy.myMessageBubble());
  // Added after initialisation on purpose: the same call that found nothing a moment ago must now
  // ask the atlas again.
  add(BitmapProxy::MY_MESSAGE_BUBBLE);
  EXPECT_TRUE(proxy.myMessageBubble()) << "a miss is not remembered";
}

TEST_F(BitmapProxyTest, ThePlaceholderIsTwoByTwoAndNotFromAnAtlas) {
  EXPECT_FALSE(proxy.placeHolder()) << "made by initializeTextures";
  initialize();
  ASSERT_TRUE(proxy.placeHolder());
  EXPECT_EQ(proxy.placeHolder()->width(), 2);
  EXPECT_EQ(proxy.placeHolder()->height(), 2);
  // A different source means the placeholder has pixels of its own and does not occupy a region of
  // the atlas.
  EXPECT_NE(proxy.placeHolder()->source(), atlas->texture()->source());
}

// The cut starts one pixel in from the region's corner: an 8 x 8 region at 0,0 gives a 2 x 2
// swatch at 1,1. Each call makes a new texture object, but over the same source, so no pixels are
// copied. The caller passes the bare colour and the proxy puts "pixels/" before it.
TEST_F(BitmapProxyTest, SwatchesAreNewCutsOfTheInnerTwoByTwoPixels) {
  const TexturePtr swatch = add("pixels/f3f3f3");
  initialize();
  const TexturePtr first = proxy.getColoredPixel("f3f3f3");
  const TexturePtr second = proxy.getColoredPixel("f3f3f3");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->source(), swatch->source());
  EXPECT_EQ(first->region().x, swatch->region().x + 1);
  EXPECT_EQ(first->region().y, swatch->region().y + 1);
  EXPECT_EQ(first->width(), 2);
  EXPECT_EQ(first->height(), 2);
}

// Unlike the swatches, a bubble is made once and handed out again, so callers hold the same
// object. The two region sizes are fixed at 10 and are not derived from the texture, which is only
// 8 high here.
TEST_F(BitmapProxyTest, ChatBubblesAreOneSharedVerticalSetEach) {
  add(BitmapProxy::MY_MESSAGE_BUBBLE);
  add(BitmapProxy::OTHER_MESSAGE_BUBBLE);
  initialize();
  const auto mine = proxy.myMessageBubble();
  ASSERT_TRUE(mine);
  EXPECT_EQ(proxy.myMessageBubble(), mine);
  EXPECT_NE(proxy.otherMessageBubble(), mine);
  EXPECT_EQ(mine->texture, atlas->getTexture(BitmapProxy::MY_MESSAGE_BUBBLE));
  EXPECT_EQ(mine->firstRegion, 10);
  EXPECT_EQ(mine->secondRegion, 10);
  EXPECT_EQ(mine->direction, platform::display::Scale3Image::Direction::Vertical);
}

// Runs without initialize(): the font names depend on neither textures nor size, and even size 0
// gets a name.
TEST_F(BitmapProxyTest, OneFontPerColourWhateverTheSize) {
  for (int size : {14, 100, 0}) {
    EXPECT_EQ(proxy.getSizedFont(size), "arch_white");
    EXPECT_EQ(proxy.getGreenFont(size), "arch_green");
  }
}

TEST_F(BitmapProxyTest, ParticleEffectsAreReadFromTheAssetsWhenTexturesAreInitialised) {
  // Null until initializeTextures has parsed the texts; the proxy does not load an effect on first
  // use.
  EXPECT_FALSE(proxy.explosionEffectConfig());
  initialize();
  for (const auto& config :
       {proxy.explosionEffectConfig(), proxy.whirlEffectConfig(), proxy.starfireEffectConfig()}) {
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 7);
  }
}

TEST_F(BitmapProxyTest, AMissingOrBrokenParticleEffectIsNamedAndTheOthersStillLoad) {
  // Replaces the good text that SetUp stored under this name with one whose particle count is not
  // a number.
  Assets::assets->addXml(BitmapProxy::WHIRL_EFFECT,
                         "<particleEmitterConfig><maxParticles value=\"x\"/></particleEmitterConfig>");
  // Called directly because initialize() would fail on the error that is wanted here. The error
  // does not stop the work: the other two effects and the placeholder are still made.
  auto error = proxy.initializeTextures(false);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("whirl_pex"), std::string::npos) << *error;
  EXPECT_FALSE(proxy.whirlEffectConfig());
  EXPECT_TRUE(proxy.explosionEffectConfig());
  EXPECT_TRUE(proxy.starfireEffectConfig());
  EXPECT_TRUE(proxy.placeHolder());
}

TEST_F(BitmapProxyTest, BeforeTheAssetsLoadEveryLookUpFindsNothing) {
  // Undoes what SetUp prepared, so the look-ups meet an empty Assets and must answer null instead
  // of dereferencing it.
  Assets::resetForTests();
  EXPECT_FALSE(proxy.getCoinNumber(1));
  EXPECT_FALSE(proxy.popUpBackground());
  EXPECT_FALSE(proxy.getCoinBackgroundBitmap());
  EXPECT_FALSE(proxy.getCoinHitMask());
  EXPECT_TRUE(proxy.initializeTextures(false)) << "the effects are missing";
  EXPECT_TRUE(proxy.placeHolder()) << "the placeholder never depends on the assets";
}

// All three pixels are opaque, with alpha 255, so it is colour and not transparency that decides.
// The points lie at pixel centres: x = 1.5 falls into the white middle pixel, 0.5 and 2.5 into the
// black ones beside it.
TEST_F(BitmapProxyTest, TheTileMaskIsTheTileShapesNonBlackPixels) {
  // 3 x 1: black, white, black.
  Assets::coinBackground = std::make_shared<const platform::render::PixelImage>(
      platform::render::PixelImage{3, 1, {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}});
  const auto mask = proxy.getCoinHitMask();
  ASSERT_TRUE(mask);
  EXPECT_EQ(proxy.getCoinBackgroundBitmap(), Assets::coinBackground);
  EXPECT_FALSE(mask->contains({0.5, 0.5}));
  EXPECT_TRUE(mask->contains({1.5, 0.5}));
  EXPECT_FALSE(mask->contains({2.5, 0.5}));
  EXPECT_EQ(proxy.getCoinHitMask(), mask) << "made once";
}

}  // namespace
}  // namespace tessilon
