/*
 * Checks the catalog's textures by painting them onto cairo surfaces in memory and reading the
 * pixels back. The fixture loads the fonts once for its tests, which compare the catalog with
 * requiredKeys(), paint each texture at its own size and measure the colours of the progress bar.
 * A separate test outside the fixture probes the coin mask. The pixel tests share one order: draw,
 * destroy the context, flush the surface, read the pixels, and only then destroy the surface,
 * because the data pointer belongs to it.
 */
#include "TextureCatalog.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace tessilon::tools::assetgen {
namespace {

// Every texture key the game looks up, by family.
std::vector<std::string> requiredKeys() {
  // Keys without a regular pattern are written out here; the loops below append the families that
  // share a prefix. The order is free, as the list is only used for lookups in a set. Keys are
  // compared letter for letter, so upper and lower case matter.
  std::vector<std::string> keys = {
      "board_background",
      "popup_background",
      "scroller_background",
      "basics/calendar_icon_background",
      "basics/power_bar_small",
      "buttons/accessory_green",
      "buttons/accessory_red",
      "buttons/action_button",
      "buttons/close_button",
      "buttons/header_menu_selected",
      "buttons/login_button",
      "buttons/logout_button",
      "buttons/main_menu_button",
      "buttons/menu_button",
      "buttons/menu_button_details",
      "buttons/menu_button_shadow",
      "buttons/more_missions_button",
      "buttons/new_game_overlay",
      "buttons/online_button",
      "buttons/pause_mission_button",
      "buttons/play_mission_button",
      "buttons/quick_skip",
      "buttons/restart_game_overlay",
      "buttons/retry_overlay",
      "buttons/wheel_button",
      "buttons/icons/activate_powerup",
      "buttons/icons/back_icon",
      "buttons/icons/message_icon",
      "coins/overlays/blue_border",
      "coins/overlays/blue_solid",
      "coins/overlays/green_border",
      "coins/overlays/green_marked",
      "coins/overlays/green_solid",
      "coins/overlays/new_coin",
      "coins/overlays/red_solid",
      "coins/overlays/unequal",
      "controls/callout",
      "controls/checkbox_selected",
      "controls/checkbox_unselected",
      "controls/progressbar_fill",
      "controls/progressbar_track",
      "controls/prompt/accept_button",
      "controls/prompt/background",
      "controls/prompt/cancel_button",
      "effects/error_icon",
      "effects/info_icon",
      "effects/lucky",
      "effects/multiplier_ring",
      "effects/new_level",
      "effects/reward",
      "effects/reward_negative",
      "effects/star",
      "effects/notification/background",
      "effects/points/negative/minus",
      "effects/points/negative/seconds",
      "effects/points/positive/plus",
      "effects/points/positive/seconds",
      "effects/record/background",
      "effects/record/badge",
      "effects/record/local_icon",
      "effects/record/world_icon",
      "popup/about/restart_tutorial_button",
      "popup/about/send_feedback_button",
      "popup/endgame/container_background",
      "popup/endgame/name_input",
      "popup/endgame/reward_star",
      "popup/endgame/sad_face",
      "popup/endgame/save_button",
      "popup/endgame/trophy",
      "popup/highscore/background",
      "popup/highscore/gamecenter_button",
      "popup/highscore/medal",
      "popup/highscore/star",
      "popup/login/bubble",
      "popup/login/cancel_button",
      "popup/login/data_entry_box",
      "popup/login/facebook_button",
      "popup/login/forgot_password",
      "popup/login/gamecenter_button",
      "popup/login/local_button",
      "popup/login/login_button",
      "popup/login/monster",
      "popup/login/user_button",
      "popup/missions/pause_icon",
      "popup/missions/play_icon",
      "popup/online/icon_challenge",
      "popup/online/icon_facebook",
      "popup/online/icon_gamecenter",
      "popup/online/icon_googleplay",
      "popup/online/icon_mail",
      "popup/online/icon_over_lost",
      "popup/online/icon_over_won",
      "popup/online/icon_play",
      "popup/online/icon_select",
      "popup/online/icon_wait",
      "popup/rewards/activate_button",
      "popup/rewards/box_overlay",
      "popup/rewards/details_costs_icon",
      "popup/rewards/toggle_button",
      "popup/rewards/toggle_button_selected",
      "popup/status/background",
      "popup/status/loading_anim1",
      "popup/wheel/background",
      "popup/wheel/overlay",
      "tutorial/banner",
      "tutorial/big_speech_bubble",
      "tutorial/border_overlay",
      "tutorial/finger",
      "tutorial/glow_overlay",
      "tutorial/login_button",
      "tutorial/monster_cheering",
      "tutorial/monster_sad",
      "tutorial/monster_smiling",
      "tutorial/monster_waving",
      "tutorial/neighbors",
      "tutorial/questionmark",
      "tutorial/small_speech_bubble",
      "popup/messages/bubble_me",
      "popup/messages/bubble_friend",
      "coins/backgrounds/number",
      "coins/backgrounds/empty",
      "coins/backgrounds/extra",
      "coins/backgrounds/arithmetic",
      "coins/icons/2x",
      "coins/icons/3x",
      "coins/icons/plus",
      "coins/icons/minus",
      "coins/icons/multiply",
      "coins/icons/divide",
      "scores/types/PLAYER",
      "scores/types/COMPUTER",
      "scores/types/ONLINE",
      "effects/drophits/2x_effect",
      "effects/drophits/3x_effect",
      "effects/drophits/4x_effect",
      "effects/drophits/nx_effect",
  };
  for (const char* name :
       {"CHANGE", "FOLD", "HINT", "HINT_POINTS", "HINT_TESSILONS", "NEW", "PASS", "REWARDS", "SCORE", "UNDO",
        "chat", "info", "online_guy", "online_ranking", "online_refresh", "online_wins", "star_overlay"}) {
    keys.push_back(std::string("buttons/icons/color/") + name);
  }
  for (const char* name : {"activate",      "awards",        "back",
                           "chat",          "dices",         "download_zephrand",
                           "friends",       "info",          "newgame",
                           "newonlinegame", "online_abort",  "online_addfriend",
                           "online_cancel", "online_remove", "online_removefriend",
                           "online_search", "rankings",      "refresh",
                           "rewards",       "scores",        "search",
                           "send_message",  "world"}) {
    keys.push_back(std::string("buttons/icons/white/") + name);
  }
  // Ten digits under four prefixes give 40 keys, for example "coins/numbers/7" and
  // "effects/points/negative/7".
  for (int d = 0; d <= 9; ++d) {
    for (const char* prefix :
         {"coins/numbers/", "scores/numbers/", "effects/points/positive/", "effects/points/negative/"}) {
      keys.push_back(prefix + std::to_string(d));
    }
  }
  for (int level = 1; level <= 9; ++level) keys.push_back("popup/missions/star_" + std::to_string(level));
  // Only these five multipliers have pictures, each as a text and a full variant, so the loop adds
  // ten keys; there is none for 3, for example.
  for (int m : {1, 2, 4, 6, 8}) {
    keys.push_back("effects/multiplier_text_" + std::to_string(m));
    keys.push_back("effects/multiplier_full_" + std::to_string(m));
  }
  for (const char* name :
       {"undo", "hint", "change", "double", "levelup", "gametype_2", "gametype_3", "gametype_4", "gametype_9",
        "120_finish", "150_finish", "timeattack_5", "timeattack_10", "4_change", "pro"}) {
    keys.push_back(std::string("popup/rewards/icons/") + name);
  }
  for (const char* name : {"addfriend", "highscore_lost", "tessilony", "player"}) {
    keys.push_back(std::string("popup/messages/icon/") + name);
  }
  for (const char* name : {"SOLO", "DUAL", "EASY", "MEDIUM", "HARD", "VELMOTH", "P2P", "BATTLE", "ONLINE",
                           "SOLO_TIME", "CLASSIC", "EXTENDED", "MINIMAL", "REGULAR", "CUSTOM"}) {
    keys.push_back(std::string("popup/modes_types/") + name);
  }
  // Each status is needed in both sizes: PASSED gives "scores/status/small/PASSED" and
  // "scores/status/big/PASSED".
  for (const char* status : {"PASSED", "CHANGED", "FOLDED", "PLAYING"}) {
    keys.push_back(std::string("scores/status/small/") + status);
    keys.push_back(std::string("scores/status/big/") + status);
  }
  for (const char* name : {"icon_question", "icon_cancel", "icon_add_friend", "icon_finish", "icon_aborted",
                           "icon_play", "icon_remove_friend", "icon_message", "icon_alert"}) {
    keys.push_back(std::string("effects/notification/") + name);
  }
  // The codes are plain text within the key. "62a21d" and "62a21d_20" are two separate textures,
  // and having one does not stand in for the other.
  for (const char* code : {"f3f3f3", "cccccc", "000000_20", "ffffff", "ffffff_70", "999999", "dddddd",
                           "62a21d", "62a21d_20", "dd8237"}) {
    keys.push_back(std::string("pixels/") + code);
  }
  return keys;
}

// GoogleTest builds a new fixture object for each TEST_F, so every test gets a catalog of its own,
// while the fonts are loaded once for the whole suite.
class TextureCatalogTest : public ::testing::Test {
 protected:
  // Runs before the first TEST_F of this suite, so the fonts are in place before a texture is
  // drawn. Tests declared with plain TEST under another suite name do not pass through here.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(ArtPainter::loadFonts(TESSILON_FONT_DIR, error)) << error;
  }
  TextureCatalog catalog{TESSILON_ART_DIR};
};

