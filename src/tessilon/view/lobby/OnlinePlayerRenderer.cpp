/*
 * Fills the shared lobby row for a player record by installing three functions: one for the label,
 * one for the icon and one for the accessory. Each unpacks the record through playerOf and gives
 * an empty result when there is no player in it. The source of the player picks the icon and
 * decides whether labelFor adds a bracketed real name. The viewer's isFriend picks between the red
 * and the green accessory, and the base class sends the events with the body made by bodyOf.
 */
#include "tessilon/view/lobby/OnlinePlayerRenderer.h"

#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/PlayerText.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using platform::mvc::Body;

namespace {

// The pointer form of any_cast yields null for a record of another type where the reference form
// would throw. A wrong record and an empty player pointer thus look the same to the callers.
OnlinePlayerPtr playerOf(const std::any& record) {
  const auto* player = std::any_cast<OnlinePlayerPtr>(&record);
  return player ? *player : nullptr;
}

// Decides in labelFor whether realName is used at all. A source added to the icon function needs
// an entry here too, or its real name stays hidden.
bool knownSource(const std::string& source) {
  return source == OnlinePlayerVO::SOURCE_USER || source == OnlinePlayerVO::SOURCE_FACEBOOK ||
         source == OnlinePlayerVO::SOURCE_GAMECENTER || source == OnlinePlayerVO::SOURCE_GOOGLE_PLAY;
}

}  // namespace

OnlinePlayerRenderer::OnlinePlayerRenderer(std::shared_ptr<const LobbyViewer> viewer)
    : OnlineItemRenderer("onlineChallengePlayer", "onlineAddOrRemoveFriend", FONT_SIZE, std::move(viewer)) {
  setLabelFunction([](const std::any& record) {
    const auto player = playerOf(record);
    return player ? labelFor(*player) : std::string();
  });
  setIconFunction([this](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto player = playerOf(record);
    const auto& p = TessilonSprite::bitmapProvider;
    if (!player || !p) return nullptr;
    if (player->source == OnlinePlayerVO::SOURCE_USER) return iconOf(p->buttonIconColorMail());
    if (player->source == OnlinePlayerVO::SOURCE_FACEBOOK) return iconOf(p->buttonIconColorFacebook());
    if (player->source == OnlinePlayerVO::SOURCE_GAMECENTER) return iconOf(p->buttonIconColorGameCenter());
    if (player->source == OnlinePlayerVO::SOURCE_GOOGLE_PLAY) return iconOf(p->buttonIconColorGooglePlay());
    // Reached by players from any other source, the same ones for which knownSource is false.
    return iconOf(p->popUpOnlineIconSelect());
  });
  setAccessoryFunction([this](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto player = playerOf(record);
    const auto& p = TessilonSprite::bitmapProvider;
    if (!player || !p) return nullptr;
    // Written with this-> because the constructor's parameter, already moved from, hides the
    // method of the same name. An unset isFriend counts as no friend, so the row offers to add the
    // player.
    if (const auto& isFriend = this->viewer().isFriend; isFriend && isFriend(*player))
      return showAccessory(p->accessoryButtonRedSkin(), p->buttonIconWhiteOnlineRemoveFriend());
    return showAccessory(p->accessoryButtonGreenSkin(), p->buttonIconWhiteOnlineAddFriend());
  });
}

// With name "zed" and ranking 950, an unknown source gives "zed (950)". A SOURCE_USER player whose
// realName is "abc@def" gives "zed (950) [abc@*****]".
std::string OnlinePlayerRenderer::labelFor(const OnlinePlayerVO& player) {
  const std::string name = PlayerText::oneLine(player.name);
  const std::string ranking = formatNumber(player.ranking);
  if (!knownSource(player.source)) return Log::format("{0} ({1})", {Body(name), Body(ranking)});
  std::string real = PlayerText::oneLine(player.realName);
  // The at sign is looked up in the raw realName, and the part before it is shortened to MAX_CHARS
  // - 6, because the "@*****" added behind it takes six characters.
  if (player.source == OnlinePlayerVO::SOURCE_USER) {
    // an e-mail address is shown only up to its at sign
    if (const auto at = player.realName.find('@'); at != std::string::npos)
      real = PlayerText::oneLine(player.realName.substr(0, at), PlayerText::MAX_CHARS - 6) + "@*****";
  }
  // an e-mail player's address is nobody else's: nothing to show beside the name
  if (real.empty()) return Log::format("{0} ({1})", {Body(name), Body(ranking)});
  return Log::format("{0} ({1}) [{2}]", {Body(name), Body(ranking), Body(real)});
}

// Called by the base class for row and accessory taps alike. The body holds the shared player
// pointer, which is null if the record was no player.
Body OnlinePlayerRenderer::bodyOf(const std::any& record) const { return Body(playerOf(record)); }

}  // namespace tessilon
