/*
 * Keeps the match's players in a map by id, plus two shared pointers that single out the device's
 * own player and the one whose turn it is. Nearly all reads and writes go to the current player's
 * record, so setCurrentPlayer() decides whom a later setter changes. Flag setters share store(),
 * which reports whether the value really changed, and the caller then decides whether to notify.
 * Some notifications go out for whoever is playing, others only if the current player is the own
 * player, and the hint and exchange counters also require a local human.
 */
#include "tessilon/model/PlayerProxy.h"

#include <algorithm>

#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"

namespace tessilon {
namespace {

// The list has one element per entry of the argument, null entries included, although
// removeCoins() and addCoins() skip those when they edit the hand.
platform::mvc::Body listOf(const std::vector<CoinPtr>& coins) {
  platform::mvc::BodyList list;
  list.reserve(coins.size());
  for (const auto& coin : coins) list.emplace_back(coin);
  return platform::mvc::Body(std::move(list));
}

}  // namespace

PlayerProxy::PlayerProxy() : BaseProxy(NAME) {}

void PlayerProxy::setMyPlayer(PlayerPtr player) {
  // Compares pointers, not ids: another record with the same id counts as a change and is
  // announced.
  if (player == _myPlayer) return;
  _myPlayer = std::move(player);
  sendNotification(PlayerNotifications::MY_PLAYER_CHANGED);
}

void PlayerProxy::setCurrentPlayer(PlayerPtr player) {
  if (player == _currentPlayer) return;
  _currentPlayer = std::move(player);
  sendNotification(GameNotifications::CURRENT_PLAYER_CHANGED);
}

void PlayerProxy::addPlayer(const PlayerPtr& player) {
  if (!player) return;
  // A second player with the same id replaces the first in the map, but _currentPlayer and
  // _myPlayer keep pointing to the record they already had.
  _players[player->id] = player;
  // For the first player, CURRENT_PLAYER_CHANGED is sent before _myPlayer is set, so isMe() is
  // still false at that moment.
  if (!_currentPlayer) setCurrentPlayer(player);
  if (!_myPlayer) setMyPlayer(player);
}

PlayerPtr PlayerProxy::getPlayer(const std::string& id) const {
  auto it = _players.find(id);
  return it == _players.end() ? nullptr : it->second;
}

bool PlayerProxy::isMe(const PlayerVO& player) const { return _myPlayer && player.id == _myPlayer->id; }

bool PlayerProxy::isMePlaying() const {
  // Being the own player is not enough here: the record must also belong to a local human.
  // currentIsMe() leaves that last test out.
  return _currentPlayer && _myPlayer && isMe(*_currentPlayer) && _currentPlayer->isLocalHuman();
}

void PlayerProxy::clear() {
  _players.clear();
  // With both pointers empty, the next addPlayer() again makes its player current and own.
  _currentPlayer = nullptr;
  _myPlayer = nullptr;
}

bool PlayerProxy::currentIsMe() const { return _currentPlayer && isMe(*_currentPlayer); }

// The member pointer picks the flag, so one function serves all compared flags. False means either
// that there is no current player or that the value was already stored; in both cases the caller
// stays silent.
bool PlayerProxy::store(bool PlayerVO::*flag, bool value) {
  if (!_currentPlayer || (*_currentPlayer).*flag == value) return false;
  (*_currentPlayer).*flag = value;
  return true;
}

bool PlayerProxy::hasToken() const { return _currentPlayer && _currentPlayer->hasPlayToken; }

void PlayerProxy::setHasToken(bool value) {
  if (store(&PlayerVO::hasPlayToken, value)) sendNotification(PlayerNotifications::TOKEN_CHANGED);
}

bool PlayerProxy::isAllowedToUndo() const { return _currentPlayer && _currentPlayer->isAllowedToUndo; }

void PlayerProxy::setIsAllowedToUndo(bool value) {
  // store() has to come first in the condition: the flag is then kept for an opponent too, and
  // only the notification depends on currentIsMe().
  if (store(&PlayerVO::isAllowedToUndo, value) && currentIsMe()) {
    sendNotification(PlayerNotifications::UNDO_ALLOWED_CHANGED);
  }
}

void PlayerProxy::setIsAllowedToRequestHint(bool value) {
  if (store(&PlayerVO::isAllowedToRequestHint, value) && currentIsMe()) {
    sendNotification(PlayerNotifications::REQUEST_HINT_ALLOWED_CHANGED);
  }
}

bool PlayerProxy::isAllowedToChange() const { return _currentPlayer && _currentPlayer->isAllowedToChange; }

void PlayerProxy::setIsAllowedToChange(bool value) {
  if (store(&PlayerVO::isAllowedToChange, value) && currentIsMe()) {
    sendNotification(PlayerNotifications::CHANGE_ALLOWED_CHANGED);
  }
}

bool PlayerProxy::hasInteracted() const { return _currentPlayer && _currentPlayer->hasInteracted; }

void PlayerProxy::setHasInteracted(bool value) {
  if (!_currentPlayer) return;
  _currentPlayer->hasInteracted = value;
  // Runs on every write of true, even a repeated one, but both setters compare first, so flags
  // that are already false send nothing.
  if (value) {
    setHasFolded(false);
    setIsReadyToFold(false);
  }
}

bool PlayerProxy::didFinishLastRound() const { return _currentPlayer && _currentPlayer->didFinishLastRound; }

void PlayerProxy::setDidFinishLastRound(bool value) {
  if (_currentPlayer) _currentPlayer->didFinishLastRound = value;
}

bool PlayerProxy::hasFolded() const { return _currentPlayer && _currentPlayer->hasFolded; }

void PlayerProxy::setHasFolded(bool value) {
  if (store(&PlayerVO::hasFolded, value)) sendNotification(PlayerNotifications::FOLDED_CHANGED);
}

bool PlayerProxy::isReadyToFold() const { return _currentPlayer && _currentPlayer->isReadyToFold; }

void PlayerProxy::setIsReadyToFold(bool value) {
  if (store(&PlayerVO::isReadyToFold, value)) sendNotification(PlayerNotifications::READY_TO_FOLD_CHANGED);
}

double PlayerProxy::points() const { return _currentPlayer ? _currentPlayer->points : 0; }

void PlayerProxy::setPoints(double value) {
  // The raw value is compared and the raised one stored: with 0 points, writing -5 passes this
  // test, stores 0 again and still sends POINTS_CHANGED.
  if (!_currentPlayer || _currentPlayer->points == value) return;
  _currentPlayer->points = std::max(value, 0.0);
  sendNotification(PlayerNotifications::POINTS_CHANGED);
}

std::int32_t PlayerProxy::status() const {
  return _currentPlayer ? _currentPlayer->status : PlayerStatus::NONE;
}

void PlayerProxy::setStatus(std::int32_t value) {
  if (!_currentPlayer || _currentPlayer->status == value) return;
  _currentPlayer->status = value;
  sendNotification(PlayerNotifications::STATUS_CHANGED);
}

std::int32_t PlayerProxy::hintsUsedInRound() const {
  return _currentPlayer ? _currentPlayer->hintsUsedInRound : 0;
}

void PlayerProxy::setHintsUsedInRound(std::int32_t value) {
  // Capped before the comparison, so once the cap is stored a higher value compares equal and
  // sends nothing.
  value = std::min(value, static_cast<std::int32_t>(Constants::MAX_HINTS_PER_ROUND));
  if (!_currentPlayer || _currentPlayer->hintsUsedInRound == value) return;
  _currentPlayer->hintsUsedInRound = value;
  if (isMePlaying()) sendNotification(PlayerNotifications::HINTS_USED_PER_ROUND_CHANGED, value);
}

std::int32_t PlayerProxy::availableChanges() const {
  return _currentPlayer ? _currentPlayer->availableChanges : Constants::AVAILABLE_CHANGES;
}

void PlayerProxy::setAvailableChanges(std::int32_t value) {
  if (!_currentPlayer || _currentPlayer->availableChanges == value) return;
  _currentPlayer->availableChanges = value;
  if (isMePlaying()) sendNotification(PlayerNotifications::AVAILABLE_CHANGES_CHANGED, value);
}

double PlayerProxy::pointsMultiplier() const { return _currentPlayer ? _currentPlayer->pointsMultiplier : 1; }

void PlayerProxy::setPointsMultiplier(double value) {
  if (!_currentPlayer || _currentPlayer->pointsMultiplier == value) return;
  _currentPlayer->pointsMultiplier = value;
  sendNotification(PlayerNotifications::POINTS_MULTIPLIER_CHANGED);
}

int PlayerProxy::numCoins() const {
  return _currentPlayer ? static_cast<int>(_currentPlayer->coins.size()) : 0;
}

CoinPtr PlayerProxy::getCoinByNumber(std::int32_t number) const {
  if (!_currentPlayer) return nullptr;
  for (const auto& coin : _currentPlayer->coins) {
    if (coin->number == number) return coin;
  }
  return nullptr;
}

void PlayerProxy::removeCoins(const std::vector<CoinPtr>& coins) {
  if (!_currentPlayer) return;
  // Do not pass the current player's own coins vector: the loop edits that hand while it walks the
  // argument.
  for (const auto& coin : coins) {
    if (coin) _currentPlayer->removeCoin(*coin);
  }
  // The body lists the tiles as passed in, whether or not they were in the hand. It is sent after
  // the hand has been edited and before the general COINS_CHANGED.
  if (currentIsMe()) sendNotification(PlayerNotifications::COINS_REMOVED, listOf(coins));
  sendNotification(PlayerNotifications::COINS_CHANGED, _currentPlayer);
}

void PlayerProxy::addCoins(const std::vector<CoinPtr>& coins) {
  if (!_currentPlayer) return;
  for (const auto& coin : coins) {
    if (coin) _currentPlayer->addCoin(coin);
  }
  if (currentIsMe()) sendNotification(PlayerNotifications::COINS_ADDED, listOf(coins));
  sendNotification(PlayerNotifications::COINS_CHANGED, _currentPlayer);
}

void PlayerProxy::updatePointHistory() {
  if (_currentPlayer) _currentPlayer->addHistoryEntry(_currentPlayer->points);
}

}  // namespace tessilon
