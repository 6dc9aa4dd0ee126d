/*
 * Turns one lobby record into a row's label, icon and accessory button. A single classifier,
 * caseOf, decides how the record stands from the viewer's side, and the label, icon and accessory
 * all switch on its result, so the three agree. The constructor installs callbacks that classify
 * the record afresh on each call and keep no result between calls. Classifying calls the viewer's
 * isMyId, so every path checks known() first.
 */
#include "tessilon/view/lobby/OnlineGameRenderer.h"

#include <algorithm>
#include <cmath>

#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/PlayerText.h"
#include "tessilon/util/formatTime.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using platform::backend::EntityPtr;
using platform::display::TexturePtr;
using platform::mvc::Body;

namespace {

// The pointer form of any_cast yields null instead of throwing. The stored type must be exactly
// EntityPtr: a shared pointer to a derived record would also come out as null.
EntityPtr recordOf(const std::any& record) {
  const auto* entity = std::any_cast<EntityPtr>(&record);
  return entity ? *entity : nullptr;
}

std::string fillIn(const char* text, const std::vector<Body>& parameters) {
  return Log::format(text, parameters);
}

std::string modeTitle(std::int32_t mode) { return getString("gamemode.title." + std::to_string(mode)); }

/// A member of a packed player as text or number, with a default.
std::string packedText(const OnlineGameVO::Packed& player, const char* key) {
  const auto at = player.find(key);
  return at != player.end() ? at->second.asString() : std::string();
}
double packedNumber(const OnlineGameVO::Packed& player, const char* key) {
  const auto at = player.find(key);
  return at != player.end() ? at->second.asDouble() : 0;
}

// The pointers refer into the game's own players list, so they hold only while that game lives and
// the list is unchanged. A side missing from the list stays null.
struct Sides {
  const OnlineGameVO::Packed* me = nullptr;
  const OnlineGameVO::Packed* enemy = nullptr;
  std::size_t myIndex = 0;
};

// Whoever is not player 1 is taken as the second player. With one entry in the list and player 2
// looking, myIndex is 1, so me stays null and enemy points at entry 0.
Sides sidesOf(const OnlineGameVO& game, const LobbyViewer& viewer) {
  Sides sides;
  sides.myIndex = viewer.isMyId(game.player1Id) ? 0 : 1;
  if (game.players.size() > sides.myIndex) sides.me = &game.players[sides.myIndex];
  if (game.players.size() > 1 - sides.myIndex) sides.enemy = &game.players[1 - sides.myIndex];
  return sides;
}

std::string nameOf(const OnlineGameVO::Packed* player) {
  return player ? PlayerText::oneLine(packedText(*player, "n")) : std::string();
}

// Other is a match neither running nor ended; None is a null record or one of neither type.
enum class Case { Sent, Random, Received, MyMove, TheirMove, Won, Lost, Other, None };

Case caseOf(const EntityPtr& record, const LobbyViewer& viewer) {
  if (const auto challenge = std::dynamic_pointer_cast<OnlineChallengeVO>(record)) {
    // Tested before the challengee, so a challenge by someone else counts as received even if it
    // names nobody.
    if (!viewer.isMyId(challenge->challengerId)) return Case::Received;
    return challenge->challengeeId && !challenge->challengeeId->empty() ? Case::Sent : Case::Random;
  }
  const auto game = std::dynamic_pointer_cast<OnlineGameVO>(record);
  if (!game) return Case::None;
  const auto sides = sidesOf(*game, viewer);
  switch (game->status) {
    case OnlineGameVO::STATUS_RUNNING:
      // Any index other than the viewer's own reads as the other side's move.
      return static_cast<std::size_t>(game->playerIdx) == sides.myIndex ? Case::MyMove : Case::TheirMove;
    case OnlineGameVO::STATUS_ENDED: {
      // A missing side or score counts as 0, so 0 against 120 is lost.
      const double mine = sides.me ? packedNumber(*sides.me, "p") : 0;
      const double theirs = sides.enemy ? packedNumber(*sides.enemy, "p") : 0;
      return mine > theirs ? Case::Won : Case::Lost;  // a tie reads as lost
    }
    default:
      return Case::Other;
  }
}

}  // namespace