// The check runs one way: a required key that isn't drawn fails, but a drawn key that isn't in the
// list is accepted. A new lookup in the game is therefore covered only once it is added to
// requiredKeys().
TEST_F(TextureCatalogTest, DrawsEveryKeyTheGameLooksUpOnce) {
  std::set<std::string> drawn;
  // insert() reports false in its second member when the key is already present, which is how a
  // duplicate shows up.
  for (const TextureSpec& t : catalog.textures())
    EXPECT_TRUE(drawn.insert(t.key).second) << "twice: " << t.key;
  for (const std::string& key : requiredKeys()) EXPECT_TRUE(drawn.contains(key)) << "missing: " << key;
}

// A drawing that throws, paints nothing or paints only outside its box is a broken texture.
TEST_F(TextureCatalogTest, EveryTexturePaintsInsideItsBox) {
  for (const TextureSpec& t : catalog.textures()) {
    // Sizes are asserted before the surface is created, since a surface without area has no pixels
    // to read or count.
    ASSERT_GT(t.width, 0) << t.key;
    ASSERT_GT(t.height, 0) << t.key;
    // A new ARGB32 surface starts fully transparent, so any alpha above zero found later was put
    // there by the drawing.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height);
    cairo_t* cr = cairo_create(surface);
    ArtPainter painter(cr);
    // An EXPECT lets the loop go on after a drawing that throws: the context and surface are still
    // released and the remaining textures still checked.
    EXPECT_NO_THROW(t.draw(painter, t.width, t.height)) << t.key;
    // The surface holds its own reference and outlives the context. Flushing it afterwards makes
    // cairo finish pending drawing before the memory is read directly.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride counts bytes, not pixels, so the row's start is computed on the byte pointer
    // before the cast to 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(surface);
    // Counts pixels with any alpha at all, including faint antialiased edges, not only fully
    // opaque ones.
    int opaque = 0;
    for (int y = 0; y < t.height; ++y) {
      for (int x = 0; x < t.width; ++x)
        opaque +=
            (reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] >>
             24) > 0;
    }
    // More than a fiftieth of the box must be painted. For 100 by 100 pixels the limit is 200, so
    // 201 pass and 200 fail. For boxes under 50 pixels the integer division gives 0, and a single
    // painted pixel is enough.
    EXPECT_GT(opaque, t.width * t.height / 50) << t.key << " is nearly empty";
    cairo_surface_destroy(surface);
  }
}

