/*
 * Checks that the pictures, fonts and effect settings the game asks for exist in the assets that
 * ship with it. The fixture loads the real application folder through an event loop, with a
 * texture factory that needs no graphics device, and then prepares a BitmapProxy on top of it.
 * Each test asks the proxy for a group of pictures and hands the results to expectFound, which
 * collects the gaps. A single expectation after the loops then prints the whole list, so one run
 * shows every missing picture in its group.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/NullTextureFactory.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/ResourceManager.h"

// Every texture the catalogue can hand out must be in the packaged atlases: this loads
// the application folder the build made, as the game does, and asks for each of them.
namespace tessilon {
namespace {

using platform::display::TexturePtr;
using Getter = TexturePtr (IBitmapProvider::*)() const;

// Pairs a getter with the name to report for it. The key is never used for a look-up, so a wrong
// key does not fail the test but makes its report misleading.
struct NamedGetter {
  const char* key;
  Getter getter;
};

// Covers the getters that take no argument; those that build their key from a number or a name are
// tested further down. The table is written by hand, so a new getter is checked only once it has a
// row here. Getter names and keys often differ, as with popUpBackground and "popup_background" or
// bigLevelStar and "effects/new_level", so the key has to be given explicitly.
const NamedGetter NAMED[] = {
    {"board_background", &IBitmapProvider::background},
    {"popup_background", &IBitmapProvider::popUpBackground},
    {"scroller_background", &IBitmapProvider::scrollerBackground},
    {"basics/calendar_icon_background", &IBitmapProvider::calendarIconBackground},
    {"basics/power_bar_small", &IBitmapProvider::powerBarSmall},
    {"buttons/accessory_green", &IBitmapProvider::accessoryButtonGreenSkin},
    {"buttons/accessory_red", &IBitmapProvider::accessoryButtonRedSkin},
    {"buttons/action_button", &IBitmapProvider::actionButtonSkin},
    {"buttons/close_button", &IBitmapProvider::popUpCloseButtonSkin},
    {"buttons/header_menu_selected", &IBitmapProvider::headerMenuSelectedButton},
    {"buttons/login_button", &IBitmapProvider::loginButton},
    {"buttons/logout_button", &IBitmapProvider::logoutButton},
    {"buttons/main_menu_button", &IBitmapProvider::mainMenuButtonSkin},
    {"buttons/menu_button", &IBitmapProvider::menuButtonSkin},
    {"buttons/menu_button_details", &IBitmapProvider::menuButtonDetailsBackground},
    {"buttons/menu_button_shadow", &IBitmapProvider::menuButtonShadow},
    {"buttons/more_missions_button", &IBitmapProvider::moreMissionsButtonRounded},
    {"buttons/new_game_overlay", &IBitmapProvider::newGameButtonSkin},
    {"buttons/online_button", &IBitmapProvider::popUpOnlineButton},
    {"buttons/pause_mission_button", &IBitmapProvider::pauseMissionButton},
    {"buttons/play_mission_button", &IBitmapProvider::playMissionButton},
    {"buttons/quick_skip", &IBitmapProvider::quickSkipButtonSkin},
    {"buttons/restart_game_overlay", &IBitmapProvider::restartGameButtonSkin},
    {"buttons/retry_overlay", &IBitmapProvider::retrySyncButtonSkin},
    {"buttons/wheel_button", &IBitmapProvider::wheelButtonSkin},
    {"buttons/icons/activate_powerup", &IBitmapProvider::promptUsePowerUpButtonIcon},
    {"buttons/icons/back_icon", &IBitmapProvider::backButtonIcon},
    {"buttons/icons/message_icon", &IBitmapProvider::buttonIconNewMessage},
    {"buttons/icons/color/CHANGE", &IBitmapProvider::buttonIconColorChange},
    {"buttons/icons/color/FOLD", &IBitmapProvider::buttonIconColorFold},
    {"buttons/icons/color/HINT", &IBitmapProvider::buttonIconColorHint},
    {"buttons/icons/color/HINT_POINTS", &IBitmapProvider::buttonIconColorHintPoints},
    {"buttons/icons/color/HINT_TESSILONS", &IBitmapProvider::buttonIconColorHintTessilons},
    {"buttons/icons/color/NEW", &IBitmapProvider::buttonIconColorNew},
    {"buttons/icons/color/PASS", &IBitmapProvider::buttonIconColorPass},
    {"buttons/icons/color/REWARDS", &IBitmapProvider::buttonIconColorRewards},
    {"buttons/icons/color/SCORE", &IBitmapProvider::buttonIconColorScore},
    {"buttons/icons/color/UNDO", &IBitmapProvider::buttonIconColorUndo},
    {"buttons/icons/color/chat", &IBitmapProvider::buttonIconColorChat},
    {"buttons/icons/color/info", &IBitmapProvider::buttonIconColorInfo},
    {"buttons/icons/color/online_guy", &IBitmapProvider::buttonIconColorOnlineGuy},
    {"buttons/icons/color/online_ranking", &IBitmapProvider::buttonIconColorOnlineRanking},
    {"buttons/icons/color/online_refresh", &IBitmapProvider::buttonIconColorOnlineRefresh},
    {"buttons/icons/color/online_wins", &IBitmapProvider::buttonIconColorOnlineWins},
    {"buttons/icons/color/star_overlay", &IBitmapProvider::buttonIconColorStarOverlay},
    {"buttons/icons/white/activate", &IBitmapProvider::buttonIconWhiteActivateReward},
    {"buttons/icons/white/awards", &IBitmapProvider::buttonIconWhiteAwards},
    {"buttons/icons/white/back", &IBitmapProvider::buttonIconWhiteBack},
    {"buttons/icons/white/chat", &IBitmapProvider::buttonIconWhiteChat},
    {"buttons/icons/white/dices", &IBitmapProvider::buttonIconWhiteDices},
    {"buttons/icons/white/download_zephrand", &IBitmapProvider::buttonIconWhiteDownloadZephrand},
    {"buttons/icons/white/friends", &IBitmapProvider::buttonIconWhiteFriends},
    {"buttons/icons/white/info", &IBitmapProvider::buttonIconWhiteInfo},
    {"buttons/icons/white/newgame", &IBitmapProvider::buttonIconWhiteNewGame},
    {"buttons/icons/white/newonlinegame", &IBitmapProvider::buttonIconWhiteNewOnlineGame},
    {"buttons/icons/white/online_abort", &IBitmapProvider::buttonIconWhiteOnlineAbort},
    {"buttons/icons/white/online_addfriend", &IBitmapProvider::buttonIconWhiteOnlineAddFriend},
    {"buttons/icons/white/online_cancel", &IBitmapProvider::buttonIconWhiteOnlineCancel},
    {"buttons/icons/white/online_remove", &IBitmapProvider::buttonIconWhiteOnlineRemove},
    {"buttons/icons/white/online_removefriend", &IBitmapProvider::buttonIconWhiteOnlineRemoveFriend},
    {"buttons/icons/white/online_search", &IBitmapProvider::buttonIconWhiteOnlineSearch},
    {"buttons/icons/white/rankings", &IBitmapProvider::buttonIconWhiteRankings},
    {"buttons/icons/white/refresh", &IBitmapProvider::buttonIconWhiteRefresh},
    {"buttons/icons/white/rewards", &IBitmapProvider::buttonIconWhiteRewards},
    {"buttons/icons/white/scores", &IBitmapProvider::buttonIconWhiteScores},
    {"buttons/icons/white/search", &IBitmapProvider::buttonIconWhiteSearch},
    {"buttons/icons/white/send_message", &IBitmapProvider::buttonIconWhiteSendMessage},
    {"buttons/icons/white/world", &IBitmapProvider::buttonIconWhiteWorld},
    {"coins/overlays/blue_border", &IBitmapProvider::coinBlueBorder},
    {"coins/overlays/blue_solid", &IBitmapProvider::coinBlueOverlay},
    {"coins/overlays/green_border", &IBitmapProvider::coinGreenBorder},
    {"coins/overlays/green_marked", &IBitmapProvider::coinMarkedOverlay},
    {"coins/overlays/green_solid", &IBitmapProvider::coinGreenOverlay},
    {"coins/overlays/new_coin", &IBitmapProvider::coinNewOverlay},
    {"coins/overlays/red_solid", &IBitmapProvider::coinRedOverlay},
    {"coins/overlays/unequal", &IBitmapProvider::coinUnequalOverlay},
    {"controls/callout", &IBitmapProvider::calloutBackground},
    {"controls/checkbox_selected", &IBitmapProvider::checkBoxSelectedSkin},
    {"controls/checkbox_unselected", &IBitmapProvider::checkBoxDefaultSkin},
    {"controls/progressbar_fill", &IBitmapProvider::progressBarFill},
    {"controls/progressbar_track", &IBitmapProvider::progressBarTrack},
    {"controls/prompt/accept_button", &IBitmapProvider::promptDialogAcceptButton},
    {"controls/prompt/background", &IBitmapProvider::promptDialogBackground},
    {"controls/prompt/cancel_button", &IBitmapProvider::promptDialogCancelButton},
    {"effects/error_icon", &IBitmapProvider::errorIcon},
    {"effects/info_icon", &IBitmapProvider::infoIcon},
    {"effects/lucky", &IBitmapProvider::luckyCharmEffect},
    {"effects/multiplier_ring", &IBitmapProvider::multiplierRing},
    {"effects/new_level", &IBitmapProvider::bigLevelStar},
    {"effects/reward", &IBitmapProvider::rewardEffect},
    {"effects/reward_negative", &IBitmapProvider::negativeRewardEffect},
    {"effects/star", &IBitmapProvider::starEffect},
    {"effects/notification/background", &IBitmapProvider::notificationBackground},
    {"effects/points/negative/minus", &IBitmapProvider::effectPointsMinus},
    {"effects/points/negative/seconds", &IBitmapProvider::secondsEffectNegative},
    {"effects/points/positive/plus", &IBitmapProvider::effectPointsPlus},
    {"effects/points/positive/seconds", &IBitmapProvider::secondsEffectPositive},
    {"effects/record/background", &IBitmapProvider::newRecordEffectBackground},
    {"effects/record/badge", &IBitmapProvider::newRecordEffectBadge},
    {"effects/record/local_icon", &IBitmapProvider::newRecordEffectIconLocal},
    {"effects/record/world_icon", &IBitmapProvider::newRecordEffectIconWorld},
    {"popup/about/restart_tutorial_button", &IBitmapProvider::popUpRestartTutorialButtonSkin},
    {"popup/about/send_feedback_button", &IBitmapProvider::popUpSendFeedbackButtonSkin},
    {"popup/endgame/container_background", &IBitmapProvider::popUpGameEndBox},
    {"popup/endgame/name_input", &IBitmapProvider::popUpGameEndInput},
    {"popup/endgame/reward_star", &IBitmapProvider::popUpGameEndRewardStar},
    {"popup/endgame/sad_face", &IBitmapProvider::popUpGameEndSadFace},
    {"popup/endgame/save_button", &IBitmapProvider::popUpGameEndSaveButton},
    {"popup/endgame/trophy", &IBitmapProvider::popUpGameEndTrophy},
    {"popup/highscore/background", &IBitmapProvider::popUpHighscoreBackground},
    {"popup/highscore/gamecenter_button", &IBitmapProvider::popUpHighscoreGameCenterButton},
    {"popup/highscore/medal", &IBitmapProvider::popUpHighscoreMedal},
    {"popup/highscore/star", &IBitmapProvider::popUpHighscoreStar},
    {"popup/login/bubble", &IBitmapProvider::popUpLoginBubble},
    {"popup/login/cancel_button", &IBitmapProvider::popUpLoginCancelButton},
    {"popup/login/data_entry_box", &IBitmapProvider::popUpLoginDataEntryBox},
    {"popup/login/facebook_button", &IBitmapProvider::popUpLoginFacebookButton},
    {"popup/login/forgot_password", &IBitmapProvider::popUpLoginForgotPasswordButton},
    {"popup/login/gamecenter_button", &IBitmapProvider::popUpLoginGameCenterButton},
    {"popup/login/local_button", &IBitmapProvider::popUpLoginLocalButton},
    {"popup/login/login_button", &IBitmapProvider::popUpLoginLoginButton},
    {"popup/login/monster", &IBitmapProvider::popUpLoginMonster},
    {"popup/login/user_button", &IBitmapProvider::popUpLoginUserButton},
    {"popup/missions/pause_icon", &IBitmapProvider::pauseMissionIcon},
    {"popup/missions/play_icon", &IBitmapProvider::playMissionIcon},
    {"popup/online/icon_challenge", &IBitmapProvider::popUpOnlineIconChallenge},
    {"popup/online/icon_facebook", &IBitmapProvider::buttonIconColorFacebook},
    {"popup/online/icon_gamecenter", &IBitmapProvider::buttonIconColorGameCenter},
    {"popup/online/icon_googleplay", &IBitmapProvider::buttonIconColorGooglePlay},
    {"popup/online/icon_mail", &IBitmapProvider::buttonIconColorMail},
    {"popup/online/icon_over_lost", &IBitmapProvider::popUpOnlineIconOverLost},
    {"popup/online/icon_over_won", &IBitmapProvider::popUpOnlineIconOverWon},
    {"popup/online/icon_play", &IBitmapProvider::popUpOnlineIconPlay},
    {"popup/online/icon_select", &IBitmapProvider::popUpOnlineIconSelect},
    {"popup/online/icon_wait", &IBitmapProvider::popUpOnlineIconWait},
    {"popup/rewards/activate_button", &IBitmapProvider::popUpRewardsActivateButton},
    {"popup/rewards/box_overlay", &IBitmapProvider::popUpRewardsBoxOverlay},
    {"popup/rewards/details_costs_icon", &IBitmapProvider::popUpRewardsDetailsCostsIcon},
    {"popup/rewards/toggle_button", &IBitmapProvider::popUpRewardsToggleButtonUnselected},
    {"popup/rewards/toggle_button_selected", &IBitmapProvider::popUpRewardsToggleButtonSelected},
    {"popup/status/background", &IBitmapProvider::busyBackground},
    {"popup/status/loading_anim1", &IBitmapProvider::loadingAnimation},
    {"popup/wheel/background", &IBitmapProvider::wheelBackground},
    {"popup/wheel/overlay", &IBitmapProvider::wheelOverlay},
    {"tutorial/banner", &IBitmapProvider::tutorialBanner},
    {"tutorial/big_speech_bubble", &IBitmapProvider::tutorialBigBubble},
    {"tutorial/border_overlay", &IBitmapProvider::tutorialCoinBorder},
    {"tutorial/finger", &IBitmapProvider::tutorialFinger},
    {"tutorial/glow_overlay", &IBitmapProvider::tutorialCoinGlow},
    {"tutorial/login_button", &IBitmapProvider::tutorialLoginButton},
    {"tutorial/monster_cheering", &IBitmapProvider::tutorialMonsterCheering},
    {"tutorial/monster_sad", &IBitmapProvider::tutorialMonsterSad},
    {"tutorial/monster_smiling", &IBitmapProvider::tutorialMonsterSmiling},
    {"tutorial/monster_waving", &IBitmapProvider::tutorialMonsterWaving},
    {"tutorial/neighbors", &IBitmapProvider::tutorialNeighbors},
    {"tutorial/questionmark", &IBitmapProvider::tutorialQuestionMark},
    {"tutorial/small_speech_bubble", &IBitmapProvider::tutorialSmallBubble},
};

// Loads the packaged assets afresh for each test, since the test framework builds a new fixture
// object every time. The proxy and the list of missing pictures therefore start clean as well.
class BitmapCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is chosen before anything is loaded, because the empty base used below is
    // resolved against it.
    test::useBuildApplicationFolder();
    // Assets and ResourceManager are shared by the whole program. Both are cleared before loading,
    // so that a picture left by an earlier test cannot hide one missing from the packaged folder.
    Assets::resetForTests();
    ResourceManager::getInstance().clear();
    // An empty base reads every path from the application folder.
    const std::string base;
    std::string failure;
    bool done = false;
    // Loading reports back through callbacks that write to the locals above by reference. The
    // factory and the loop are passed as pointers to members, so they last as long as the fixture.
    Assets::loadAssets(
        base, [&] { done = true; }, {}, [&](const std::string& message) { failure = message; },
        {.loop = &loop, .textures = &factory, .reader = {}});
    // Runs the loop until loading is done or has failed, for at most 100 steps. The limit turns a
    // load that never ends into a failed assertion instead of a test that hangs.
    for (int step = 0; step < 100 && !done && failure.empty(); ++step) loop.step();
    // Checked before done, so that a failed load shows its own message and not just that loading
    // did not finish.
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_TRUE(done);
    // False is the result needed to go on. A true here ends SetUp with a fatal failure, and the
    // test body is then skipped.
    ASSERT_FALSE(proxy.initializeTextures(true));
  }
  // Clears the same two shared objects as SetUp, so that no texture from this folder stays behind
  // for other tests.
  void TearDown() override {
    Assets::resetForTests();
    ResourceManager::getInstance().clear();
  }
  // Records a missing texture under the key it was asked by.
  void expectFound(const TexturePtr& texture, const std::string& what) {
    // The placeholder is a real texture, so a null check alone would let a missing picture pass.
    // Gaps are collected and not reported at once, which keeps the loops going to their end.
    if (!texture || texture == proxy.placeHolder()) missing.push_back(what);
  }

  // Textures are made without a graphics device, so the catalogue can be checked on a machine that
  // has no display.
  platform::assets::NullTextureFactory factory;
  // Time stands still unless a test moves it, so loading depends on the number of loop steps and
  // not on how fast the machine is.
  platform::runtime::ManualClock clock;
  // Built on the clock, which must be declared before it.
  platform::runtime::EventLoop loop{clock};
  BitmapProxy proxy;
  // Labels of the pictures not found, in the order they were asked for.
  std::vector<std::string> missing;
};

// Puts each item on a line of its own, indented by two spaces. The line break comes before the
// item, so the first one already stands below the message it is appended to; an empty list gives
// an empty string.
std::string join(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += "\n  " + item;
  return text;
}

TEST_F(BitmapCatalogueTest, EveryNamedPictureIsInTheAtlases) {
  // Calls the getter through its member pointer. The outer parentheses are needed because the call
  // would otherwise bind before the pointer is applied to the proxy.
  for (const auto& named : NAMED) expectFound((proxy.*named.getter)(), named.key);
  // Checked once after the loop, so the message names every row without a picture.
  EXPECT_TRUE(missing.empty()) << "missing from the atlases:" << join(missing);
}

// These getters build the key from their argument, so the test has to supply each value play can
// produce. Together that is 40 digits, 10 multiplier pictures, 9 stars, 15 reward icons and 4
// message icons: 78 look-ups.
TEST_F(BitmapCatalogueTest, EveryBuiltKeyPlayCanAskForIsInTheAtlases) {
  // Larger numbers are put together from single digits, so 0 to 9 is enough. Each digit exists in
  // four sets: on the coins, in the scores, and in the positive and negative points effects.
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string d = std::to_string(digit);
    expectFound(proxy.getCoinNumber(digit), "coins/numbers/" + d);
    expectFound(proxy.getScoresNumber(digit), "scores/numbers/" + d);
    expectFound(proxy.getPointsEffectNumber(digit), "effects/points/positive/" + d);
    expectFound(proxy.getPointsNegativeEffectNumber(digit), "effects/points/negative/" + d);
  }
  // The chain multiplier runs 1, 2, 4, 6, 8.
  for (int multiplier : {1, 2, 4, 6, 8}) {
    // Each multiplier has two pictures. Steps that play does not reach, such as 3 or 5, are not
    // asked for, since they would be reported as missing.
    expectFound(proxy.getMultiplierText(multiplier), "effects/multiplier_text_" + std::to_string(multiplier));
    expectFound(proxy.getMultiplierFull(multiplier), "effects/multiplier_full_" + std::to_string(multiplier));
  }
  // Levels start at 1, so there is no star for 0.
  for (int level = 1; level <= 9; ++level) {
    expectFound(proxy.getLevelStar(level), "popup/missions/star_" + std::to_string(level));
  }
  // The getter takes the short name and adds the folder itself. The label spells out the full
  // path, so "undo" is reported as "popup/rewards/icons/undo".
  for (const char* icon :
       {"undo", "hint", "change", "double", "levelup", "gametype_2", "gametype_3", "gametype_4", "gametype_9",
        "120_finish", "150_finish", "timeattack_5", "timeattack_10", "4_change", "pro"}) {
    expectFound(proxy.getPopUpRewardsIcon(icon), std::string("popup/rewards/icons/") + icon);
  }
  // Short names here too, looked up in the folder for message icons.
  for (const char* icon : {"addfriend", "highscore_lost", "tessilony", "player"}) {
    expectFound(proxy.getMessageIcon(icon), std::string("popup/messages/icon/") + icon);
  }
  EXPECT_TRUE(missing.empty()) << "missing from the atlases:" << join(missing);
}

// These getters turn a number into a picture, so the labels give the kind and the number instead
// of a path: "coin icon 7", for example. The ranges are written out as numbers; a value added to
// an enumeration is covered only when its loop is extended.
TEST_F(BitmapCatalogueTest, EveryEnumerationValueHasItsPicture) {
  for (std::int32_t type = 0; type <= 10; ++type) {
    expectFound(proxy.getCoinBackground(type), "coin background " + std::to_string(type));
    // Every coin type has a background, but only types from 5 up have an icon. The loop thus asks
    // for 11 backgrounds and 6 icons; asking for an icon of type 4 would report a gap that is
    // none.
    if (type >= 5) expectFound(proxy.getCoinIcon(type), "coin icon " + std::to_string(type));
  }
  for (std::int32_t type = 0; type <= 2; ++type)
    expectFound(proxy.getScoresType(type), "score type " + std::to_string(type));
  // Status values start at 1. Both sizes are asked for in the same pass, so a status with only its
  // small picture is still reported.
  for (std::int32_t status = 1; status <= 4; ++status) {
    expectFound(proxy.getScoresStatus(status), "small status " + std::to_string(status));
    expectFound(proxy.getPlayerStatusBig(status), "big status " + std::to_string(status));
  }
  // Counts from 1 to 5, one burst picture for each number of hits.
  for (std::int32_t hits = 1; hits <= 5; ++hits)
    expectFound(proxy.getExplosionEffect(hits), "burst " + std::to_string(hits));
  for (std::int32_t type = 0; type <= 9; ++type)
    expectFound(proxy.getGameTypeIcon(type), "game type " + std::to_string(type));
  for (std::int32_t mode = 0; mode <= 2; ++mode)
    expectFound(proxy.getGameModeIcon(mode), "game mode " + std::to_string(mode));
  for (std::int32_t deck = 0; deck <= 1; ++deck)
    expectFound(proxy.getCoinDeckTypeIcon(deck), "deck " + std::to_string(deck));
  // The longest range, 23 kinds from 0 to 22.
  for (std::int32_t kind = 0; kind <= 22; ++kind)
    expectFound(proxy.getNotificationIcon(kind), "notification " + std::to_string(kind));
  EXPECT_TRUE(missing.empty()) << "missing from the atlases:" << join(missing);
}

TEST_F(BitmapCatalogueTest, SwatchesBubblesFontsEffectsAndTheTileMaskAreThere) {
  // Each code is passed on whole, including an ending such as "_20", because it is part of the
  // picture's name.
  for (const char* code : {"f3f3f3", "cccccc", "000000_20", "ffffff", "ffffff_70", "999999", "dddddd",
                           "62a21d", "62a21d_20", "dd8237"}) {
    expectFound(proxy.getColoredPixel(code), std::string("pixels/") + code);
    // A swatch is cut from its inner pixels, so it needs a margin of one around them.
    const auto swatch = proxy.texture(std::string("pixels/") + code);
    // Three pixels are the least that leave one inside a margin of one on both sides: 1 + 1 + 1. A
    // texture of 2 x 5 is therefore listed, one of 3 x 3 is not. A null texture is passed over
    // here, since it has no size to check. The label starts with "3 x 3" to tell a swatch that is
    // too small from one that is missing.
    if (swatch && (swatch->width() < 3 || swatch->height() < 3))
      missing.push_back(std::string("3 x 3 pixels/") + code);
  }
  // Covers both kinds of gap, swatches that are missing and swatches that are too small.
  EXPECT_TRUE(missing.empty()) << "missing from the atlases:" << join(missing);
  // From here on the checks stand alone instead of going through expectFound, so each one fails
  // under its own line.
  EXPECT_TRUE(proxy.myMessageBubble());
  EXPECT_TRUE(proxy.otherMessageBubble());
  // The proxy returns the name of a font, not the font itself, so each name is looked up in the
  // loaded assets.
  for (const auto& font : {proxy.getSizedFont(20), proxy.getGreenFont(20)}) {
    // Fatal, because the next line uses the font through the pointer.
    ASSERT_TRUE(Assets::assets->getBitmapFont(font)) << font;
    // The u with two dots, U+00FC, stands in for the German letters; a font packed with plain
    // ASCII only would fail here.
    EXPECT_TRUE(Assets::assets->getBitmapFont(font)->glyph(U'\u00fc')) << font << " has the German letters";
  }
  // The three effect settings are only checked for being there; their contents are not looked at.
  EXPECT_TRUE(proxy.explosionEffectConfig());
  EXPECT_TRUE(proxy.whirlEffectConfig());
  EXPECT_TRUE(proxy.starfireEffectConfig());
  // Fatal, because the size checks below read through the pointer.
  ASSERT_TRUE(proxy.getCoinBackgroundBitmap());
  // The exact size matters to the mask points below, which are given in pixels of this 91 x 80
  // bitmap.
  EXPECT_EQ(proxy.getCoinBackgroundBitmap()->width, 91);
  EXPECT_EQ(proxy.getCoinBackgroundBitmap()->height, 80);
  // The tile's centre is inside its shape, the corners outside.
  EXPECT_TRUE(proxy.getCoinHitMask()->contains({45, 40}));
  // The point (1, 1) lies just inside the bitmap's bounds but outside the tile's shape, so a mask
  // that merely covered the whole rectangle would fail here.
  EXPECT_FALSE(proxy.getCoinHitMask()->contains({1, 1}));
}

}  // namespace
}  // namespace tessilon