OnlineGameRenderer::OnlineGameRenderer(std::shared_ptr<const LobbyViewer> viewer)
    : OnlineItemRenderer("onlineSelectGame", "onlineAbortGame", FONT_SIZE, std::move(viewer)) {
  // The callbacks capture this and must not outlive the renderer. They need this->viewer() because
  // the constructor's parameter hides the method and has already been moved from.
  setLabelFunction([this](const std::any& record) { return labelFor(recordOf(record), this->viewer()); });
  setIconFunction([this](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto& p = TessilonSprite::bitmapProvider;
    if (!p || !this->viewer().known()) return nullptr;
    switch (caseOf(recordOf(record), this->viewer())) {
      case Case::Sent:
      case Case::Random:
      case Case::TheirMove:
        return iconOf(p->popUpOnlineIconWait());
      case Case::Received:
        return iconOf(p->popUpOnlineIconChallenge());
      case Case::MyMove:
        return iconOf(p->popUpOnlineIconPlay());
      case Case::Won:
        return iconOf(p->popUpOnlineIconOverWon());
      case Case::Lost:
        return iconOf(p->popUpOnlineIconOverLost());
      case Case::Other:
        return iconOf(p->popUpOnlineIconSelect());
      case Case::None:
        break;
    }
    return nullptr;
  });
  setAccessoryFunction([this](const std::any& record) -> platform::display::DisplayObjectPtr {
    const auto& p = TessilonSprite::bitmapProvider;
    if (!p || !this->viewer().known()) return nullptr;
    const auto red = p->accessoryButtonRedSkin();
    switch (caseOf(recordOf(record), this->viewer())) {
      case Case::Sent:
      case Case::Random:
      case Case::Received:
        return showAccessory(red, p->buttonIconWhiteOnlineCancel());
      case Case::MyMove:
        return showAccessory(red, p->buttonIconWhiteOnlineAbort());
      case Case::Won:
      case Case::Lost:
      case Case::Other:
        return showAccessory(red, p->buttonIconWhiteOnlineRemove());
      case Case::TheirMove:
      case Case::None:
        break;
    }
    // Only cases without an action get here; a button the row already has is hidden, and a row
    // without one is left alone.
    if (accessoryButton()) accessoryButton()->setVisible(false);
    return nullptr;
  });
}

std::string OnlineGameRenderer::labelFor(const EntityPtr& record, const LobbyViewer& viewer) {
  if (!viewer.known() || !record) return "";
  const Case which = caseOf(record, viewer);
  if (const auto challenge = std::dynamic_pointer_cast<OnlineChallengeVO>(record)) {
    const std::string mode = modeTitle(challenge->gameMode);
    switch (which) {
      case Case::Sent:
        return fillIn(CHALLENGE_SENT, {Body(PlayerText::oneLine(challenge->challengeeName)), Body(mode)});
      case Case::Random:
        return fillIn(CHALLENGE_RANDOM, {Body(mode)});
      // Only Received is left here, as caseOf gives a challenge no other case.
      default:
        return fillIn(CHALLENGE_RECEIVED, {Body(PlayerText::oneLine(challenge->challengerName)), Body(mode)});
    }
  }
  const auto game = std::dynamic_pointer_cast<OnlineGameVO>(record);
  if (!game) return "";
  const auto sides = sidesOf(*game, viewer);
  const std::string enemy = nameOf(sides.enemy);
  // a time from a record that makes no sense reads as none left, never as an overflow
  const double remaining =
      std::isfinite(game->remainingTime) ? std::clamp(game->remainingTime, 0.0, 1e15) : 0.0;
  // The finite check has to come before the clamp, which would let NaN through to the integer
  // cast. A remaining time of 90.7 becomes 90, and -3 becomes 0.
  const std::string left = formatTime(static_cast<std::int64_t>(std::floor(remaining)));
  switch (which) {
    case Case::MyMove:
      return fillIn(GAME_VERSUS, {Body(enemy)}) + fillIn(GAME_MY_MOVE, {Body(left)});
    case Case::TheirMove:
      return fillIn(GAME_VERSUS, {Body(enemy)}) + fillIn(GAME_THEIR_MOVE, {Body(enemy), Body(left)});
    case Case::Won:
      return fillIn(GAME_WON, {Body(enemy)});
    case Case::Lost:
      return fillIn(GAME_LOST, {Body(enemy)});
    // Only Case::Other arrives here, so every status besides running, ended and aborted reads as
    // out of time.
    default:
      return fillIn(game->status == OnlineGameVO::STATUS_ABORTED ? GAME_ABORTED : GAME_TIMED_OUT,
                    {Body(enemy)});
  }
}

Body OnlineGameRenderer::bodyOf(const std::any& record) const { return Body(recordOf(record)); }

}  // namespace tessilon
