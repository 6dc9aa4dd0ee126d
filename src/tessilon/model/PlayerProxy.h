#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tessilon/model/BaseProxy.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon {

/// The players of the running match: which is the device's own player, whose turn
/// it is, and the one way to read and change the current player's token, rights,
/// points, status, counters, chain multiplier and hand.
///
/// Every write compares with the stored value and does nothing when equal;
/// otherwise it stores and notifies. Without a current player reads give the
/// record defaults and writes do nothing.
class PlayerProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "PlayerProxy";

  PlayerProxy();

  // players
  [[nodiscard]] const PlayerPtr& myPlayer() const { return _myPlayer; }
  /// "MY_PLAYER_CHANGED" on change.
  void setMyPlayer(PlayerPtr player);
  [[nodiscard]] const PlayerPtr& currentPlayer() const { return _currentPlayer; }
  /// "CURRENT_PLAYER_CHANGED" on change.
  void setCurrentPlayer(PlayerPtr player);
  /// Registers the player by id; the first one becomes current and own player.
  void addPlayer(const PlayerPtr& player);
  /// The registered player of an id, or none.
  [[nodiscard]] PlayerPtr getPlayer(const std::string& id) const;
  /// The player's id is the own player's; false without an own player.
  [[nodiscard]] bool isMe(const PlayerVO& player) const;
  /// The current player is the own player and a local human.
  [[nodiscard]] bool isMePlaying() const;
  /// Forgets every player, without notifications.
  void clear();

  // the current player's turn and rights
  [[nodiscard]] bool hasToken() const;
  void setHasToken(bool value);  ///< "PLAYER_TOKEN_CHANGED"
  [[nodiscard]] bool isAllowedToUndo() const;
  void setIsAllowedToUndo(bool value);  ///< "PLAYER_UNDO_ALLOWED_CHANGED", own player only
  /// Always true: the hint follows the token alone. The stored flag is still kept.
  [[nodiscard]] bool isAllowedToRequestHint() const { return true; }
  void setIsAllowedToRequestHint(bool value);  ///< "REQUEST_HINT_ALLOWED_CHANGED", own player only
  [[nodiscard]] bool isAllowedToChange() const;
  void setIsAllowedToChange(bool value);  ///< "PLAYER_CHANGE_ALLOWED_CHANGED", own player only
  [[nodiscard]] bool hasInteracted() const;
  /// Writing true also clears hasFolded and isReadyToFold (with their notifications).
  void setHasInteracted(bool value);
  [[nodiscard]] bool didFinishLastRound() const;
  void setDidFinishLastRound(bool value);  ///< stored without comparison, no notification
  [[nodiscard]] bool hasFolded() const;
  void setHasFolded(bool value);  ///< "PLAYER_FOLDED_CHANGED"
  [[nodiscard]] bool isReadyToFold() const;
  void setIsReadyToFold(bool value);  ///< "PLAYER_READY_TO_FOLD_CHANGED"

  // the current player's score and counters
  [[nodiscard]] double points() const;
  /// "PLAYER_POINTS_CHANGED"; compared before the value is raised to 0.
  void setPoints(double value);
  [[nodiscard]] std::int32_t status() const;
  void setStatus(std::int32_t value);  ///< "PLAYER_STATUS_CHANGED"
  [[nodiscard]] std::int32_t hintsUsedInRound() const;
  /// Capped at 4; "HINTS_USED_PER_ROUND_CHANGED" (body: the value) while the own human plays.
  void setHintsUsedInRound(std::int32_t value);
  [[nodiscard]] std::int32_t availableChanges() const;
  /// "AVAILABLE_CHANGES_CHANGED" (body: the value) while the own human plays.
  void setAvailableChanges(std::int32_t value);
  [[nodiscard]] double pointsMultiplier() const;
  void setPointsMultiplier(double value);  ///< "POINTS_MULTIPLIER_CHANGED"
  [[nodiscard]] int numCoins() const;

  // the current hand
  /// The first tile of the hand with that number, or none.
  [[nodiscard]] CoinPtr getCoinByNumber(std::int32_t number) const;
  /// Takes the tiles out by id; "PLAYER_COINS_REMOVED" (the tiles) for the own player,
  /// always "PLAYER_COINS_CHANGED" (the current player).
  void removeCoins(const std::vector<CoinPtr>& coins);
  void removeCoin(const CoinPtr& coin) { removeCoins({coin}); }
  /// Appends in order; "PLAYER_COINS_ADDED" (the tiles) for the own player, always
  /// "PLAYER_COINS_CHANGED" (the current player).
  void addCoins(const std::vector<CoinPtr>& coins);
  void addCoin(const CoinPtr& coin) { addCoins({coin}); }
  /// Appends the current points, cut to a 32-bit integer, to the point history.
  void updatePointHistory();

 private:
  [[nodiscard]] bool currentIsMe() const;
  /// Stores a flag of the current player; true when it changed.
  bool store(bool PlayerVO::*flag, bool value);

  PlayerPtr _myPlayer;                        ///< the device's own player
  PlayerPtr _currentPlayer;                   ///< whose turn it is
  std::map<std::string, PlayerPtr> _players;  ///< by id
};

}  // namespace tessilon