// The progress bars carry a white caption ("0 / 10,000", "1 / 1") across both their
// filled and their empty part: both must read at the contrast of body text (4.5 : 1).
TEST_F(TextureCatalogTest, WhiteCaptionsReadOnBothPartsOfTheProgressBar) {
  // Turns an sRGB channel from 0 to 255 into linear light from 0 to 1. The curve is a straight
  // line near black: 10 / 255 is about 0.0392 and takes the linear branch, while 11 takes the
  // power branch.
  auto luminance = [](double channel) {
    channel /= 255;
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  for (const char* key : {"controls/progressbar_track", "controls/progressbar_fill"}) {
    SCOPED_TRACE(key);
    // The iterators and the reference t point into the catalog's own container, so textures() has
    // to return the same one on each call.
    const auto found = std::find_if(catalog.textures().begin(), catalog.textures().end(),
                                    [&](const TextureSpec& t) { return t.key == key; });
    // Guards the dereference below: a key missing from the catalog ends the test here.
    ASSERT_NE(found, catalog.textures().end());
    const TextureSpec& t = *found;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height);
    cairo_t* cr = cairo_create(surface);
    ArtPainter painter(cr);
    t.draw(painter, t.width, t.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // below the highlight, in the middle: where the caption's letters stand
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface) +
        static_cast<std::ptrdiff_t>(t.height * 2 / 3) * cairo_image_surface_get_stride(surface))[t.width / 2];
    // The pixel was copied by value, so the surface can go before the checks; a failing ASSERT
    // below then leaves nothing unreleased.
    cairo_surface_destroy(surface);
    // Full alpha matters for the arithmetic too. ARGB32 stores colours multiplied by alpha, so
    // only at 0xff are the stored channels the real colour.
    ASSERT_EQ(pixel >> 24, 0xffu) << "opaque where the caption is";
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight. The weights add up
    // to 1, so white has a luminance of 1.0.
    const double l = 0.2126 * luminance((pixel >> 16) & 0xff) + 0.7152 * luminance((pixel >> 8) & 0xff) +
                     0.0722 * luminance(pixel & 0xff);
    // White's luminance is the 1.0 in the numerator. The ratio reaches 4.5 only while l is at most
    // about 0.183: a plain grey of 118 gives about 4.54 and passes, and 119 gives about 4.48 and
    // fails.
    EXPECT_GE((1.0 + 0.05) / (l + 0.05), 4.5);
  }
}

