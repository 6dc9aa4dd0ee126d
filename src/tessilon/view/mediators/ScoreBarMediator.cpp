/*
 * Hands the score bar's panels to players as they join and routes later changes to the right one.
 * The map from player id to panel is the shared state: onPlayerJoined fills it, the player
 * notifications look up the current player's panel in it, and CLEAR_UI empties it together with
 * the panel count. A match therefore needs a CLEAR_UI before its players join, or the old panels
 * still count as taken. The time display is driven separately by the game notifications.
 */
#include "tessilon/view/mediators/ScoreBarMediator.h"

#include <cmath>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon {

using platform::mvc::Body;

namespace {

// Points are kept unrounded; the panel shows whole points.
std::int32_t wholePoints(double points) { return static_cast<std::int32_t>(points); }

}  // namespace

ScoreBarMediator::ScoreBarMediator(std::shared_ptr<IScoreBar> bar)
    : BaseMediator(NAME), _bar(std::move(bar)) {}

// Looked up afresh at each call, so it follows a change of turn. Callers must expect null, both
// before there is a current player and when that player got no panel.
std::shared_ptr<IScoreDisplay> ScoreBarMediator::currentPlayerDisplay() const {
  const auto current = playerProxy->currentPlayer();
  if (!current) return nullptr;
  const auto it = _playerDisplayIndexes.find(current->id);
  return it == _playerDisplayIndexes.end() ? nullptr : it->second;
}

void ScoreBarMediator::initializeNotifications() {
  addNotificationHandler(Notifications::CLEAR_UI, [this] {
    _bar->setTimeDisplayVisible(false);
    for (const auto& [id, display] : _playerDisplayIndexes) {
      display->setPlayerName("");
      _bar->removeDisplay(display);
    }
    // Cleared only after the loop, since the map is the record of which panels have to come off
    // the bar.
    _playerDisplayIndexes.clear();
    _displayedPlayers = 0;
  });
  addNotificationHandler(
      GameNotifications::PLAYER_JOINED_GAME,
      [this](const Body& body) {
        if (auto player = body.as<PlayerVO>()) onPlayerJoined(player);
      },
      true);
  addNotificationHandler(GameNotifications::CURRENT_PLAYER_CHANGED, [this] {
    const auto current = playerProxy->currentPlayer();
    // Sets each panel, so the previous player's is switched off in the same pass; with no current
    // player all become inactive.
    for (const auto& [id, display] : _playerDisplayIndexes) display->setActive(current && id == current->id);
  });
  addNotificationHandler(GameNotifications::GAME_CREATED, [this] {
    // Switched on only for time attack; END_GAME and CLEAR_UI switch it off again.
    if (gameProxy->gameType() == GameType::TIME_ATTACK) _bar->setTimeDisplayVisible(true);
    _bar->setGameMode(gameProxy->gameMode());
  });
  // Fractions of the remaining time are cut off, not rounded: 59.9 shows as 59.
  addNotificationHandler(
      GameNotifications::REMAINING_TIME_CHANGED,
      [this](const Body& body) { _bar->setTime(static_cast<std::int32_t>(std::trunc(body.asDouble()))); },
      true);
  addNotificationHandler(Notifications::END_GAME, [this] { _bar->setTimeDisplayVisible(false); });
  addNotificationHandler(PlayerNotifications::POINTS_CHANGED, [this] {
    if (auto display = currentPlayerDisplay()) display->setPoints(wholePoints(playerProxy->points()));
  });
  addNotificationHandler(PlayerNotifications::STATUS_CHANGED, [this] {
    if (auto display = currentPlayerDisplay()) display->setStatus(playerProxy->status());
  });
  addNotificationHandler(PlayerNotifications::POINTS_MULTIPLIER_CHANGED, [this] {
    if (auto display = currentPlayerDisplay()) {
      // The fraction is dropped before the comparison, so 1.5 becomes 1 and stays hidden, while 2
      // is shown.
      const auto multiplier = static_cast<std::int32_t>(playerProxy->pointsMultiplier());
      display->setMultiplierVisible(multiplier != 1);
      display->setMultiplier(multiplier);
    }
  });
}

void ScoreBarMediator::onPlayerJoined(const PlayerPtr& player) {
  // a match has at most two players; a third join without a clear is ignored
  if (_displayedPlayers >= 2) return;
  // Offline, places follow the order of joining: the first player gets 0, the second 1.
  std::int32_t place = _displayedPlayers;
  std::int32_t type = 0;
  std::string name;
  if (gameProxy->isOnline()) {
    // This device's player keeps the left place beside the rack whichever seat it has in
    // the match, and the opponent's panel says who that is.
    const bool mine = TessilonFacade::onlineProxy()->isMyId(player->id);
    // Type 0 is a local player, 1 an AI player and 2 an online opponent, the only one whose name
    // is shown.
    type = mine ? 0 : 2;
    if (!mine) name = player->name;
    place = mine ? 0 : 1;
    // Two players who both have foreign ids would both want place 1; the second then moves to
    // place 0.
    if (isTaken(place)) place = 1 - place;
  } else if (player->isControlledByAI) {
    type = 1;
  }
  const auto display = _bar->getDisplay(place);
  // Leaving here changes neither the map nor the count, so the join has no effect.
  if (!display || isTaken(place)) return;
  _bar->addDisplay(display);
  display->setPlayerType(type);
  display->setPlayerName(name);
  display->setPoints(wholePoints(player->points));
  display->setStatus(player->status);
  const auto multiplier = static_cast<std::int32_t>(player->pointsMultiplier);
  display->setMultiplierVisible(multiplier != 1);
  display->setMultiplier(multiplier);
  const auto current = playerProxy->currentPlayer();
  // The player may hold the play token before being the current player, so either condition lights
  // the panel.
  display->setActive(player->hasPlayToken || (current && current->id == player->id));
  _playerDisplayIndexes[player->id] = display;
  ++_displayedPlayers;
}

// Compares the panels themselves, because the map does not store places.
bool ScoreBarMediator::isTaken(std::int32_t place) const {
  const auto display = _bar->getDisplay(place);
  for (const auto& [id, handed] : _playerDisplayIndexes) {
    if (handed == display) return true;
  }
  return false;
}

}  // namespace tessilon
