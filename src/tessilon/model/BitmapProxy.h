/*
 * Declares the proxy that answers a request for a named picture, font or effect with a shared
 * handle or a name. Callers come in through the IBitmapProvider overrides, or through texture()
 * with a raw key. Apart from initializeTextures(), which fills the placeholder and the three
 * effect configurations, the public look-ups are const. Two kinds of result are still stored by
 * const calls, in mutable members: the message bubbles and the coin hit mask. Those members are
 * shared by all callers of one proxy and have no lock of their own in this class.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Texture.h"
#include "tessilon/interfaces/IBitmapProvider.h"
#include "tessilon/model/BaseProxy.h"

namespace tessilon {

/// The catalogue of pictures, fonts, swatches and particle effects, answered from the
/// loaded assets (Assets::assets). It owns no pictures except the placeholder.
///
/// Registered by the facade before the assets load; initializeTextures() runs once after
/// they are in. Before that the placeholder and particle effects are null, and texture
/// look-ups find nothing until the assets are loaded.
class BitmapProxy : public BaseProxy, public IBitmapProvider {
 public:
  using TexturePtr = platform::display::TexturePtr;
  // The constructor passes this text to BaseProxy, so a change here also changes the name under
  // which the base class holds the proxy.
  static constexpr const char* NAME = "BitmapProxy";
  static constexpr const char* WHITE_FONT = "arch_white";
  static constexpr const char* GREEN_FONT = "arch_green";
  // The three effect keys are matched as text against the loaded assets. Renaming an effect file
  // therefore needs the same change here, and a key that finds nothing shows up only at run time,
  // in the error of initializeTextures().
  static constexpr const char* EXPLOSION_EFFECT = "explosion_pex";
  static constexpr const char* WHIRL_EFFECT = "whirl_pex";
  static constexpr const char* STARFIRE_EFFECT = "starfire_pex";
  // Both bubble keys are plain asset keys without the cache prefix. In _textureBuffer the first
  // one is filed under "3_vertical_popup/messages/bubble_me", so a search of the buffer with the
  // bare key finds nothing.
  static constexpr const char* MY_MESSAGE_BUBBLE = "popup/messages/bubble_me";
  static constexpr const char* OTHER_MESSAGE_BUBBLE = "popup/messages/bubble_friend";

  // Only the name is set here and no asset is touched, so the proxy can be built at any point of
  // the start-up. The pointer members begin as null and the bubble buffer begins empty.
  BitmapProxy() : BaseProxy(NAME) {}

  /// Makes the placeholder and reads the three particle effects from the loaded assets.
  /// `handleLostContext` changes nothing here (textures are rebuilt by the renderer).
  /// The error names an effect that is missing or unreadable; the others are still read.
  [[nodiscard]] std::optional<std::string> initializeTextures(bool handleLostContext);

  /// The texture of a key as the loaded assets hold it, or nullptr.
  [[nodiscard]] TexturePtr texture(const std::string& key) const;

  // IBitmapProvider
  [[nodiscard]] TexturePtr placeHolder() const override { return _dummyTexture; }
  // The result points to const pixels: callers share the image and can keep it alive, but must
  // copy it before they change anything.
  [[nodiscard]] std::shared_ptr<const platform::render::PixelImage> getCoinBackgroundBitmap() const override;
  // Although const, this call may write _coinMask and _coinMaskSource, since the mask is made on
  // first use. Calls from several threads would need a lock around them.
  [[nodiscard]] std::shared_ptr<const platform::display::PixelMask> getCoinHitMask() const override;
  // This accessor and the next two hand out the stored pointer and load nothing themselves. A
  // caller that asks before initializeTextures() gets null, so the result has to be tested, or the
  // call made after the start-up step.
  [[nodiscard]] ParticleConfigPtr explosionEffectConfig() const override { return _explosionEffectConfig; }
  [[nodiscard]] ParticleConfigPtr whirlEffectConfig() const override { return _whirlEffectConfig; }
  [[nodiscard]] ParticleConfigPtr starfireEffectConfig() const override { return _starfireEffectConfig; }
  // The two font look-ups return a name as text, not a font object or a texture, so the caller
  // still has to pass the result to whatever draws the text.
  [[nodiscard]] std::string getSizedFont(int size) const override;
  [[nodiscard]] std::string getGreenFont(int size) const override;
  [[nodiscard]] TexturePtr getColoredPixel(const std::string& code) const override;
  // A bubble is a set of textures held in a Scale3TexturesPtr, not a single TexturePtr, so it
  // cannot be passed where one picture is expected. Asking again for the same bubble can be
  // answered from _textureBuffer.
  [[nodiscard]] Scale3TexturesPtr myMessageBubble() const override;
  [[nodiscard]] Scale3TexturesPtr otherMessageBubble() const override;
  // The number look-ups take a plain int, so the signature does not limit the range. A caller must
  // expect that a number may have no picture of its own.
  [[nodiscard]] TexturePtr getCoinNumber(int number) const override;
  [[nodiscard]] TexturePtr getScoresNumber(int number) const override;
  [[nodiscard]] TexturePtr getPointsEffectNumber(int number) const override;
  [[nodiscard]] TexturePtr getPointsNegativeEffectNumber(int number) const override;
  [[nodiscard]] TexturePtr getMultiplierText(int multiplier) const override;
  [[nodiscard]] TexturePtr getMultiplierFull(int multiplier) const override;
  [[nodiscard]] TexturePtr getLevelStar(int level) const override;
  // Here the caller supplies part of the choice as text, so a misspelt name compiles and shows
  // only when the picture is looked up.
  [[nodiscard]] TexturePtr getPopUpRewardsIcon(const std::string& name) const override;
  [[nodiscard]] TexturePtr getMessageIcon(const std::string& name) const override;
  // The look-ups from here to getNotificationIcon() take bare 32-bit codes instead of enum types.
  // The compiler cannot tell a type from a status: getScoresType() and getScoresStatus() have the
  // same signature, and swapping them compiles without a warning.
  [[nodiscard]] TexturePtr getCoinBackground(std::int32_t type) const override;
  [[nodiscard]] TexturePtr getCoinIcon(std::int32_t type) const override;
  [[nodiscard]] TexturePtr getScoresType(std::int32_t type) const override;
  [[nodiscard]] TexturePtr getScoresStatus(std::int32_t status) const override;
  [[nodiscard]] TexturePtr getPlayerStatusBig(std::int32_t status) const override;
  [[nodiscard]] TexturePtr getExplosionEffect(std::int32_t quantity) const override;
  [[nodiscard]] TexturePtr getGameTypeIcon(std::int32_t type) const override;
  [[nodiscard]] TexturePtr getGameModeIcon(std::int32_t mode) const override;
  [[nodiscard]] TexturePtr getCoinDeckTypeIcon(std::int32_t type) const override;
  [[nodiscard]] TexturePtr getNotificationIcon(std::int32_t type) const override;
  // top level
  [[nodiscard]] TexturePtr background() const override;
  // Getters from here on take no argument, and the comment above each group gives the asset folder
  // of its keys. Each one overrides IBitmapProvider, so a new picture needs its declaration there
  // as well; without it the override here does not compile.
  [[nodiscard]] TexturePtr popUpBackground() const override;
  [[nodiscard]] TexturePtr scrollerBackground() const override;
  // "basics/"
  [[nodiscard]] TexturePtr calendarIconBackground() const override;
  [[nodiscard]] TexturePtr powerBarSmall() const override;
  // "buttons/"
  [[nodiscard]] TexturePtr accessoryButtonGreenSkin() const override;
  [[nodiscard]] TexturePtr accessoryButtonRedSkin() const override;
  [[nodiscard]] TexturePtr actionButtonSkin() const override;
  [[nodiscard]] TexturePtr popUpCloseButtonSkin() const override;
  [[nodiscard]] TexturePtr headerMenuSelectedButton() const override;
  [[nodiscard]] TexturePtr loginButton() const override;
  [[nodiscard]] TexturePtr logoutButton() const override;
  [[nodiscard]] TexturePtr mainMenuButtonSkin() const override;
  [[nodiscard]] TexturePtr menuButtonSkin() const override;
  [[nodiscard]] TexturePtr menuButtonDetailsBackground() const override;
  [[nodiscard]] TexturePtr menuButtonShadow() const override;
  [[nodiscard]] TexturePtr moreMissionsButtonRounded() const override;
  [[nodiscard]] TexturePtr newGameButtonSkin() const override;
  // This getter is grouped by the folder of its key, "buttons/", and not with the other
  // popUpOnline getters, which belong to "popup/online/".
  [[nodiscard]] TexturePtr popUpOnlineButton() const override;
  // The mission buttons here and the mission icons under "popup/missions/" are separate pictures
  // in separate folders, so pauseMissionButton() and pauseMissionIcon() are not interchangeable.
  [[nodiscard]] TexturePtr pauseMissionButton() const override;
  [[nodiscard]] TexturePtr playMissionButton() const override;
  [[nodiscard]] TexturePtr quickSkipButtonSkin() const override;
  [[nodiscard]] TexturePtr restartGameButtonSkin() const override;
  [[nodiscard]] TexturePtr retrySyncButtonSkin() const override;
  [[nodiscard]] TexturePtr wheelButtonSkin() const override;
  // "buttons/icons/"
  [[nodiscard]] TexturePtr promptUsePowerUpButtonIcon() const override;
  // Not to be confused with buttonIconWhiteBack(), whose key lies one folder deeper, in
  // "buttons/icons/white/".
  [[nodiscard]] TexturePtr backButtonIcon() const override;
  [[nodiscard]] TexturePtr buttonIconNewMessage() const override;
  // "buttons/icons/color/"
  [[nodiscard]] TexturePtr buttonIconColorChange() const override;
  [[nodiscard]] TexturePtr buttonIconColorFold() const override;
  [[nodiscard]] TexturePtr buttonIconColorHint() const override;
  [[nodiscard]] TexturePtr buttonIconColorHintPoints() const override;
  [[nodiscard]] TexturePtr buttonIconColorHintTessilons() const override;
  [[nodiscard]] TexturePtr buttonIconColorNew() const override;
  [[nodiscard]] TexturePtr buttonIconColorPass() const override;
  [[nodiscard]] TexturePtr buttonIconColorRewards() const override;
  [[nodiscard]] TexturePtr buttonIconColorScore() const override;
  [[nodiscard]] TexturePtr buttonIconColorUndo() const override;
  [[nodiscard]] TexturePtr buttonIconColorChat() const override;
  // The info picture exists in several folders: this one in colour, buttonIconWhiteInfo() in
  // white, and infoIcon() among the effects. Replacing one asset leaves the others as they are.
  [[nodiscard]] TexturePtr buttonIconColorInfo() const override;
  [[nodiscard]] TexturePtr buttonIconColorOnlineGuy() const override;
  [[nodiscard]] TexturePtr buttonIconColorOnlineRanking() const override;
  [[nodiscard]] TexturePtr buttonIconColorOnlineRefresh() const override;
  [[nodiscard]] TexturePtr buttonIconColorOnlineWins() const override;
  [[nodiscard]] TexturePtr buttonIconColorStarOverlay() const override;
  // "buttons/icons/white/"
  [[nodiscard]] TexturePtr buttonIconWhiteActivateReward() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteAwards() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteBack() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteChat() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteDices() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteDownloadZephrand() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteFriends() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteInfo() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteNewGame() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteNewOnlineGame() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteOnlineAbort() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteOnlineAddFriend() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteOnlineCancel() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteOnlineRemove() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteOnlineRemoveFriend() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteOnlineSearch() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteRankings() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteRefresh() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteRewards() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteScores() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteSearch() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteSendMessage() const override;
  [[nodiscard]] TexturePtr buttonIconWhiteWorld() const override;
  // "coins/overlays/"
  [[nodiscard]] TexturePtr coinBlueBorder() const override;
  [[nodiscard]] TexturePtr coinBlueOverlay() const override;
  [[nodiscard]] TexturePtr coinGreenBorder() const override;
  [[nodiscard]] TexturePtr coinMarkedOverlay() const override;
  [[nodiscard]] TexturePtr coinGreenOverlay() const override;
  [[nodiscard]] TexturePtr coinNewOverlay() const override;
  [[nodiscard]] TexturePtr coinRedOverlay() const override;
  [[nodiscard]] TexturePtr coinUnequalOverlay() const override;
  // "controls/"
  [[nodiscard]] TexturePtr calloutBackground() const override;
  [[nodiscard]] TexturePtr checkBoxSelectedSkin() const override;
  [[nodiscard]] TexturePtr checkBoxDefaultSkin() const override;
  [[nodiscard]] TexturePtr progressBarFill() const override;
  [[nodiscard]] TexturePtr progressBarTrack() const override;
  // "controls/prompt/"
  [[nodiscard]] TexturePtr promptDialogAcceptButton() const override;
  [[nodiscard]] TexturePtr promptDialogBackground() const override;
  [[nodiscard]] TexturePtr promptDialogCancelButton() const override;
  // "effects/"
  [[nodiscard]] TexturePtr errorIcon() const override;
  [[nodiscard]] TexturePtr infoIcon() const override;
  [[nodiscard]] TexturePtr luckyCharmEffect() const override;
  [[nodiscard]] TexturePtr multiplierRing() const override;
  // Unlike getLevelStar(), this takes no level: it stands for one fixed picture in "effects/".
  [[nodiscard]] TexturePtr bigLevelStar() const override;
  [[nodiscard]] TexturePtr rewardEffect() const override;
  [[nodiscard]] TexturePtr negativeRewardEffect() const override;
  [[nodiscard]] TexturePtr starEffect() const override;
  // "effects/notification/"
  [[nodiscard]] TexturePtr notificationBackground() const override;
  // "effects/points/negative/"
  [[nodiscard]] TexturePtr effectPointsMinus() const override;
  // The sign of a seconds effect is chosen by the method and not by an argument. This one and
  // secondsEffectPositive() take their pictures from sibling folders, so a caller has to branch on
  // the sign itself.
  [[nodiscard]] TexturePtr secondsEffectNegative() const override;
  // "effects/points/positive/"
  [[nodiscard]] TexturePtr effectPointsPlus() const override;
  [[nodiscard]] TexturePtr secondsEffectPositive() const override;
  // "effects/record/"
  [[nodiscard]] TexturePtr newRecordEffectBackground() const override;
  [[nodiscard]] TexturePtr newRecordEffectBadge() const override;
  [[nodiscard]] TexturePtr newRecordEffectIconLocal() const override;
  [[nodiscard]] TexturePtr newRecordEffectIconWorld() const override;
  // "popup/about/"
  [[nodiscard]] TexturePtr popUpRestartTutorialButtonSkin() const override;
  [[nodiscard]] TexturePtr popUpSendFeedbackButtonSkin() const override;
  // "popup/endgame/"
  [[nodiscard]] TexturePtr popUpGameEndBox() const override;
  [[nodiscard]] TexturePtr popUpGameEndInput() const override;
  [[nodiscard]] TexturePtr popUpGameEndRewardStar() const override;
  [[nodiscard]] TexturePtr popUpGameEndSadFace() const override;
  [[nodiscard]] TexturePtr popUpGameEndSaveButton() const override;
  [[nodiscard]] TexturePtr popUpGameEndTrophy() const override;
  // "popup/highscore/"
  [[nodiscard]] TexturePtr popUpHighscoreBackground() const override;
  [[nodiscard]] TexturePtr popUpHighscoreGameCenterButton() const override;
  [[nodiscard]] TexturePtr popUpHighscoreMedal() const override;
  [[nodiscard]] TexturePtr popUpHighscoreStar() const override;
  // "popup/login/"
  [[nodiscard]] TexturePtr popUpLoginBubble() const override;
  [[nodiscard]] TexturePtr popUpLoginCancelButton() const override;
  [[nodiscard]] TexturePtr popUpLoginDataEntryBox() const override;
  [[nodiscard]] TexturePtr popUpLoginFacebookButton() const override;
  [[nodiscard]] TexturePtr popUpLoginForgotPasswordButton() const override;
  [[nodiscard]] TexturePtr popUpLoginGameCenterButton() const override;
  [[nodiscard]] TexturePtr popUpLoginLocalButton() const override;
  // Three login buttons live side by side: loginButton() in "buttons/", this one in "popup/login/"
  // and tutorialLoginButton() in "tutorial/". Changing the look of all of them means changing
  // three assets.
  [[nodiscard]] TexturePtr popUpLoginLoginButton() const override;
  [[nodiscard]] TexturePtr popUpLoginMonster() const override;
  [[nodiscard]] TexturePtr popUpLoginUserButton() const override;
  // "popup/missions/"
  [[nodiscard]] TexturePtr pauseMissionIcon() const override;
  [[nodiscard]] TexturePtr playMissionIcon() const override;
  // "popup/online/"
  [[nodiscard]] TexturePtr popUpOnlineIconChallenge() const override;
  // The four buttonIconColor getters in this group read from "popup/online/", despite sharing
  // their prefix with the "buttons/icons/color/" group. Moving them there by name would make the
  // folder comment wrong for them.
  [[nodiscard]] TexturePtr buttonIconColorFacebook() const override;
  [[nodiscard]] TexturePtr buttonIconColorGameCenter() const override;
  [[nodiscard]] TexturePtr buttonIconColorGooglePlay() const override;
  [[nodiscard]] TexturePtr buttonIconColorMail() const override;
  [[nodiscard]] TexturePtr popUpOnlineIconOverLost() const override;
  [[nodiscard]] TexturePtr popUpOnlineIconOverWon() const override;
  [[nodiscard]] TexturePtr popUpOnlineIconPlay() const override;
  [[nodiscard]] TexturePtr popUpOnlineIconSelect() const override;
  [[nodiscard]] TexturePtr popUpOnlineIconWait() const override;
  // "popup/rewards/"
  [[nodiscard]] TexturePtr popUpRewardsActivateButton() const override;
  [[nodiscard]] TexturePtr popUpRewardsBoxOverlay() const override;
  [[nodiscard]] TexturePtr popUpRewardsDetailsCostsIcon() const override;
  [[nodiscard]] TexturePtr popUpRewardsToggleButtonUnselected() const override;
  [[nodiscard]] TexturePtr popUpRewardsToggleButtonSelected() const override;
  // "popup/status/"
  [[nodiscard]] TexturePtr busyBackground() const override;
  [[nodiscard]] TexturePtr loadingAnimation() const override;
  // "popup/wheel/"
  [[nodiscard]] TexturePtr wheelBackground() const override;
  [[nodiscard]] TexturePtr wheelOverlay() const override;
  // "tutorial/"
  [[nodiscard]] TexturePtr tutorialBanner() const override;
  [[nodiscard]] TexturePtr tutorialBigBubble() const override;
  [[nodiscard]] TexturePtr tutorialCoinBorder() const override;
  [[nodiscard]] TexturePtr tutorialFinger() const override;
  [[nodiscard]] TexturePtr tutorialCoinGlow() const override;
  [[nodiscard]] TexturePtr tutorialLoginButton() const override;
  [[nodiscard]] TexturePtr tutorialMonsterCheering() const override;
  [[nodiscard]] TexturePtr tutorialMonsterSad() const override;
  [[nodiscard]] TexturePtr tutorialMonsterSmiling() const override;
  [[nodiscard]] TexturePtr tutorialMonsterWaving() const override;
  [[nodiscard]] TexturePtr tutorialNeighbors() const override;
  [[nodiscard]] TexturePtr tutorialQuestionMark() const override;
  [[nodiscard]] TexturePtr tutorialSmallBubble() const override;

 private:
  /// The texture of a key, or the placeholder when the key is null.
  [[nodiscard]] TexturePtr textureOrPlaceholder(const char* key) const;
  // Builds or fetches the three-part set for a vertically stretched picture. It is const and can
  // still add to _textureBuffer because that map is mutable; `key` is the bare asset key, and the
  // buffer's own prefix is added to it.
  [[nodiscard]] Scale3TexturesPtr scale3Vertical(const std::string& key) const;

  // Held by shared pointer, so a view that received it from placeHolder() keeps the texture alive
  // even if this member is replaced later.
  TexturePtr _dummyTexture;                  ///< the 2 x 2 white placeholder
  ParticleConfigPtr _explosionEffectConfig;  ///< "explosion_pex"
  ParticleConfigPtr _whirlEffectConfig;      ///< "whirl_pex"
  ParticleConfigPtr _starfireEffectConfig;   ///< "starfire_pex"
  // The map owns a share of each bubble set, so a set stays alive between uses. The prefix in the
  // key keeps a three-part set distinct from any other form of the same picture that might be
  // stored here.
  mutable std::map<std::string, Scale3TexturesPtr>
      _textureBuffer;  ///< the chat bubbles, by "3_vertical_" + key
  mutable std::shared_ptr<const platform::display::PixelMask> _coinMask;  ///< made on first use
  // Kept beside the mask so that a later call can tell whether the mask still belongs to the
  // current bitmap. Sharing ownership also keeps the old bitmap's address from being reused, which
  // makes a comparison by pointer reliable. Both members have to be replaced together.
  mutable std::shared_ptr<const platform::render::PixelImage>
      _coinMaskSource;  ///< the bitmap it was made from
};

}  // namespace tessilon