// The surface starts transparent, so the expected opaque black means that the mask has to paint
// its outside as well, not just leave it empty.
TEST(TextureCatalogMask, TileShapeIsWhiteInsideTheHexagonAndBlackOutside) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 91, 80);
  cairo_t* cr = cairo_create(surface);
  ArtPainter painter(cr);
  TextureCatalog::drawCoinMask(painter, 91, 80);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Reads from the live surface on each call, so it may only be used before the surface is
  // destroyed below.
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                  static_cast<std::ptrdiff_t>(y) *
                                                      cairo_image_surface_get_stride(surface))[x];
  };
  struct Probe {
    int x, y;
    std::uint32_t expected;
  };
  // The comparison is exact, so a probe must lie clear of the antialiased outline, where pixels
  // are grey. The white probes at x 1 and y 1 show that the shape reaches almost to the box; (0,
  // 0) and (90, 79) are the first and last pixels of the 91 by 80 box.
  for (const Probe& p : {Probe{45, 40, 0xffffffffu}, Probe{1, 40, 0xffffffffu}, Probe{45, 1, 0xffffffffu},
                         Probe{0, 0, 0xff000000u}, Probe{90, 79, 0xff000000u}, Probe{5, 5, 0xff000000u},
                         Probe{85, 75, 0xff000000u}}) {
    EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
  }
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace tessilon::tools::assetgen
