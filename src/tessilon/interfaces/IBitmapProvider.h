/*
 * Declares the abstract source from which views fetch textures, stretchable pictures, masks, font
 * names and particle settings; it holds no state and no look-up code of its own. Getters with an
 * argument choose a picture by number, name or enumeration value, while the long run of getters
 * without one each stand for a single fixed picture. What a failed look-up returns differs between
 * groups, nullptr in some and a substitute picture in others, so a view must know which group it
 * calls. Every getter is pure virtual, so adding one obliges each concrete provider to implement
 * it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/PixelMask.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/render/PixelImage.h"

namespace tessilon {

/// Where every view gets its pictures, fonts, colour swatches and particle effects.
///
/// Every texture getter looks its key up again on each call (views fetch a texture when
/// they build or change a picture and keep it). A key the loaded atlases lack gives
/// nullptr; only the look-ups documented so put the placeholder in its place.
class IBitmapProvider {
 public:
  /// A picture cut for stretching along one direction: two fixed caps around a middle.
  /// Made into a view with Scale3Image(texture, firstRegion, secondRegion, direction).
  struct Scale3Textures {
    platform::display::TexturePtr texture;
    // Both lengths are measured along direction, and the last cap has no field because it is
    // whatever remains. A texture 50 long with firstRegion 10 and secondRegion 30 leaves 10 for
    // the last cap, so the two lengths together must stay below the full length if there is to be
    // a last cap.
    double firstRegion = 0;   ///< length of the first cap
    double secondRegion = 0;  ///< length of the stretching middle
    // A set cut along the horizontal axis has to state its direction, since leaving this out means
    // vertical.
    platform::display::Scale3Image::Direction direction = platform::display::Scale3Image::Direction::Vertical;
  };
  using Scale3TexturesPtr = std::shared_ptr<const Scale3Textures>;
  using ParticleConfigPtr = std::shared_ptr<const platform::particles::ParticleConfig>;

  // Virtual so that a concrete provider can be destroyed through a pointer to this interface.
  virtual ~IBitmapProvider() = default;

  // placeholder, tile mask and particle effects
  /// A 2 x 2 white texture, for pictures that have nothing to show.
  [[nodiscard]] virtual platform::display::TexturePtr placeHolder() const = 0;
  /// The tile shape as pixels on the processor side (white hexagon on black).
  [[nodiscard]] virtual std::shared_ptr<const platform::render::PixelImage> getCoinBackgroundBitmap()
      const = 0;
  /// The tile shape as a hit mask: inside where the shape is not black.
  [[nodiscard]] virtual std::shared_ptr<const platform::display::PixelMask> getCoinHitMask() const = 0;
  // The three effect getters hand out shared, read-only settings. A view that needs a variation
  // has to work on its own copy, because the object may be in use elsewhere.
  [[nodiscard]] virtual ParticleConfigPtr explosionEffectConfig() const = 0;
  [[nodiscard]] virtual ParticleConfigPtr whirlEffectConfig() const = 0;
  [[nodiscard]] virtual ParticleConfigPtr starfireEffectConfig() const = 0;

  // fonts: one bitmap font per colour serves every size; the caller sets the size
  [[nodiscard]] virtual std::string getSizedFont(int size) const = 0;
  // The size does not lead to a different font: sizes 12 and 40 are served by the same one. Text
  // that is given only the returned name therefore still needs its size set by the caller.
  [[nodiscard]] virtual std::string getGreenFont(int size) const = 0;

  // colour swatches and stretchable pictures
  /// The inner 2 x 2 pixels of the swatch "pixels/" + code ("f3f3f3", "000000_20"), a new
  /// sub-texture on every call, to be stretched to any size.
  [[nodiscard]] virtual platform::display::TexturePtr getColoredPixel(const std::string& code) const = 0;
  /// The chat bubbles, cut along the vertical axis (10-pixel caps); one shared set each.
  [[nodiscard]] virtual Scale3TexturesPtr myMessageBubble() const = 0;
  // The set is const and shared between callers, so each view builds its own Scale3Image from it
  // and changes that instead.
  [[nodiscard]] virtual Scale3TexturesPtr otherMessageBubble() const = 0;

  // keys built from the argument (no splitting, no range check)
  [[nodiscard]] virtual platform::display::TexturePtr getCoinNumber(int number) const = 0;
  // The number goes into the key whole: 12 asks for one picture of 12, not for a 1 and a 2. A
  // number without a picture of its own gives nullptr.
  [[nodiscard]] virtual platform::display::TexturePtr getScoresNumber(int number) const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr getPointsEffectNumber(int number) const = 0;
  // Positive and negative points have separate getters and neither checks its argument, so the
  // caller decides by sign which one to ask.
  [[nodiscard]] virtual platform::display::TexturePtr getPointsNegativeEffectNumber(int number) const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr getMultiplierText(int multiplier) const = 0;
  // Looked up apart from getMultiplierText(), so a multiplier found by one is not thereby known to
  // the other; check each result for nullptr.
  [[nodiscard]] virtual platform::display::TexturePtr getMultiplierFull(int multiplier) const = 0;
  // The level is not clamped. A level beyond the last picture gives nullptr rather than the
  // highest star, so the caller must limit it or check the result.
  [[nodiscard]] virtual platform::display::TexturePtr getLevelStar(int level) const = 0;
  // The name becomes part of the key as it stands, so its spelling has to match the atlas. A
  // mistyped name shows up as nullptr and not as an error.
  [[nodiscard]] virtual platform::display::TexturePtr getPopUpRewardsIcon(const std::string& name) const = 0;
  // Follows the same rule as getPopUpRewardsIcon(): an unknown name gives nullptr.
  [[nodiscard]] virtual platform::display::TexturePtr getMessageIcon(const std::string& name) const = 0;

  // by enumeration value
  /// By CoinType; the placeholder for an unknown type.
  [[nodiscard]] virtual platform::display::TexturePtr getCoinBackground(std::int32_t type) const = 0;
  /// By CoinType; nullptr for numbers and plain empty fields.
  [[nodiscard]] virtual platform::display::TexturePtr getCoinIcon(std::int32_t type) const = 0;
  /// By player type (human, computer, online); the human's for an unknown type.
  [[nodiscard]] virtual platform::display::TexturePtr getScoresType(std::int32_t type) const = 0;
  /// By PlayerStatus; nullptr for NONE and unknown values.
  [[nodiscard]] virtual platform::display::TexturePtr getScoresStatus(std::int32_t status) const = 0;
  // Like getScoresStatus(), this can have nothing to show, so test the result before building a
  // picture from it.
  [[nodiscard]] virtual platform::display::TexturePtr getPlayerStatusBig(std::int32_t status) const = 0;
  /// By the number of matching pairs of a drop: 2, 3, 4 have their own burst, others share one.
  [[nodiscard]] virtual platform::display::TexturePtr getExplosionEffect(std::int32_t quantity) const = 0;
  /// By GameType, GameMode and CoinDeckType; the placeholder for unknown values.
  [[nodiscard]] virtual platform::display::TexturePtr getGameTypeIcon(std::int32_t type) const = 0;
  // Types, modes and deck types all arrive as plain std::int32_t, so the compiler cannot notice a
  // mode passed where a type is expected. Such a mix-up shows a wrong icon or the placeholder.
  [[nodiscard]] virtual platform::display::TexturePtr getGameModeIcon(std::int32_t mode) const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr getCoinDeckTypeIcon(std::int32_t type) const = 0;
  /// By message kind (MessageIdentifier); the alert icon for any other kind.
  [[nodiscard]] virtual platform::display::TexturePtr getNotificationIcon(std::int32_t type) const = 0;

  // named pictures, by the folder of their key
  // top level
  [[nodiscard]] virtual platform::display::TexturePtr background() const = 0;
  // From here on the getters take no argument, so there is no unknown value to handle. What
  // remains is a key missing from the loaded atlases, which gives nullptr and not the placeholder.
  [[nodiscard]] virtual platform::display::TexturePtr popUpBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr scrollerBackground() const = 0;
  // "basics/"
  [[nodiscard]] virtual platform::display::TexturePtr calendarIconBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr powerBarSmall() const = 0;
  // "buttons/"
  [[nodiscard]] virtual platform::display::TexturePtr accessoryButtonGreenSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr accessoryButtonRedSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr actionButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpCloseButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr headerMenuSelectedButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr loginButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr logoutButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr mainMenuButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr menuButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr menuButtonDetailsBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr menuButtonShadow() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr moreMissionsButtonRounded() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr newGameButtonSkin() const = 0;
  // Listed here because the groups follow the folder of the key, not the method name; the other
  // online pop-up pictures stand under "popup/online/".
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineButton() const = 0;
  // Not the same picture as pauseMissionIcon(), which has its key under "popup/missions/". The
  // same holds for playMissionButton() and playMissionIcon().
  [[nodiscard]] virtual platform::display::TexturePtr pauseMissionButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr playMissionButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr quickSkipButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr restartGameButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr retrySyncButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr wheelButtonSkin() const = 0;
  // "buttons/icons/"
  [[nodiscard]] virtual platform::display::TexturePtr promptUsePowerUpButtonIcon() const = 0;
  // A separate key from buttonIconWhiteBack(), so replacing one picture leaves the other as it
  // was.
  [[nodiscard]] virtual platform::display::TexturePtr backButtonIcon() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconNewMessage() const = 0;
  // "buttons/icons/color/"
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorChange() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorFold() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorHint() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorHintPoints() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorHintTessilons() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorNew() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorPass() const = 0;
  // Rewards, chat and info icons exist in both the colour and the white folder. They are
  // independent keys, and one may be loaded while its counterpart is missing.
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorRewards() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorScore() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorUndo() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorChat() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorInfo() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorOnlineGuy() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorOnlineRanking() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorOnlineRefresh() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorOnlineWins() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorStarOverlay() const = 0;
  // "buttons/icons/white/"
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteActivateReward() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteAwards() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteBack() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteChat() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteDices() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteDownloadZephrand() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteFriends() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteInfo() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteNewGame() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteNewOnlineGame() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteOnlineAbort() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteOnlineAddFriend() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteOnlineCancel() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteOnlineRemove() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteOnlineRemoveFriend() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteOnlineSearch() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteRankings() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteRefresh() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteRewards() const = 0;
  // The colour counterpart is named in the singular, buttonIconColorScore(); the two names do not
  // follow one pattern.
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteScores() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteSearch() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteSendMessage() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconWhiteWorld() const = 0;
  // "coins/overlays/"
  [[nodiscard]] virtual platform::display::TexturePtr coinBlueBorder() const = 0;
  // Border and overlay are separate textures, so a view that wants both has to fetch and place two
  // pictures.
  [[nodiscard]] virtual platform::display::TexturePtr coinBlueOverlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr coinGreenBorder() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr coinMarkedOverlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr coinGreenOverlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr coinNewOverlay() const = 0;
  // Red has an overlay only; blue and green have a border as well. Code that treats the colours
  // alike must allow for that.
  [[nodiscard]] virtual platform::display::TexturePtr coinRedOverlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr coinUnequalOverlay() const = 0;
  // "controls/"
  [[nodiscard]] virtual platform::display::TexturePtr calloutBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr checkBoxSelectedSkin() const = 0;
  // The selected and default skins are fetched separately, so a missing key for one becomes
  // visible only when the box is in that state.
  [[nodiscard]] virtual platform::display::TexturePtr checkBoxDefaultSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr progressBarFill() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr progressBarTrack() const = 0;
  // "controls/prompt/"
  [[nodiscard]] virtual platform::display::TexturePtr promptDialogAcceptButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr promptDialogBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr promptDialogCancelButton() const = 0;
  // "effects/"
  [[nodiscard]] virtual platform::display::TexturePtr errorIcon() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr infoIcon() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr luckyCharmEffect() const = 0;
  // Takes no multiplier, unlike getMultiplierText() and getMultiplierFull(): one ring serves every
  // value.
  [[nodiscard]] virtual platform::display::TexturePtr multiplierRing() const = 0;
  // Takes no level, unlike getLevelStar(), so it cannot show by itself which level was reached.
  [[nodiscard]] virtual platform::display::TexturePtr bigLevelStar() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr rewardEffect() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr negativeRewardEffect() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr starEffect() const = 0;
  // "effects/notification/"
  [[nodiscard]] virtual platform::display::TexturePtr notificationBackground() const = 0;
  // "effects/points/negative/"
  [[nodiscard]] virtual platform::display::TexturePtr effectPointsMinus() const = 0;
  // The counterpart, secondsEffectPositive(), lies in the positive folder. Neither takes an
  // amount, so the caller picks one by the sign of the change.
  [[nodiscard]] virtual platform::display::TexturePtr secondsEffectNegative() const = 0;
  // "effects/points/positive/"
  [[nodiscard]] virtual platform::display::TexturePtr effectPointsPlus() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr secondsEffectPositive() const = 0;
  // "effects/record/"
  [[nodiscard]] virtual platform::display::TexturePtr newRecordEffectBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr newRecordEffectBadge() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr newRecordEffectIconLocal() const = 0;
  // Local and world records have one icon each and no parameter to choose between them; the view
  // makes that choice by the getter it calls.
  [[nodiscard]] virtual platform::display::TexturePtr newRecordEffectIconWorld() const = 0;
  // "popup/about/"
  [[nodiscard]] virtual platform::display::TexturePtr popUpRestartTutorialButtonSkin() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpSendFeedbackButtonSkin() const = 0;
  // "popup/endgame/"
  [[nodiscard]] virtual platform::display::TexturePtr popUpGameEndBox() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpGameEndInput() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpGameEndRewardStar() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpGameEndSadFace() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpGameEndSaveButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpGameEndTrophy() const = 0;
  // "popup/highscore/"
  [[nodiscard]] virtual platform::display::TexturePtr popUpHighscoreBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpHighscoreGameCenterButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpHighscoreMedal() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpHighscoreStar() const = 0;
  // "popup/login/"
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginBubble() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginCancelButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginDataEntryBox() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginFacebookButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginForgotPasswordButton() const = 0;
  // Game Center artwork has three keys: this one, popUpHighscoreGameCenterButton() and
  // buttonIconColorGameCenter(). New artwork has to be supplied for each.
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginGameCenterButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginLocalButton() const = 0;
  // One of three login buttons, next to loginButton() and tutorialLoginButton(). Each has its own
  // key in its own folder.
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginLoginButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginMonster() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpLoginUserButton() const = 0;
  // "popup/missions/"
  [[nodiscard]] virtual platform::display::TexturePtr pauseMissionIcon() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr playMissionIcon() const = 0;
  // "popup/online/"
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineIconChallenge() const = 0;
  // Named like the icons of "buttons/icons/color/", but it and the next three have their keys
  // under "popup/online/". A picture added to the wrong folder would not be found.
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorFacebook() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorGameCenter() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorGooglePlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr buttonIconColorMail() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineIconOverLost() const = 0;
  // Won and lost are two getters, so the view must already know the outcome of the game when it
  // asks.
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineIconOverWon() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineIconPlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineIconSelect() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpOnlineIconWait() const = 0;
  // "popup/rewards/"
  [[nodiscard]] virtual platform::display::TexturePtr popUpRewardsActivateButton() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpRewardsBoxOverlay() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpRewardsDetailsCostsIcon() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr popUpRewardsToggleButtonUnselected() const = 0;
  // Together with the unselected variant this covers the two states of the toggle; a view that
  // switches between them needs both textures.
  [[nodiscard]] virtual platform::display::TexturePtr popUpRewardsToggleButtonSelected() const = 0;
  // "popup/status/"
  [[nodiscard]] virtual platform::display::TexturePtr busyBackground() const = 0;
  // Returns a single texture and not a list of frames, so any movement has to come from the view
  // that shows it.
  [[nodiscard]] virtual platform::display::TexturePtr loadingAnimation() const = 0;
  // "popup/wheel/"
  [[nodiscard]] virtual platform::display::TexturePtr wheelBackground() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr wheelOverlay() const = 0;
  // "tutorial/"
  [[nodiscard]] virtual platform::display::TexturePtr tutorialBanner() const = 0;
  // A plain texture, unlike the chat bubbles: no cap lengths come with it, so nothing here tells a
  // view how to stretch it without distorting its edges. The same goes for tutorialSmallBubble().
  [[nodiscard]] virtual platform::display::TexturePtr tutorialBigBubble() const = 0;
  // Separate from the borders under "coins/overlays/", so a change to those does not alter the
  // tutorial.
  [[nodiscard]] virtual platform::display::TexturePtr tutorialCoinBorder() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialFinger() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialCoinGlow() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialLoginButton() const = 0;
  // Each pose of the monster has its own getter instead of an enumeration argument. A further pose
  // therefore means a new pure virtual method here and in each concrete provider.
  [[nodiscard]] virtual platform::display::TexturePtr tutorialMonsterCheering() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialMonsterSad() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialMonsterSmiling() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialMonsterWaving() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialNeighbors() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialQuestionMark() const = 0;
  [[nodiscard]] virtual platform::display::TexturePtr tutorialSmallBubble() const = 0;
};

}  // namespace tessilon
