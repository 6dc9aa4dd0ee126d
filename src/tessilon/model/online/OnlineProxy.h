#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Entity.h"
#include "platform/backend/IBackend.h"
#include "tessilon/model/BaseProxy.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

/// The model of online play: this device's backend player, the challenges and
/// matches the lobby lists, a cache of the friends' records, and push set-up.
///
/// All backend work goes through GameBackend and answers later with the
/// notifications named at each operation (see OnlineNotifications).
class OnlineProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "OnlineProxy";
  static constexpr std::int64_t PUSH_WINDOW_MS = 15000;  ///< a push this soon after asking opens its screen
  static constexpr const char* NICKNAME_UNCHECKED =
      "Your nickname could not be checked. Please check your internet connection and try again.";
  static constexpr const char* NICKNAME_TAKEN =
      "This nickname is already used by someone else. Please try again with another name!";
  /// Settings: the push sender id, and the social network's public profile service
  /// (the user id is appended to it).
  static constexpr const char* PUSH_SENDER_SETTING = "push.senderId";
  static constexpr const char* PROFILE_URL_SETTING = "facebook.profileUrl";

  using Packed = OnlineGameVO::Packed;

  OnlineProxy();

  // state
  /// The backend's current player and new empty lists; the lobby is stale.
  void reset();
  [[nodiscard]] const OnlinePlayerPtr& player() const { return _player; }
  [[nodiscard]] std::vector<OnlineGamePtr>& games() { return _games; }
  void setGames(std::vector<OnlineGamePtr> games) { _games = std::move(games); }
  [[nodiscard]] std::vector<OnlineChallengePtr>& challenges() { return _challenges; }
  void setChallenges(std::vector<OnlineChallengePtr> challenges) { _challenges = std::move(challenges); }
  /// The player is not a guest.
  [[nodiscard]] bool isLoggedIn() const;
  /// Own challenges plus listed matches that run or have ended.
  [[nodiscard]] int numActiveGamesAndChallenges() const;

  // backend
  /// "ONLINE_LOGIN_SUCCESS" (the player is then the logged-in record) or "ONLINE_LOGIN_FAILURE".
  void login(const std::string& key);
  /// The backend's session ends; a new guest is the player.
  void logout();
  /// "ONLINE_PLAYER_REFRESH_SUCCESS" or "..._FAILURE".
  void refreshPlayer();
  /// Both lobby lists; matches out of time or finished go to their commands.
  /// "ONLINE_ALL_GAMES_REFRESH_SUCCESS" or "..._FAILURE".
  void refreshGames();
  /// Takes the nickname when nobody has it: "ONLINE_SET_PLAYER_NAME_SUCCESS", or
  /// "..._FAILURE" with NICKNAME_UNCHECKED or NICKNAME_TAKEN.
  void setPlayerName(const std::string& name);
  /// Queued save of the player record.
  void savePlayer();

  // who is who
  [[nodiscard]] bool isMe(const OnlinePlayerVO& other) const { return isMyId(other.id); }
  [[nodiscard]] bool isMyId(const std::string& id) const { return _player && id == _player->id; }
  [[nodiscard]] std::string getEnemyId(const OnlineGameVO& game) const;

  // friends
  [[nodiscard]] bool isFriend(const OnlinePlayerVO& other) const;
  /// The caller saves (savePlayer).
  void addFriend(const OnlinePlayerPtr& other);
  void removeFriend(const OnlinePlayerPtr& other);

  // lists
  void addChallenge(const OnlineChallengePtr& challenge);
  void removeChallenge(const OnlineChallengePtr& challenge);
  void addGame(const OnlineGamePtr& game);
  void removeGame(const OnlineGamePtr& game);
  /// Matches that run or are the player's, then every challenge, by group:
  /// challenges to the player, the player's moves, finished matches, the other
  /// player's moves, the player's own challenges.
  [[nodiscard]] std::vector<platform::backend::EntityPtr> getChallengesAndGames() const;

  // results
  /// The rating change of `player` against `enemy` (packed players of a match), the
  /// outcome read from their points.
  [[nodiscard]] static int calculateELO(const Packed& player, const Packed& enemy);
  /// The same for a given outcome (`score` 1 won, 0 lost, 0.5 a tie), whatever the
  /// points say: an abort or a time-out decides the match, not the points.
  [[nodiscard]] static int calculateELO(const Packed& player, const Packed& enemy, double score);
  [[nodiscard]] bool hasAppliedTimeOut(const std::string& gameId) const;
  void setAppliedTimeOut(const std::string& gameId, bool value);

  // live changes
  /// Whether changes of the player's challenges and matches reach the game as they
  /// happen; when not, polling and REFRESH bring them.
  [[nodiscard]] bool liveUpdates() const;

  // push
  /// Listens to the push service when it is supported; with true also asks it to
  /// register this device.
  void registerPushNotifications(bool registerDevice = false);
  /// A received push notification with its data text.
  void handlePushNotification(const std::string& data);

  std::vector<OnlinePlayerPtr> friends;  ///< the lobby's cache of friend records
  bool lobbyRefreshPending = true;

 private:
  void queryGames(std::int64_t serverTime);
  void checkLoadedGame(const OnlineGamePtr& game);
  void finishName(const std::string& source);
  void requestProfileName(const std::string& userId);
  /// Subscribes to the player's challenges and matches (after a login).
  void watchRecords();
  void recordChanged(const platform::backend::IBackend::Change& change);
  void liveStateChanged(bool live);

  /// Wraps a backend answer so that it does nothing once this proxy is gone.
  template <class F>
  auto guard(F handler) {
    return [life = std::weak_ptr<int>(_life), handler = std::move(handler)](auto&&... args) {
      if (life.lock()) handler(std::forward<decltype(args)>(args)...);
    };
  }

  std::shared_ptr<int> _life = std::make_shared<int>(0);
  OnlinePlayerPtr _player;
  std::vector<OnlineChallengePtr> _challenges;
  std::vector<OnlineGamePtr> _games;
  std::string _tempName;
  std::optional<std::int64_t> _notificationRequested;  ///< monotonic ms of the last registration request
  bool _listeningToPush = false;
  platform::backend::IBackend::SubscriptionId _challengeWatch = 0;
  platform::backend::IBackend::SubscriptionId _gameWatch = 0;
};

}  // namespace tessilon
