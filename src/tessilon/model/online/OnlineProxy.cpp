/*
 * Keeps the logged-in player, the challenges and the matches in step with the game backend, and
 * tells the rest of the game about the outcome through notifications. Login replaces the player
 * and subscribes to changes; a pushed change only marks the lobby as stale and announces it, while
 * refreshGames does the loading in a chain of challenges, server time and then matches. Requests
 * answer later through callbacks, so results arrive as notifications and not as return values.
 * Saving a nickname, rating a result and routing push messages work on the same player record or
 * end in the same notifications.
 */
#include "tessilon/model/online/OnlineProxy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/backend/BodyJson.h"
#include "platform/backend/RestBackend.h"
#include "platform/runtime/Settings.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessageKind.h"
#include "tessilon/model/messages/MessageVO.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineMoveTime.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/SecureTimer.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon {

namespace {

using platform::backend::BackendError;
using platform::backend::EntityPtr;
using platform::backend::Json;
using platform::mvc::Body;

// Passed to parseBounded as the limit of 65536 both for profile replies and for push payloads in
// handlePushNotification, so a change here affects both.
constexpr std::size_t MAX_PROFILE_REPLY = std::size_t{64} * 1024;
constexpr long PROFILE_TIMEOUT_MS = 20000;

// Works byte by byte; the unsigned char keeps std::tolower defined for bytes above 127.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// Halves upward, towards positive infinity.
int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

Body member(const OnlineGameVO::Packed& packed, const char* key) {
  auto found = packed.find(key);
  return found == packed.end() ? Body() : found->second;
}

// Compares the shared pointers and not the record ids: a second object loaded for the same record
// is not found. An item that is not in the list changes nothing.
template <class T>
void removeObject(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

OnlineProxy::OnlineProxy() : BaseProxy(NAME) { reset(); }

void OnlineProxy::reset() {
  // The fallback to a blank player keeps _player set, which the other methods rely on when they
  // dereference it without a check.
  _player = std::dynamic_pointer_cast<OnlinePlayerVO>(GameBackend::backend().currentPlayer());
  if (!_player) _player = std::make_shared<OnlinePlayerVO>();
  _challenges.clear();
  _games.clear();
  friends.clear();
  lobbyRefreshPending = true;
}

bool OnlineProxy::isLoggedIn() const { return _player && !_player->isGuest(); }

// Counts the challenges this player sent, not those received, plus the listed matches that are
// running or ended, whoever has the turn.
int OnlineProxy::numActiveGamesAndChallenges() const {
  int count = 0;
  for (const auto& challenge : _challenges)
    if (isMyId(challenge->challengerId)) ++count;
  for (const auto& game : _games)
    if (game->status == OnlineGameVO::STATUS_RUNNING || game->status == OnlineGameVO::STATUS_ENDED) ++count;
  return count;
}

void OnlineProxy::login(const std::string& key) {
  GameBackend::backend().login(
      key, guard([this](const platform::backend::PlayerEntityPtr& player) {
        // A player record of another type leaves the present _player in place. The assignment
        // comes before watchRecords because the subscriptions are made with this player's id.
        if (auto online = std::dynamic_pointer_cast<OnlinePlayerVO>(player)) _player = online;
        watchRecords();
        sendNotification(OnlineNotifications::LOGIN_SUCCESS);
      }),
      guard([this](const BackendError&) { sendNotification(OnlineNotifications::LOGIN_FAILURE); }));
}

void OnlineProxy::logout() {
  // the logout ends the subscriptions with the session
  _challengeWatch = _gameWatch = 0;
  // Must come before reset, which reads the backend's current player again and would otherwise
  // pick up the one being logged out.
  GameBackend::backend().logout();
  reset();
}

// --- live changes

bool OnlineProxy::liveUpdates() const { return isLoggedIn() && GameBackend::backend().liveUpdates(); }

void OnlineProxy::watchRecords() {
  auto& backend = GameBackend::backend();
  // The earlier pair of subscriptions is dropped first, so a second login does not have each
  // change reported twice or keep listening for the previous id.
  backend.unsubscribe(_challengeWatch);
  backend.unsubscribe(_gameWatch);
  const std::string me = _player->id;
  auto onChange = guard([this](const platform::backend::IBackend::Change& change) { recordChanged(change); });
  _challengeWatch = backend.subscribe(OnlineChallengeVO::KIND, "challengeeId == ? OR challengerId == ?",
                                      {me, me}, onChange);
  _gameWatch = backend.subscribe(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {me, me}, onChange);
  backend.setLiveStateHandler(guard([this](bool live) { liveStateChanged(live); }));
}

// Decides whether a pushed change is worth a refresh. A deletion counts in any case, a challenge
// counts when someone else owns it, and a match counts when this player owns it or when the list
// does not hold it with that same owner. After this player passes a match on, the list already
// shows the new owner, so the echo of that save is ignored.
void OnlineProxy::recordChanged(const platform::backend::IBackend::Change& change) {
  if (!isLoggedIn()) return;
  // what this player's own writes cause (a pass hands the match away, an own new
  // challenge) changes nothing to show. A match is news when it comes to this player,
  // when it is not listed yet (the other player accepted a challenge), or when the
  // list has it with another owner (the other player claimed the time-out).
  const bool isGame = change.kind == OnlineGameVO::KIND;
  const auto listedAsPushed = [this, &change] {
    return std::any_of(_games.begin(), _games.end(), [&change](const OnlineGamePtr& g) {
      return g->id == change.id && g->ownerId == change.ownerId;
    });
  };
  const bool news =
      change.gone || (isGame ? isMyId(change.ownerId) || !listedAsPushed() : !isMyId(change.ownerId));
  if (!news) return;
  // Set before the notification goes out, because refreshGames clears the flag: a listener that
  // refreshes at once leaves it false, and without one it stays true.
  lobbyRefreshPending = true;
  sendNotification(OnlineNotifications::REFRESH_LOBBY);
  if (!isGame || change.gone) return;
  // The open match is reloaded only if it is the changed one and it is not this player's turn, so
  // a move being made here is not replaced by the stored state.
  const auto& game = TessilonFacade::gameProxy()->vo();
  if (game && game->id && *game->id == change.id && !TessilonFacade::playerProxy()->isMePlaying())
    sendNotification(OnlineNotifications::REFRESH_CURRENT_GAME);
}

void OnlineProxy::liveStateChanged(bool live) {
  if (live && isLoggedIn()) {
    // what changed while the channel was down is loaded now
    lobbyRefreshPending = true;
    sendNotification(OnlineNotifications::REFRESH_LOBBY);
    const auto& game = TessilonFacade::gameProxy()->vo();
    // Unlike in recordChanged there is no id to compare, since it is not known what changed
    // meanwhile; any open online match in which this player is not to move is reloaded.
    if (game && game->id && game->gameType == GameType::ONLINE &&
        !TessilonFacade::playerProxy()->isMePlaying())
      sendNotification(OnlineNotifications::REFRESH_CURRENT_GAME);
  }
  // Sent for both states and without a login check, so a listener also learns that the channel
  // went down.
  sendNotification(OnlineNotifications::LIVE_UPDATES_CHANGED, platform::mvc::Body(live));
}

// Swaps in the reloaded record as a new _player, so code that needs the player later should fetch
// it again rather than hold on to the old pointer.
void OnlineProxy::refreshPlayer() {
  GameBackend::backend().reloadPlayer(
      guard([this](const platform::backend::PlayerEntityPtr& player) {
        if (auto online = std::dynamic_pointer_cast<OnlinePlayerVO>(player)) _player = online;
        sendNotification(OnlineNotifications::PLAYER_REFRESH_SUCCESS);
      }),
      guard([this](const BackendError&) { sendNotification(OnlineNotifications::PLAYER_REFRESH_FAILURE); }));
}

void OnlineProxy::refreshGames() {
  // Cleared at the start and not at the end, so a change pushed while the queries are still
  // running marks the lobby as stale again.
  lobbyRefreshPending = false;
  const std::string me = _player->id;
  GameBackend::backend().query(
      OnlineChallengeVO::KIND, "challengeeId == ? OR challengerId == ?", {me, me}, 0,
      guard([this](const std::vector<EntityPtr>& records) {
        std::vector<OnlineChallengePtr> found;
        for (const auto& record : records)
          if (auto challenge = std::dynamic_pointer_cast<OnlineChallengeVO>(record))
            found.push_back(challenge);
        // Replaced before the time and the matches are loaded: if a later step fails, the new
        // challenges stand beside the earlier matches.
        _challenges = std::move(found);
        // The matches are queried only once the server's time is known, because their remaining
        // time is measured by that clock and not by this device's.
        SecureTimer::getTime(guard([this](const SecureTimer::DatePtr& date) { queryGames(date->time); }),
                             guard([this](const std::string&, int) {
                               sendNotification(OnlineNotifications::ALL_GAMES_REFRESH_FAILURE);
                             }));
      }),
      guard(
          [this](const BackendError&) { sendNotification(OnlineNotifications::ALL_GAMES_REFRESH_FAILURE); }));
}

void OnlineProxy::queryGames(std::int64_t serverTime) {
  const std::string me = _player->id;
  GameBackend::backend().query(OnlineGameVO::KIND, "player1Id == ? OR player2Id == ?", {me, me}, 0,
                               guard([this, serverTime](const std::vector<EntityPtr>& records) {
                                 // The list is refilled match by match, and checkLoadedGame may
                                 // send notifications in between. A listener to those sees a
                                 // partly filled list; ALL_GAMES_REFRESH_SUCCESS follows once it
                                 // is complete.
                                 _games.clear();
                                 for (const auto& record : records) {
                                   auto game = std::dynamic_pointer_cast<OnlineGameVO>(record);
                                   if (!game) continue;
                                   game->remainingTime =
                                       OnlineMoveTime::remaining(game->updatedAt, serverTime);
                                   checkLoadedGame(game);
                                 }
                                 sendNotification(OnlineNotifications::ALL_GAMES_REFRESH_SUCCESS);
                               }),
                               guard([this](const BackendError&) {
                                 sendNotification(OnlineNotifications::ALL_GAMES_REFRESH_FAILURE);
                               }));
}

// Sorts a loaded match into the list or hands it on. A running match is listed unless its time is
// up, an aborted or timed-out one is not listed but goes to HANDLE_FINISHED_GAME if this player
// owns it, and an ended one is listed only for its owner.
void OnlineProxy::checkLoadedGame(const OnlineGamePtr& game) {
  switch (game->status) {
    case OnlineGameVO::STATUS_RUNNING:
      // An unknown remaining time is NaN, and NaN <= 0 is false, so such a match is listed as
      // still running.
      if (OnlineMoveTime::ranOut(game->remainingTime)) {
        sendNotification(OnlineNotifications::HANDLE_TIMED_OUT_GAME, Body(game));
        return;
      }
      break;
    case OnlineGameVO::STATUS_ABORTED:
    case OnlineGameVO::STATUS_TIMEOUT:
      if (isMyId(game->ownerId)) sendNotification(OnlineNotifications::HANDLE_FINISHED_GAME, Body(game));
      return;
    case OnlineGameVO::STATUS_ENDED:
      if (!isMyId(game->ownerId)) return;
      break;
    default:
      break;
  }
  _games.push_back(game);
}

// Works in two steps: a query that catches a taken name early, then a save whose answer is
// decisive. The name is put into _player before the save, so each path that fails after that point
// has to put the previous one back.
void OnlineProxy::setPlayerName(const std::string& name) {
  // Lower-cased before the query because names are stored in lower case, and kept in a member
  // because the answer comes after this method has returned.
  _tempName = lowerCase(name);
  GameBackend::backend().query(
      platform::backend::PlayerEntity::KIND, "name == ?", {_tempName}, 1,
      guard([this](const std::vector<EntityPtr>& found) {
        if (!found.empty()) {
          sendNotification(OnlineNotifications::SET_PLAYER_NAME_FAILURE, Body(std::string(NICKNAME_TAKEN)));
          return;
        }
        const std::string previous = _player->name;
        _player->name = _tempName;
        auto account = TessilonFacade::userProxy()->account();
        const std::string accountId = account ? account->accountID : "";
        // The first two characters of the account id name its source. Without an account the id is
        // empty, so no source matches and the last branch is taken; the branches that use account
        // therefore have one.
        const std::string source = accountId.substr(0, 2);
        if (source == OnlinePlayerVO::SOURCE_USER) {
          _player->source = OnlinePlayerVO::SOURCE_USER;
          // the address finds the player (findPlayer) but is never shown
          _player->setRealName(std::nullopt);
          // Must follow setRealName, which overwrites searchName with the cleared name; in the
          // other order the address would be lost.
          _player->setAddress(account->email);
        } else if (source == OnlinePlayerVO::SOURCE_FACEBOOK) {
          // The real name is not known yet; requestProfileName fetches it after the nickname has
          // been saved.
          _player->source = OnlinePlayerVO::SOURCE_FACEBOOK;
        } else if (source == OnlinePlayerVO::SOURCE_GAMECENTER ||
                   source == OnlinePlayerVO::SOURCE_GOOGLE_PLAY) {
          _player->source = source;
          _player->realName = account->name;
        } else {
          // an account id of no known kind cannot be saved as a player: say so, or the
          // busy banner would wait for ever
          _player->name = previous;
          sendNotification(OnlineNotifications::SET_PLAYER_NAME_FAILURE,
                           Body(std::string(NICKNAME_UNCHECKED)));
          return;
        }
        // The server decides: its unique index refuses a name another player took
        // meanwhile, so the answer waits for the save.
        GameBackend::backend().save(_player, guard([this, source, accountId](const EntityPtr&) {
                                      // substr(3) drops the two source characters and the one
                                      // after them, leaving the user id; an id of three characters
                                      // or fewer gives "", which takes the fallback. Success is
                                      // announced without waiting for the profile name, which is
                                      // saved separately.
                                      if (source == OnlinePlayerVO::SOURCE_FACEBOOK)
                                        requestProfileName(accountId.size() > 3 ? accountId.substr(3) : "");
                                      sendNotification(OnlineNotifications::SET_PLAYER_NAME_SUCCESS);
                                    }),
                                    guard([this, previous](const BackendError& error) {
                                      // Only a conflict means that another player has the name;
                                      // any other error leaves that open and is reported as
                                      // unchecked.
                                      _player->name = previous;
                                      sendNotification(OnlineNotifications::SET_PLAYER_NAME_FAILURE,
                                                       Body(std::string(error.status == BackendError::CONFLICT
                                                                            ? NICKNAME_TAKEN
                                                                            : NICKNAME_UNCHECKED)));
                                    }));
      }),
      guard([this](const BackendError&) {
        sendNotification(OnlineNotifications::SET_PLAYER_NAME_FAILURE, Body(std::string(NICKNAME_UNCHECKED)));
      }));
}

// Fills in realName from the profile service, or from the account's own name when the service
// cannot be asked or gives no usable answer. Both ways end in savePlayer, and no notification is
// sent.
void OnlineProxy::requestProfileName(const std::string& userId) {
  auto fallback = [this] {
    auto account = TessilonFacade::userProxy()->account();
    _player->setRealName(account ? account->name : std::string());
    savePlayer();
  };
  const std::string base = platform::runtime::Settings::global().get(PROFILE_URL_SETTING, "");
  // rfind with position 0 tests only the start of the string, so an unset or non-https address
  // goes straight to the fallback without a request.
  if (base.rfind("https://", 0) != 0 || userId.empty()) {
    fallback();
    return;
  }
  platform::net::HttpRequest request;
  request.url = base + platform::backend::RestBackend::percentEncode(userId);
  request.timeoutMs = PROFILE_TIMEOUT_MS;
  WebServiceEnvelope::httpClient().send(
      std::move(request), guard([this, fallback](const platform::net::HttpResult& result) {
        if (result.error.kind != platform::net::TransportErrorKind::None) return fallback();
        auto reply = platform::backend::BodyJson::parseBounded(result.body, MAX_PROFILE_REPLY);
        if (!reply || !reply->is_object() || reply->contains("error")) return fallback();
        auto name = reply->find("name");
        // A valid reply without a text name clears realName and searchName; it does not use the
        // fallback.
        _player->setRealName(name != reply->end() && name->is_string() ? name->get<std::string>()
                                                                       : std::string());
        savePlayer();
      }));
}

void OnlineProxy::savePlayer() { GameBackend::backend().queueSave(_player); }

// Expects a match this player takes part in: if player1Id is not this player's, it is returned as
// the opponent's.
std::string OnlineProxy::getEnemyId(const OnlineGameVO& game) const {
  return isMyId(game.player1Id) ? game.player2Id : game.player1Id;
}

bool OnlineProxy::isFriend(const OnlinePlayerVO& other) const {
  return std::find(_player->friends.begin(), _player->friends.end(), other.id) != _player->friends.end();
}

// Two lists change together: the ids in _player are what gets stored, while friends holds the
// loaded records. Neither this nor removeFriend saves, so the caller has to call savePlayer for
// the change to reach the backend.
void OnlineProxy::addFriend(const OnlinePlayerPtr& other) {
  if (!other) return;
  _player->friends.push_back(other->id);
  friends.push_back(other);
}

void OnlineProxy::removeFriend(const OnlinePlayerPtr& other) {
  if (!other) return;
  auto& ids = _player->friends;
  // The id is matched by value, but the loaded record below is matched by pointer, so pass the
  // same object that friends holds.
  auto found = std::find(ids.begin(), ids.end(), other->id);
  if (found != ids.end()) ids.erase(found);
  removeObject(friends, other);
}

void OnlineProxy::addChallenge(const OnlineChallengePtr& challenge) { _challenges.push_back(challenge); }
void OnlineProxy::removeChallenge(const OnlineChallengePtr& challenge) {
  removeObject(_challenges, challenge);
}
void OnlineProxy::addGame(const OnlineGamePtr& game) { _games.push_back(game); }
void OnlineProxy::removeGame(const OnlineGamePtr& game) { removeObject(_games, game); }

// Orders the lobby by group: challenges to this player (1), running matches this player owns (2),
// finished ones still owned (3), running matches waiting for the other player (4), other
// challenges (5). Finished matches owned by someone else are left out.
std::vector<EntityPtr> OnlineProxy::getChallengesAndGames() const {
  std::vector<std::pair<int, EntityPtr>> grouped;
  for (const auto& game : _games) {
    const bool running = game->status == OnlineGameVO::STATUS_RUNNING;
    if (!running && !isMyId(game->ownerId)) continue;
    const int group = running ? (isMyId(game->ownerId) ? 2 : 4) : 3;
    grouped.emplace_back(group, game);
  }
  for (const auto& challenge : _challenges) {
    const bool toMe = challenge->challengeeId && isMyId(*challenge->challengeeId);
    grouped.emplace_back(toMe ? 1 : 5, challenge);
  }
  // The sort compares only the group and is stable, so records within a group keep the order in
  // which they were loaded or added.
  std::stable_sort(grouped.begin(), grouped.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<EntityPtr> out;
  out.reserve(grouped.size());
  for (auto& [group, record] : grouped) out.push_back(std::move(record));
  return out;
}

// Derives the score from the points after rounding them to whole numbers: 10.4 against 9.6 is 10
// against 10, so it counts as a draw with 0.5.
int OnlineProxy::calculateELO(const Packed& player, const Packed& enemy) {
  const int points = roundHalfUp(member(player, "p").asDouble());
  const int enemyPoints = roundHalfUp(member(enemy, "p").asDouble());
  return calculateELO(player, enemy, points > enemyPoints ? 1.0 : (points < enemyPoints ? 0.0 : 0.5));
}

// Returns the change in rating, not the new rating, for a score of 1, 0.5 or 0. With 1450 against
// 1850 the expected score is 1 / (10 + 1), about 0.09, and the factor is 32: a win gives 29.09,
// rounded to 29, and a loss gives -2.91, rounded to -3.
int OnlineProxy::calculateELO(const Packed& player, const Packed& enemy, double score) {
  const int rating = member(player, "r").asInt();
  const int enemyRating = member(enemy, "r").asInt();
  const double expected = 1.0 / (std::pow(10.0, (enemyRating - rating) / 400.0) + 1.0);
  // The lower-rated player decides the factor: 32 if either is below 2100, otherwise 24 if either
  // is at most 2400, and 16 only when both are above 2400.
  int factor = 16;
  if (rating < 2100 || enemyRating < 2100) {
    factor = 32;
  } else if (rating <= 2400 || enemyRating <= 2400) {
    factor = 24;
  }
  return roundHalfUp(factor * (score - expected));
}

bool OnlineProxy::hasAppliedTimeOut(const std::string& gameId) const {
  const auto& ids = _player->appliedTimeOuts;
  return std::find(ids.begin(), ids.end(), gameId) != ids.end();
}

// Safe to repeat: an id is added only if absent and erased only if present. It changes the copy in
// memory alone, because writeFields does not send this list.
void OnlineProxy::setAppliedTimeOut(const std::string& gameId, bool value) {
  auto& ids = _player->appliedTimeOuts;
  auto found = std::find(ids.begin(), ids.end(), gameId);
  if (value && found == ids.end()) ids.push_back(gameId);
  if (!value && found != ids.end()) ids.erase(found);
}

void OnlineProxy::registerPushNotifications(bool registerDevice) {
  auto& push = GameBackend::push();
  if (!push.isSupported()) return;
  // The handlers are installed once, even when no device registration is asked for, so messages
  // are received in either case.
  if (!_listeningToPush) {
    _listeningToPush = true;
    push.setHandlers(guard([this](const std::string& data) { handlePushNotification(data); }),
                     [](const std::string&) {});  // push errors change nothing
  }
  if (registerDevice) {
    // Starts the window in which handlePushNotification acts on a message directly. It is set
    // before registerDevice so that a message delivered during that call already falls inside it.
    _notificationRequested = Clocks::monotonic().nowMs();
    push.registerDevice(platform::runtime::Settings::global().get(PUSH_SENDER_SETTING, ""), nullptr, nullptr);
  }
}

// Routes one push message. Inside the window after a registration it opens the matching screen or
// match; outside it the payload is wrapped in a MessageVO and sent as CHECK_ONLINE_MESSAGE.
void OnlineProxy::handlePushNotification(const std::string& data) {
  if (data.empty()) return;
  auto payload = platform::backend::BodyJson::parseBounded(data, MAX_PROFILE_REPLY);
  if (!payload) return;
  const bool inWindow =
      _notificationRequested && Clocks::monotonic().nowMs() - *_notificationRequested < PUSH_WINDOW_MS;
  // The first payload that parses uses the window up, even if it turns out to be unusable below;
  // empty or unreadable data leaves it open.
  _notificationRequested.reset();
  if (!payload->is_object()) return;
  auto typeMember = payload->find("messagetype");
  if (typeMember == payload->end() || !typeMember->is_number()) return;
  // a number no int holds names no kind and cannot be carried on: read as missing
  const double number = typeMember->get<double>();
  // Converting a double outside the range of int is undefined, so the range is tested first. The
  // bounds are exclusive and one beyond the limits, so 2147483647.5 still passes and is cut to
  // 2147483647, while NaN fails both comparisons.
  if (!(number > std::numeric_limits<int>::min() - 1.0 && number < std::numeric_limits<int>::max() + 1.0))
    return;
  const int type = static_cast<int>(number);
  if (type == 0) return;
  // This path runs before the kind is looked up, so a type unknown to messageKindOf is still
  // passed on here, while inside the window it is dropped.
  if (!inWindow) {
    auto message = std::make_shared<MessageVO>();
    message->type = type;
    message->data = platform::backend::BodyJson::dump(*payload);
    sendNotification(OnlineNotifications::CHECK_ONLINE_MESSAGE, Body(message));
    return;
  }
  const auto kind = messageKindOf(type);
  if (!kind) return;  // a kind this game does not know opens nothing
  switch (*kind) {
    case MessageKind::CHALLENGED:
    case MessageKind::CHALLENGE_CANCELED:
    case MessageKind::CHALLENGE_DECLINED:
    case MessageKind::ADDED_AS_FRIEND:
      sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY);
      return;
    case MessageKind::GAME_WON:
    case MessageKind::GAME_LOST:
    case MessageKind::GAME_ABORTED:
    case MessageKind::GAME_TIMED_OUT_ENEMY:
    case MessageKind::GAME_MY_TURN:
    case MessageKind::GAME_TIMED_OUT_SELF: {
      // A missing or non-text gameId still sends LOAD_GAME, with an empty id, so its receiver has
      // to handle that case.
      auto gameId = payload->find("gameId");
      sendNotification(
          OnlineNotifications::LOAD_GAME,
          Body(gameId != payload->end() && gameId->is_string() ? gameId->get<std::string>() : ""));
      return;
    }
    case MessageKind::CHAT:
      sendNotification(ActionNotifications::DISPLAY_MESSAGES);
      return;
    case MessageKind::REMOVED_AS_FRIEND:
      return;
  }
}

}  // namespace tessilon
