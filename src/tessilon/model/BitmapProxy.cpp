/*
 * Turns game values and picture names into textures from the loaded assets. Typed getters map a
 * value to a key through the switch tables and then look the key up, while named getters pass a
 * fixed key to the same lookup. A value without a key yields the white placeholder, a default
 * picture or null, depending on the getter. initializeTextures() makes the placeholder and parses
 * the three particle effects, so it has to run before either is used. The coin hit mask and the
 * chat bubble sets are instead built on first use and kept.
 */
#include "tessilon/model/BitmapProxy.h"

#include <vector>

#include "platform/display/SubTexture.h"
#include "tessilon/model/constants/CoinDeckType.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/messages/MessageKind.h"
#include "tessilon/util/Assets.h"

namespace tessilon {
namespace {

using platform::display::Rectangle;
using TexturePtr = platform::display::TexturePtr;

// The inner pixels of a swatch: its border may bleed into the neighbours in the atlas.
constexpr Rectangle SWATCH_REGION{1, 1, 2, 2};
// The chat bubbles' caps.
constexpr double BUBBLE_CAP = 10;
// Both bubbles share this pair of sizes, so a new bubble picture has to be drawn to fit them.
constexpr double BUBBLE_MIDDLE = 10;
// The kinds of player a score panel shows.
constexpr std::int32_t PLAYER_TYPE_AI = 1;
// Other values, 0 included, are shown as a local player by scoresTypeKey().
constexpr std::int32_t PLAYER_TYPE_ONLINE = 2;

// The four number types share one background, as do the two multiplier coins and the four
// arithmetic coins; coinIconKey() tells the latter two groups apart. A null result makes
// getCoinBackground() fall back to the placeholder.
const char* coinBackgroundKey(std::int32_t type) {
  switch (type) {
    case CoinType::TYPE_BANK_NUMBER:
    case CoinType::TYPE_PLAYER_NUMBER:
    case CoinType::TYPE_DRAGGED_NUMBER:
    case CoinType::TYPE_BOARD_NUMBER:
      return "coins/backgrounds/number";
    case CoinType::TYPE_EMPTY:
      return "coins/backgrounds/empty";
    case CoinType::TYPE_2X:
    case CoinType::TYPE_3X:
      return "coins/backgrounds/extra";
    case CoinType::TYPE_PLUS:
    case CoinType::TYPE_MINUS:
    case CoinType::TYPE_MULTIPLY:
    case CoinType::TYPE_DIVIDE:
      return "coins/backgrounds/arithmetic";
    default:
      return nullptr;
  }
}

// Number and empty coins have no icon, so null is a normal answer here and not a sign of a bad
// type. A new coin type needs an entry both here and in coinBackgroundKey() if it is to show a
// symbol.
const char* coinIconKey(std::int32_t type) {
  switch (type) {
    case CoinType::TYPE_2X:
      return "coins/icons/2x";
    case CoinType::TYPE_3X:
      return "coins/icons/3x";
    case CoinType::TYPE_PLUS:
      return "coins/icons/plus";
    case CoinType::TYPE_MINUS:
      return "coins/icons/minus";
    case CoinType::TYPE_MULTIPLY:
      return "coins/icons/multiply";
    case CoinType::TYPE_DIVIDE:
      return "coins/icons/divide";
    default:
      return nullptr;
  }
}

// Has a picture for whatever value comes in, which is why getScoresType() passes the result on
// without a null check.
const char* scoresTypeKey(std::int32_t type) {
  switch (type) {
    case PLAYER_TYPE_AI:
      return "scores/types/COMPUTER";
    case PLAYER_TYPE_ONLINE:
      return "scores/types/ONLINE";
    default:
      return "scores/types/PLAYER";
  }
}

// The status word of a key ("PASSED"), or nullptr for NONE and unknown values.
const char* statusWord(std::int32_t status) {
  // The word is joined to either the small or the big status folder, so a new status needs a
  // picture under the same word in both.
  switch (status) {
    case PlayerStatus::PASSED:
      return "PASSED";
    case PlayerStatus::CHANGED:
      return "CHANGED";
    case PlayerStatus::FOLDED:
      return "FOLDED";
    case PlayerStatus::PLAYING:
      return "PLAYING";
    default:
      return nullptr;
  }
}

// Only 2, 3 and 4 have a picture of their own. A quantity of 5 gets the general nx picture, and so
// do 1, 0 and negative values, so the caller decides whether an explosion is due at all.
const char* explosionKey(std::int32_t quantity) {
  switch (quantity) {
    case 2:
      return "effects/drophits/2x_effect";
    case 3:
      return "effects/drophits/3x_effect";
    case 4:
      return "effects/drophits/4x_effect";
    default:
      return "effects/drophits/nx_effect";
  }
}

// The key words differ from the enumeration's names on purpose: they name the pictures.
const char* gameTypeKey(std::int32_t type) {
  // For example, AI_NORMAL is drawn with MEDIUM and TIME_ATTACK with SOLO_TIME. Changing a word to
  // match its enumerator would make the lookup ask for another picture.
  switch (type) {
    case GameType::SINGLE_PLAYER:
      return "popup/modes_types/SOLO";
    case GameType::DUAL_PLAYER:
      return "popup/modes_types/DUAL";
    case GameType::AI_EASY:
      return "popup/modes_types/EASY";
    case GameType::AI_NORMAL:
      return "popup/modes_types/MEDIUM";
    case GameType::AI_HARD:
      return "popup/modes_types/HARD";
    case GameType::AI_VELMOTH:
      return "popup/modes_types/VELMOTH";
    case GameType::DUAL_P2P:
      return "popup/modes_types/P2P";
    case GameType::DUAL_BATTLE:
      return "popup/modes_types/BATTLE";
    case GameType::ONLINE:
      return "popup/modes_types/ONLINE";
    case GameType::TIME_ATTACK:
      return "popup/modes_types/SOLO_TIME";
    default:
      return nullptr;
  }
}

// Modes, game types and coin decks share the popup/modes_types folder, so a word added to one of
// the three tables must not already stand for a different picture in the others.
const char* gameModeKey(std::int32_t mode) {
  switch (mode) {
    case GameMode::CLASSIC:
      return "popup/modes_types/CLASSIC";
    case GameMode::EXTENDED:
      return "popup/modes_types/EXTENDED";
    case GameMode::MINIMAL:
      return "popup/modes_types/MINIMAL";
    default:
      return nullptr;
  }
}

// STANDARD maps to the word REGULAR; the enumerator's name is not a key in this table.
const char* coinDeckKey(std::int32_t type) {
  switch (type) {
    case CoinDeckType::STANDARD:
      return "popup/modes_types/REGULAR";
    case CoinDeckType::CUSTOM:
      return "popup/modes_types/CUSTOM";
    default:
      return nullptr;
  }
}

const char* notificationIconKey(std::int32_t type) {
  // The raw number is checked and converted first, so the switch works on a real MessageKind and
  // an unknown number never reaches it.
  const auto kind = messageKindOf(type);
  if (!kind) return "effects/notification/icon_alert";  // a plain message, or a kind this game does not know
  switch (*kind) {
    case MessageKind::CHALLENGED:
      return "effects/notification/icon_question";
    case MessageKind::CHALLENGE_CANCELED:
    case MessageKind::CHALLENGE_DECLINED:
      return "effects/notification/icon_cancel";
    case MessageKind::ADDED_AS_FRIEND:
      return "effects/notification/icon_add_friend";
    // A match that ran to a win, a loss or a timeout on either side shares one icon; an aborted
    // match is kept apart with its own.
    case MessageKind::GAME_WON:
    case MessageKind::GAME_LOST:
    case MessageKind::GAME_TIMED_OUT_ENEMY:
    case MessageKind::GAME_TIMED_OUT_SELF:
      return "effects/notification/icon_finish";
    case MessageKind::GAME_ABORTED:
      return "effects/notification/icon_aborted";
    case MessageKind::GAME_MY_TURN:
      return "effects/notification/icon_play";
    case MessageKind::REMOVED_AS_FRIEND:
      return "effects/notification/icon_remove_friend";
    case MessageKind::CHAT:
      return "effects/notification/icon_message";
  }
  // The switch has no default on purpose of coverage: a compiler with switch warnings on can then
  // name a MessageKind that lacks a case. Such a kind would end up here and show the alert icon.
  return "effects/notification/icon_alert";
}

}  // namespace

// Returns nothing on success, or a text naming the first effect that could not be read. The flag
// for a lost context has no influence on the result. A failure does not stop the work: the
// placeholder and the remaining effects are still set up.
std::optional<std::string> BitmapProxy::initializeTextures(bool /*handleLostContext*/) {
  // Cleared first so that the null test below judges this run alone; otherwise a second run
  // without assets would keep the earlier texture.
  _dummyTexture = nullptr;
  // Four pixels of four bytes, so 2 * 2 * 4 = 16 bytes of 0xff: opaque white in each pixel.
  const platform::render::PixelImage white{2, 2, std::vector<std::uint8_t>(std::size_t{2} * 2 * 4, 0xff)};
  if (Assets::assets) _dummyTexture = Assets::assets->textureFactory().fromPixels(white, nullptr);
  // Covers both ways to be left without a texture: no assets object, or a factory that returned
  // null. The placeholder then has the same 2 x 2 size but is not filled from the white pixels.
  if (!_dummyTexture) _dummyTexture = platform::display::Texture::empty(2, 2);

  std::optional<std::string> failure;
  // Reads one effect by asset name and gives null on failure. It captures by reference because it
  // also records the failure text for the whole method.
  auto read = [&](const char* name) -> ParticleConfigPtr {
    const auto xml = Assets::assets ? Assets::assets->getXml(name) : std::nullopt;
    // This text stands when there is no XML at all; parse() is handed the same string to report
    // its own error in.
    std::string error = "not loaded";
    if (xml) {
      if (auto config = platform::particles::ParticleConfig::parse(*xml, error)) {
        // Copied into a shared constant object, so effects that use the configuration can share it
        // without being able to alter it.
        return std::make_shared<const platform::particles::ParticleConfig>(*config);
      }
    }
    // Only the first failure is kept. If the whirl and starfire effects both fail, the message
    // names the whirl effect, and the starfire one shows only as a null configuration.
    if (!failure) failure = "asset \"" + std::string(name) + "\" (" + Assets::pathOf(name) + "): " + error;
    return nullptr;
  };
  // All three are read whatever the outcome of the others, and each assignment replaces the value
  // of an earlier run, with null if the effect fails this time.
  _explosionEffectConfig = read(EXPLOSION_EFFECT);
  _whirlEffectConfig = read(WHIRL_EFFECT);
  _starfireEffectConfig = read(STARFIRE_EFFECT);
  return failure;
}

// The one path by which the getters here reach the atlas. It gives null while no assets are set,
// so a getter may be called early, but its caller has to cope with null. Nothing is remembered, so
// a later call finds pictures that have arrived since.
TexturePtr BitmapProxy::texture(const std::string& key) const {
  return Assets::assets ? Assets::assets->getTexture(key) : nullptr;
}

// The placeholder stands in only for a value that has no key. A value with a key goes through
// texture() and can still come back null, for instance while no assets are set, so callers cannot
// rely on a picture from this method alone.
TexturePtr BitmapProxy::textureOrPlaceholder(const char* key) const {
  return key ? texture(key) : _dummyTexture;
}

// Hands out the shared pixels as they stand, null included. These are the same pixels from which
// getCoinHitMask() works out which parts of a coin can be hit.
std::shared_ptr<const platform::render::PixelImage> BitmapProxy::getCoinBackgroundBitmap() const {
  return Assets::coinBackground;
}

// Builds the mask from the coin background's pixels and keeps it until a different bitmap is set.
// Gives null while there is no bitmap, without touching a mask built earlier.
std::shared_ptr<const platform::display::PixelMask> BitmapProxy::getCoinHitMask() const {
  const auto bitmap = Assets::coinBackground;
  if (!bitmap) return nullptr;
  // Compares the pointers and not the pixels, so changing the picture means setting a new bitmap
  // object. Keeping the source as a shared pointer also means its address cannot be reused by
  // another bitmap and be mistaken for the old one.
  if (_coinMaskSource != bitmap) {
    // The nonBlack rule decides which pixels count as part of the coin, so black areas of the
    // picture do not.
    _coinMask = std::make_shared<const platform::display::PixelMask>(platform::display::PixelMask::fromRgba(
        bitmap->width, bitmap->height, bitmap->rgba, platform::display::PixelMask::nonBlack));
    // Recorded only after the mask is built: if building throws, the next call tries again instead
    // of returning a stale mask.
    _coinMaskSource = bitmap;
  }
  return _coinMask;
}

// The size does not select a font: a request for 20 and one for 60 both get the name WHITE_FONT,
// so the caller has to set the size on the text itself.
std::string BitmapProxy::getSizedFont(int /*size*/) const { return WHITE_FONT; }
std::string BitmapProxy::getGreenFont(int /*size*/) const { return GREEN_FONT; }

// Cuts the inner part out of a colour swatch, so that stretching it over an area shows no colour
// from the atlas neighbours. The region starts at 1 and is 2 wide, so it covers pixels 1 and 2 on
// each axis and leaves out pixel 0. The cut is made anew on each call; a caller that needs it
// often should hold on to it.
TexturePtr BitmapProxy::getColoredPixel(const std::string& code) const {
  const auto swatch = texture("pixels/" + code);
  if (!swatch) return nullptr;
  return platform::display::SubTexture::make(swatch, SWATCH_REGION);
}

// Wraps a picture for vertical stretching, with the caps kept at their size, and keeps the set
// under its key. Repeated calls therefore share one constant object instead of building a set for
// each chat bubble.
IBitmapProvider::Scale3TexturesPtr BitmapProxy::scale3Vertical(const std::string& key) const {
  // The prefix records the kind of set as well as the picture, so the same picture could be kept
  // under another direction without a clash.
  const std::string bufferKey = "3_vertical_" + key;
  if (const auto found = _textureBuffer.find(bufferKey); found != _textureBuffer.end()) return found->second;
  auto picture = texture(key);
  if (!picture) return nullptr;  // not kept: the assets may still arrive
  // The picture is moved into the set, so the null check has to come before this point.
  auto set = std::make_shared<const Scale3Textures>(Scale3Textures{
      std::move(picture), BUBBLE_CAP, BUBBLE_MIDDLE, platform::display::Scale3Image::Direction::Vertical});
  _textureBuffer.emplace(bufferKey, set);
  return set;
}

// Differs from otherMessageBubble() only in the picture; caps, middle and direction are shared.
IBitmapProvider::Scale3TexturesPtr BitmapProxy::myMessageBubble() const {
  return scale3Vertical(MY_MESSAGE_BUBBLE);
}
IBitmapProvider::Scale3TexturesPtr BitmapProxy::otherMessageBubble() const {
  return scale3Vertical(OTHER_MESSAGE_BUBBLE);
}

// The number becomes the last part of the key unchanged: 12 looks up "coins/numbers/12". There is
// no range check, so the caller has to stay within the numbers that have a picture.
TexturePtr BitmapProxy::getCoinNumber(int number) const {
  return texture("coins/numbers/" + std::to_string(number));
}
// Kept apart from the coin numbers: the same 12 is looked up here as "scores/numbers/12".
TexturePtr BitmapProxy::getScoresNumber(int number) const {
  return texture("scores/numbers/" + std::to_string(number));
}
// The sign is not part of this picture; effectPointsPlus() supplies the plus from the same folder.
TexturePtr BitmapProxy::getPointsEffectNumber(int number) const {
  return texture("effects/points/positive/" + std::to_string(number));
}
// The folder already says that the points are negative, and the minus is a picture of its own,
// effectPointsMinus(). The argument goes into the key as given: 5 asks for
// "effects/points/negative/5", but -5 asks for "effects/points/negative/-5".
TexturePtr BitmapProxy::getPointsNegativeEffectNumber(int number) const {
  return texture("effects/points/negative/" + std::to_string(number));
}
// Here the number ends the file name and is not a name in a folder: 3 gives
// "effects/multiplier_text_3". getMultiplierFull() follows the same pattern with the full picture.
TexturePtr BitmapProxy::getMultiplierText(int multiplier) const {
  return texture("effects/multiplier_text_" + std::to_string(multiplier));
}
TexturePtr BitmapProxy::getMultiplierFull(int multiplier) const {
  return texture("effects/multiplier_full_" + std::to_string(multiplier));
}
// A level of 2 gives "popup/missions/star_2". The star of the level effect is another picture, see
// bigLevelStar().
TexturePtr BitmapProxy::getLevelStar(int level) const {
  return texture("popup/missions/star_" + std::to_string(level));
}
// The name is appended as it is, so it has to be spelled exactly like the last part of the
// picture's key. The same holds for getMessageIcon().
TexturePtr BitmapProxy::getPopUpRewardsIcon(const std::string& name) const {
  return texture("popup/rewards/icons/" + name);
}
TexturePtr BitmapProxy::getMessageIcon(const std::string& name) const {
  return texture("popup/messages/icon/" + name);
}

// An unknown type shows as a white square and not as nothing, because the key table's null is
// turned into the placeholder.
TexturePtr BitmapProxy::getCoinBackground(std::int32_t type) const {
  return textureOrPlaceholder(coinBackgroundKey(type));
}
// Unlike the background, a missing icon stays null. Number and empty coins take this path
// regularly, so callers have to read null as "draw no icon".
TexturePtr BitmapProxy::getCoinIcon(std::int32_t type) const {
  const char* key = coinIconKey(type);
  return key ? texture(key) : nullptr;
}
TexturePtr BitmapProxy::getScoresType(std::int32_t type) const { return texture(scoresTypeKey(type)); }
// NONE has no word and gives null, so the caller shows no status. The std::string is needed for
// the joining, since two character pointers cannot be added.
TexturePtr BitmapProxy::getScoresStatus(std::int32_t status) const {
  const char* word = statusWord(status);
  return word ? texture(std::string("scores/status/small/") + word) : nullptr;
}
// Uses the same words as getScoresStatus() from the other folder: PASSED gives
// "scores/status/big/PASSED" here and "scores/status/small/PASSED" there.
TexturePtr BitmapProxy::getPlayerStatusBig(std::int32_t status) const {
  const char* word = statusWord(status);
  return word ? texture(std::string("scores/status/big/") + word) : nullptr;
}
TexturePtr BitmapProxy::getExplosionEffect(std::int32_t quantity) const {
  return texture(explosionKey(quantity));
}
// Game type, game mode and coin deck icons all show the placeholder for an unknown value, which
// leaves a menu row with some picture as long as initializeTextures() has run.
TexturePtr BitmapProxy::getGameTypeIcon(std::int32_t type) const {
  return textureOrPlaceholder(gameTypeKey(type));
}
TexturePtr BitmapProxy::getGameModeIcon(std::int32_t mode) const {
  return textureOrPlaceholder(gameModeKey(mode));
}
TexturePtr BitmapProxy::getCoinDeckTypeIcon(std::int32_t type) const {
  return textureOrPlaceholder(coinDeckKey(type));
}
// No placeholder is needed, since an unknown message type already maps to the alert icon.
TexturePtr BitmapProxy::getNotificationIcon(std::int32_t type) const {
  return texture(notificationIconKey(type));
}

// named pictures
TexturePtr BitmapProxy::background() const { return texture("board_background"); }
// From here on each getter ties one fixed key to one name. The key is what has to match the atlas;
// the method name may differ from it. Nothing is cached, so a getter called before the assets are
// set gives null and works once they are there.
TexturePtr BitmapProxy::popUpBackground() const { return texture("popup_background"); }
TexturePtr BitmapProxy::scrollerBackground() const { return texture("scroller_background"); }
TexturePtr BitmapProxy::calendarIconBackground() const { return texture("basics/calendar_icon_background"); }
TexturePtr BitmapProxy::powerBarSmall() const { return texture("basics/power_bar_small"); }
TexturePtr BitmapProxy::accessoryButtonGreenSkin() const { return texture("buttons/accessory_green"); }
TexturePtr BitmapProxy::accessoryButtonRedSkin() const { return texture("buttons/accessory_red"); }
TexturePtr BitmapProxy::actionButtonSkin() const { return texture("buttons/action_button"); }
TexturePtr BitmapProxy::popUpCloseButtonSkin() const { return texture("buttons/close_button"); }
TexturePtr BitmapProxy::headerMenuSelectedButton() const { return texture("buttons/header_menu_selected"); }
TexturePtr BitmapProxy::loginButton() const { return texture("buttons/login_button"); }
TexturePtr BitmapProxy::logoutButton() const { return texture("buttons/logout_button"); }
TexturePtr BitmapProxy::mainMenuButtonSkin() const { return texture("buttons/main_menu_button"); }
TexturePtr BitmapProxy::menuButtonSkin() const { return texture("buttons/menu_button"); }
TexturePtr BitmapProxy::menuButtonDetailsBackground() const { return texture("buttons/menu_button_details"); }
TexturePtr BitmapProxy::menuButtonShadow() const { return texture("buttons/menu_button_shadow"); }
TexturePtr BitmapProxy::moreMissionsButtonRounded() const { return texture("buttons/more_missions_button"); }
// The key ends in "overlay" although the method speaks of a skin; the restart and retry buttons
// follow the same pattern.
TexturePtr BitmapProxy::newGameButtonSkin() const { return texture("buttons/new_game_overlay"); }
TexturePtr BitmapProxy::popUpOnlineButton() const { return texture("buttons/online_button"); }
TexturePtr BitmapProxy::pauseMissionButton() const { return texture("buttons/pause_mission_button"); }
TexturePtr BitmapProxy::playMissionButton() const { return texture("buttons/play_mission_button"); }
TexturePtr BitmapProxy::quickSkipButtonSkin() const { return texture("buttons/quick_skip"); }
TexturePtr BitmapProxy::restartGameButtonSkin() const { return texture("buttons/restart_game_overlay"); }
TexturePtr BitmapProxy::retrySyncButtonSkin() const { return texture("buttons/retry_overlay"); }
TexturePtr BitmapProxy::wheelButtonSkin() const { return texture("buttons/wheel_button"); }
TexturePtr BitmapProxy::promptUsePowerUpButtonIcon() const {
  return texture("buttons/icons/activate_powerup");
}
TexturePtr BitmapProxy::backButtonIcon() const { return texture("buttons/icons/back_icon"); }
TexturePtr BitmapProxy::buttonIconNewMessage() const { return texture("buttons/icons/message_icon"); }
// The keys in this folder mix upper and lower case: CHANGE to UNDO are written in capitals, chat
// and the online icons are not. Keep the case when adding or copying a key.
TexturePtr BitmapProxy::buttonIconColorChange() const { return texture("buttons/icons/color/CHANGE"); }
TexturePtr BitmapProxy::buttonIconColorFold() const { return texture("buttons/icons/color/FOLD"); }
TexturePtr BitmapProxy::buttonIconColorHint() const { return texture("buttons/icons/color/HINT"); }
TexturePtr BitmapProxy::buttonIconColorHintPoints() const {
  return texture("buttons/icons/color/HINT_POINTS");
}
TexturePtr BitmapProxy::buttonIconColorHintTessilons() const {
  return texture("buttons/icons/color/HINT_TESSILONS");
}
TexturePtr BitmapProxy::buttonIconColorNew() const { return texture("buttons/icons/color/NEW"); }
TexturePtr BitmapProxy::buttonIconColorPass() const { return texture("buttons/icons/color/PASS"); }
TexturePtr BitmapProxy::buttonIconColorRewards() const { return texture("buttons/icons/color/REWARDS"); }
TexturePtr BitmapProxy::buttonIconColorScore() const { return texture("buttons/icons/color/SCORE"); }
TexturePtr BitmapProxy::buttonIconColorUndo() const { return texture("buttons/icons/color/UNDO"); }
TexturePtr BitmapProxy::buttonIconColorChat() const { return texture("buttons/icons/color/chat"); }
TexturePtr BitmapProxy::buttonIconColorInfo() const { return texture("buttons/icons/color/info"); }
TexturePtr BitmapProxy::buttonIconColorOnlineGuy() const { return texture("buttons/icons/color/online_guy"); }
TexturePtr BitmapProxy::buttonIconColorOnlineRanking() const {
  return texture("buttons/icons/color/online_ranking");
}
TexturePtr BitmapProxy::buttonIconColorOnlineRefresh() const {
  return texture("buttons/icons/color/online_refresh");
}
TexturePtr BitmapProxy::buttonIconColorOnlineWins() const {
  return texture("buttons/icons/color/online_wins");
}
TexturePtr BitmapProxy::buttonIconColorStarOverlay() const {
  return texture("buttons/icons/color/star_overlay");
}
// The white icons are a separate set from the colour ones; a subject such as chat or info has a
// picture in both folders, so the word in the path decides which one is shown.
TexturePtr BitmapProxy::buttonIconWhiteActivateReward() const {
  return texture("buttons/icons/white/activate");
}
TexturePtr BitmapProxy::buttonIconWhiteAwards() const { return texture("buttons/icons/white/awards"); }
TexturePtr BitmapProxy::buttonIconWhiteBack() const { return texture("buttons/icons/white/back"); }
TexturePtr BitmapProxy::buttonIconWhiteChat() const { return texture("buttons/icons/white/chat"); }
TexturePtr BitmapProxy::buttonIconWhiteDices() const { return texture("buttons/icons/white/dices"); }
TexturePtr BitmapProxy::buttonIconWhiteDownloadZephrand() const {
  return texture("buttons/icons/white/download_zephrand");
}
TexturePtr BitmapProxy::buttonIconWhiteFriends() const { return texture("buttons/icons/white/friends"); }
TexturePtr BitmapProxy::buttonIconWhiteInfo() const { return texture("buttons/icons/white/info"); }
TexturePtr BitmapProxy::buttonIconWhiteNewGame() const { return texture("buttons/icons/white/newgame"); }
TexturePtr BitmapProxy::buttonIconWhiteNewOnlineGame() const {
  return texture("buttons/icons/white/newonlinegame");
}
TexturePtr BitmapProxy::buttonIconWhiteOnlineAbort() const {
  return texture("buttons/icons/white/online_abort");
}
TexturePtr BitmapProxy::buttonIconWhiteOnlineAddFriend() const {
  return texture("buttons/icons/white/online_addfriend");
}
TexturePtr BitmapProxy::buttonIconWhiteOnlineCancel() const {
  return texture("buttons/icons/white/online_cancel");
}
TexturePtr BitmapProxy::buttonIconWhiteOnlineRemove() const {
  return texture("buttons/icons/white/online_remove");
}
TexturePtr BitmapProxy::buttonIconWhiteOnlineRemoveFriend() const {
  return texture("buttons/icons/white/online_removefriend");
}
TexturePtr BitmapProxy::buttonIconWhiteOnlineSearch() const {
  return texture("buttons/icons/white/online_search");
}
TexturePtr BitmapProxy::buttonIconWhiteRankings() const { return texture("buttons/icons/white/rankings"); }
TexturePtr BitmapProxy::buttonIconWhiteRefresh() const { return texture("buttons/icons/white/refresh"); }
TexturePtr BitmapProxy::buttonIconWhiteRewards() const { return texture("buttons/icons/white/rewards"); }
TexturePtr BitmapProxy::buttonIconWhiteScores() const { return texture("buttons/icons/white/scores"); }
TexturePtr BitmapProxy::buttonIconWhiteSearch() const { return texture("buttons/icons/white/search"); }
TexturePtr BitmapProxy::buttonIconWhiteSendMessage() const {
  return texture("buttons/icons/white/send_message");
}
TexturePtr BitmapProxy::buttonIconWhiteWorld() const { return texture("buttons/icons/white/world"); }
TexturePtr BitmapProxy::coinBlueBorder() const { return texture("coins/overlays/blue_border"); }
// The solid overlay and the border of the same colour are two pictures; "solid" appears in the key
// but not in the method name.
TexturePtr BitmapProxy::coinBlueOverlay() const { return texture("coins/overlays/blue_solid"); }
TexturePtr BitmapProxy::coinGreenBorder() const { return texture("coins/overlays/green_border"); }
// The marked overlay is green too, but is not the picture that coinGreenOverlay() returns.
TexturePtr BitmapProxy::coinMarkedOverlay() const { return texture("coins/overlays/green_marked"); }
TexturePtr BitmapProxy::coinGreenOverlay() const { return texture("coins/overlays/green_solid"); }
TexturePtr BitmapProxy::coinNewOverlay() const { return texture("coins/overlays/new_coin"); }
TexturePtr BitmapProxy::coinRedOverlay() const { return texture("coins/overlays/red_solid"); }
TexturePtr BitmapProxy::coinUnequalOverlay() const { return texture("coins/overlays/unequal"); }
TexturePtr BitmapProxy::calloutBackground() const { return texture("controls/callout"); }
TexturePtr BitmapProxy::checkBoxSelectedSkin() const { return texture("controls/checkbox_selected"); }
// The default look is the unselected one, which is the word the key uses.
TexturePtr BitmapProxy::checkBoxDefaultSkin() const { return texture("controls/checkbox_unselected"); }
TexturePtr BitmapProxy::progressBarFill() const { return texture("controls/progressbar_fill"); }
TexturePtr BitmapProxy::progressBarTrack() const { return texture("controls/progressbar_track"); }
TexturePtr BitmapProxy::promptDialogAcceptButton() const { return texture("controls/prompt/accept_button"); }
TexturePtr BitmapProxy::promptDialogBackground() const { return texture("controls/prompt/background"); }
TexturePtr BitmapProxy::promptDialogCancelButton() const { return texture("controls/prompt/cancel_button"); }
TexturePtr BitmapProxy::errorIcon() const { return texture("effects/error_icon"); }
TexturePtr BitmapProxy::infoIcon() const { return texture("effects/info_icon"); }
TexturePtr BitmapProxy::luckyCharmEffect() const { return texture("effects/lucky"); }
TexturePtr BitmapProxy::multiplierRing() const { return texture("effects/multiplier_ring"); }
// A picture from the effects folder, with no level number, unlike the stars of getLevelStar().
TexturePtr BitmapProxy::bigLevelStar() const { return texture("effects/new_level"); }
TexturePtr BitmapProxy::rewardEffect() const { return texture("effects/reward"); }
TexturePtr BitmapProxy::negativeRewardEffect() const { return texture("effects/reward_negative"); }
TexturePtr BitmapProxy::starEffect() const { return texture("effects/star"); }
TexturePtr BitmapProxy::notificationBackground() const { return texture("effects/notification/background"); }
// Lies beside the numbers of getPointsNegativeEffectNumber(). The words minus and seconds cannot
// clash with those keys, which end in a number.
TexturePtr BitmapProxy::effectPointsMinus() const { return texture("effects/points/negative/minus"); }
TexturePtr BitmapProxy::secondsEffectNegative() const { return texture("effects/points/negative/seconds"); }
TexturePtr BitmapProxy::effectPointsPlus() const { return texture("effects/points/positive/plus"); }
TexturePtr BitmapProxy::secondsEffectPositive() const { return texture("effects/points/positive/seconds"); }
TexturePtr BitmapProxy::newRecordEffectBackground() const { return texture("effects/record/background"); }
TexturePtr BitmapProxy::newRecordEffectBadge() const { return texture("effects/record/badge"); }
TexturePtr BitmapProxy::newRecordEffectIconLocal() const { return texture("effects/record/local_icon"); }
TexturePtr BitmapProxy::newRecordEffectIconWorld() const { return texture("effects/record/world_icon"); }
TexturePtr BitmapProxy::popUpRestartTutorialButtonSkin() const {
  return texture("popup/about/restart_tutorial_button");
}
TexturePtr BitmapProxy::popUpSendFeedbackButtonSkin() const {
  return texture("popup/about/send_feedback_button");
}
// The key calls this box a container background; name_input below it is the separate picture for
// the text field.
TexturePtr BitmapProxy::popUpGameEndBox() const { return texture("popup/endgame/container_background"); }
TexturePtr BitmapProxy::popUpGameEndInput() const { return texture("popup/endgame/name_input"); }
TexturePtr BitmapProxy::popUpGameEndRewardStar() const { return texture("popup/endgame/reward_star"); }
TexturePtr BitmapProxy::popUpGameEndSadFace() const { return texture("popup/endgame/sad_face"); }
TexturePtr BitmapProxy::popUpGameEndSaveButton() const { return texture("popup/endgame/save_button"); }
TexturePtr BitmapProxy::popUpGameEndTrophy() const { return texture("popup/endgame/trophy"); }
TexturePtr BitmapProxy::popUpHighscoreBackground() const { return texture("popup/highscore/background"); }
TexturePtr BitmapProxy::popUpHighscoreGameCenterButton() const {
  return texture("popup/highscore/gamecenter_button");
}
TexturePtr BitmapProxy::popUpHighscoreMedal() const { return texture("popup/highscore/medal"); }
TexturePtr BitmapProxy::popUpHighscoreStar() const { return texture("popup/highscore/star"); }
TexturePtr BitmapProxy::popUpLoginBubble() const { return texture("popup/login/bubble"); }
TexturePtr BitmapProxy::popUpLoginCancelButton() const { return texture("popup/login/cancel_button"); }
TexturePtr BitmapProxy::popUpLoginDataEntryBox() const { return texture("popup/login/data_entry_box"); }
TexturePtr BitmapProxy::popUpLoginFacebookButton() const { return texture("popup/login/facebook_button"); }
TexturePtr BitmapProxy::popUpLoginForgotPasswordButton() const {
  return texture("popup/login/forgot_password");
}
TexturePtr BitmapProxy::popUpLoginGameCenterButton() const {
  return texture("popup/login/gamecenter_button");
}
TexturePtr BitmapProxy::popUpLoginLocalButton() const { return texture("popup/login/local_button"); }
TexturePtr BitmapProxy::popUpLoginLoginButton() const { return texture("popup/login/login_button"); }
TexturePtr BitmapProxy::popUpLoginMonster() const { return texture("popup/login/monster"); }
TexturePtr BitmapProxy::popUpLoginUserButton() const { return texture("popup/login/user_button"); }
// The icon and the button of the same action are different pictures: pauseMissionButton() reads
// from the buttons folder.
TexturePtr BitmapProxy::pauseMissionIcon() const { return texture("popup/missions/pause_icon"); }
TexturePtr BitmapProxy::playMissionIcon() const { return texture("popup/missions/play_icon"); }
TexturePtr BitmapProxy::popUpOnlineIconChallenge() const { return texture("popup/online/icon_challenge"); }
// Although named like the colour button icons, this one and the next three read from popup/online.
// Moving them to buttons/icons/color by analogy would change the key and miss the picture.
TexturePtr BitmapProxy::buttonIconColorFacebook() const { return texture("popup/online/icon_facebook"); }
TexturePtr BitmapProxy::buttonIconColorGameCenter() const { return texture("popup/online/icon_gamecenter"); }
TexturePtr BitmapProxy::buttonIconColorGooglePlay() const { return texture("popup/online/icon_googleplay"); }
TexturePtr BitmapProxy::buttonIconColorMail() const { return texture("popup/online/icon_mail"); }
TexturePtr BitmapProxy::popUpOnlineIconOverLost() const { return texture("popup/online/icon_over_lost"); }
TexturePtr BitmapProxy::popUpOnlineIconOverWon() const { return texture("popup/online/icon_over_won"); }
TexturePtr BitmapProxy::popUpOnlineIconPlay() const { return texture("popup/online/icon_play"); }
TexturePtr BitmapProxy::popUpOnlineIconSelect() const { return texture("popup/online/icon_select"); }
TexturePtr BitmapProxy::popUpOnlineIconWait() const { return texture("popup/online/icon_wait"); }
TexturePtr BitmapProxy::popUpRewardsActivateButton() const {
  return texture("popup/rewards/activate_button");
}
TexturePtr BitmapProxy::popUpRewardsBoxOverlay() const { return texture("popup/rewards/box_overlay"); }
TexturePtr BitmapProxy::popUpRewardsDetailsCostsIcon() const {
  return texture("popup/rewards/details_costs_icon");
}
// The unselected state has the plain key; only the selected one carries a suffix.
TexturePtr BitmapProxy::popUpRewardsToggleButtonUnselected() const {
  return texture("popup/rewards/toggle_button");
}
TexturePtr BitmapProxy::popUpRewardsToggleButtonSelected() const {
  return texture("popup/rewards/toggle_button_selected");
}
TexturePtr BitmapProxy::busyBackground() const { return texture("popup/status/background"); }
// The 1 is a fixed part of the key. This is a single texture, so any movement has to come from the
// code that shows it.
TexturePtr BitmapProxy::loadingAnimation() const { return texture("popup/status/loading_anim1"); }
TexturePtr BitmapProxy::wheelBackground() const { return texture("popup/wheel/background"); }
TexturePtr BitmapProxy::wheelOverlay() const { return texture("popup/wheel/overlay"); }
TexturePtr BitmapProxy::tutorialBanner() const { return texture("tutorial/banner"); }
// Returned as a plain texture, without the caps that scale3Vertical() gives the chat bubbles, so
// stretching it distorts its edges as well. The small bubble below is handled the same way.
TexturePtr BitmapProxy::tutorialBigBubble() const { return texture("tutorial/big_speech_bubble"); }
TexturePtr BitmapProxy::tutorialCoinBorder() const { return texture("tutorial/border_overlay"); }
TexturePtr BitmapProxy::tutorialFinger() const { return texture("tutorial/finger"); }
// Glow and border are two separate overlays, so the tutorial can show either one without the
// other.
TexturePtr BitmapProxy::tutorialCoinGlow() const { return texture("tutorial/glow_overlay"); }
TexturePtr BitmapProxy::tutorialLoginButton() const { return texture("tutorial/login_button"); }
TexturePtr BitmapProxy::tutorialMonsterCheering() const { return texture("tutorial/monster_cheering"); }
TexturePtr BitmapProxy::tutorialMonsterSad() const { return texture("tutorial/monster_sad"); }
TexturePtr BitmapProxy::tutorialMonsterSmiling() const { return texture("tutorial/monster_smiling"); }
TexturePtr BitmapProxy::tutorialMonsterWaving() const { return texture("tutorial/monster_waving"); }
TexturePtr BitmapProxy::tutorialNeighbors() const { return texture("tutorial/neighbors"); }
TexturePtr BitmapProxy::tutorialQuestionMark() const { return texture("tutorial/questionmark"); }
TexturePtr BitmapProxy::tutorialSmallBubble() const { return texture("tutorial/small_speech_bubble"); }

}  // namespace tessilon
