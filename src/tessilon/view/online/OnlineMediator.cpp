/*
 * Drives the online lobby between its view and the online state. View events arrive through
 * listen() and become calls on the proxy, notifications or changes of screen; the answers come
 * back as notifications that close the busy message and redraw from the proxy. Opening runs in a
 * chain: account check, login, device registration, nickname check, then loading the lists.
 * Searches and rankings run as tasks of their own with a responder. _selectedEnemy carries the
 * opponent from the choice of player to the choice of mode, and _isRefreshing with the proxy's
 * lobbyRefreshPending decides when the lists are loaded.
 */
#include "tessilon/view/online/OnlineMediator.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Settings.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/lobby/LoadRankingsTask.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessageIdentifier.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/NicknameUtil.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/PlayerText.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

namespace {

/// The players of a search answer: a list of player records, or none.
std::optional<std::vector<OnlinePlayerPtr>> playersOf(const Body& answer) {
  // Entries that are not players are dropped, and a list left empty counts as no list, so callers
  // have a single case for "nobody found".
  const auto list = answer.list();
  if (!list) return std::nullopt;
  std::vector<OnlinePlayerPtr> players;
  for (const auto& item : *list) {
    if (auto player = item.as<OnlinePlayerVO>()) players.push_back(std::move(player));
  }
  if (players.empty()) return std::nullopt;
  return players;
}

/// The rows' questions about the player looking at them, answered by the online state.
LobbyViewer viewerOf(const std::shared_ptr<OnlineProxy>& online) {
  // Held weakly because the view keeps these functions: they must not keep the proxy alive. Once
  // it is gone, both questions are answered with false.
  const std::weak_ptr<OnlineProxy> weak = online;
  return {[weak](const std::string& id) {
            const auto proxy = weak.lock();
            return proxy && proxy->isMyId(id);
          },
          [weak](const OnlinePlayerVO& player) {
            const auto proxy = weak.lock();
            return proxy && proxy->isFriend(player);
          }};
}

}  // namespace

OnlineMediator::OnlineMediator(std::shared_ptr<IOnlinePopUpContent> content)
    : PopUpContentMediator(NAME, content),
      _content(std::move(content)),
      _online(TessilonFacade::onlineProxy()),
      _searchTasks([](const SearchPlayerTask::SearchObject& searchObject) {
        // The default way of making a search task; runSearch() goes through this function instead
        // of naming the class.
        return std::make_shared<SearchPlayerTask>(searchObject);
      }) {
  // Given to the view before anything is shown, so that rows can ask about the player from the
  // start.
  _content->setViewer(viewerOf(_online));
  listen(PopUpEvent::NAME_SELECTED, [this](const Body& data) { nameSelected(data.asString()); });
  listen(PopUpEvent::REFRESH_GAMES, [this](const Body&) { refreshGames(); });
  listen(PopUpEvent::SHOW_ONLINE_RANKINGS, [this](const Body&) { _content->showRankings(); });
  listen(PopUpEvent::CONFIGURE_NEW_GAME, [this](const Body&) { _content->showOpponents(); });
  listen(PopUpEvent::ONLINE_BACK_TO_LOBBY, [this](const Body&) { _content->showLobby(); });
  listen(PopUpEvent::ONLINE_GO_TO_FACEBOOK, [](const Body&) {});
  listen(PopUpEvent::ONLINE_GO_TO_FRIENDS, [this](const Body&) { showFriends(); });
  listen(PopUpEvent::ONLINE_GO_TO_GAME_CENTER, [](const Body&) {});
  listen(PopUpEvent::ONLINE_GO_TO_SEARCH, [this](const Body&) { _content->showSearch(true); });
  listen(PopUpEvent::ONLINE_BACK_TO_GAME_MODES, [this](const Body&) { _content->showGameModes(); });
  listen(PopUpEvent::ONLINE_CHALLENGE_RANDOM, [this](const Body&) {
    // Clears an opponent left from an earlier choice; otherwise the random challenge would go to
    // that player.
    _selectedEnemy = nullptr;
    _content->showGameModes();
  });
  listen(PopUpEvent::ONLINE_CHALLENGE_PLAYER, [this](const Body& data) {
    auto player = data.as<OnlinePlayerVO>();
    if (!player) return;
    // Kept until the mode is chosen, as the mode event carries only a number.
    _selectedEnemy = std::move(player);
    _content->showGameModes();
  });
  listen(PopUpEvent::ONLINE_ADD_OR_REMOVE_FRIEND,
         [this](const Body& data) { toggleFriend(data.as<OnlinePlayerVO>()); });
  listen(PopUpEvent::ONLINE_SEARCH_PLAYER, [this](const Body& data) { searchPlayer(data.asString()); });
  listen(PopUpEvent::ONLINE_SELECT_GAME, [this](const Body& data) { selectGame(data); });
  listen(PopUpEvent::ONLINE_ABORT_GAME, [this](const Body& data) { abortGame(data); });
  listen(PopUpEvent::ONLINE_GAME_MODE_SELECTED, [this](const Body& data) {
    const auto mode = data.toInt();
    // Only the modes 0 to 2 pass; a body that is no number is dropped as well.
    if (!mode || *mode < 0 || *mode > 2) return;
    createChallenge(*mode, _selectedEnemy);
  });
  listen(PopUpEvent::ONLINE_ACTIVATE_GAME_SLOT, [this](const Body& data) { activateGameSlot(data); });
  listen(PopUpEvent::ONLINE_LOAD_RANKINGS,
         [this](const Body& data) { loadRankings(data.toInt().value_or(0)); });
}

// The handlers capture this and the view is shared, so it may live longer than the mediator.
// Removing them by id keeps a later event from calling into a destroyed object.
OnlineMediator::~OnlineMediator() {
  for (const auto& [name, id] : _listeners) _content->removeEventListener(id);
}

// Registers a view event and remembers its id for the destructor. The event stops here, and the
// handler always gets a Body: data of another type, or none, becomes an empty one.
void OnlineMediator::listen(const char* event, std::function<void(const Body&)> handler) {
  const auto id =
      _content->addEventListener(event, [handler = std::move(handler)](platform::display::Event& e) {
        e.stopPropagation();
        const auto* body = std::any_cast<Body>(&e.data());
        handler(body ? *body : Body());
      });
  _listeners.emplace_back(event, id);
}

// Maps the answers of the online state to the view. Each handler closes the busy message that the
// request opened, then shows the result or the error; those registered with a trailing true take
// the notification's body.
void OnlineMediator::initializeNotifications() {
  using N = OnlineNotifications;
  // The header can be filled at once, but the lists wait until afterLogin() has dealt with push
  // registration and the nickname.
  addNotificationHandler(N::LOGIN_SUCCESS, [this] {
    hideBusyMessage();
    showHeader();
    afterLogin();
  });
  addNotificationHandler(N::LOGIN_FAILURE, [this] {
    hideBusyMessage(false);
    showErrorMessageEffect(LOGIN_FAILED, 3);
    hidePopUp();
  });
  // Goes on through checkName(), so the lists load only for a player who has a nickname.
  addNotificationHandler(N::PLAYER_REFRESH_SUCCESS, [this] {
    hideBusyMessage(false);
    showHeader();
    checkName();
  });
  // Frees the refresh flag too, so that a later attempt to load the lists is not turned away.
  addNotificationHandler(N::PLAYER_REFRESH_FAILURE, [this] {
    _isRefreshing = false;
    hideBusyMessage(false);
    showErrorMessageEffect(PLAYER_REFRESH_FAILED, 3);
  });
  addNotificationHandler(N::ALL_GAMES_REFRESH_SUCCESS, [this] {
    // Must be cleared before the check below: refreshGames() returns at once while the flag is
    // set, and the pending news would stay unloaded.
    _isRefreshing = false;
    hideBusyMessage();
    showList();
    // news pushed while the lists were loading
    if (_online->lobbyRefreshPending) refreshGames();
  });
  addNotificationHandler(N::ALL_GAMES_REFRESH_FAILURE, [this] {
    _isRefreshing = false;
    hideBusyMessage(false);
    showErrorMessageEffect(GAMES_REFRESH_FAILED, 3);
  });
  // The name was the last thing missing, so the lobby replaces the nickname screen and the lists
  // load for the first time.
  addNotificationHandler(N::SET_PLAYER_NAME_SUCCESS, [this] {
    hideBusyMessage();
    showHeader();
    _content->showLobby();
    refreshGames();
  });
  addNotificationHandler(
      N::SET_PLAYER_NAME_FAILURE,
      [this](const Body& body) {
        hideBusyMessage(false);
        showErrorMessageEffect(body.asString(), 2);
      },
      true);
  addNotificationHandler(
      N::CREATE_CHALLENGE_SUCCESS,
      [this](const Body& body) {
        hideBusyMessage();
        const auto challenge = body.as<OnlineChallengeVO>();
        if (!challenge) return;
        // The challenger's id tells the two outcomes apart. If it is the player's own, the
        // challenge now waits in the list.
        if (_online->isMyId(challenge->challengerId)) {
          _content->showLobby();
          showList();
        } else {
          // another player's random challenge was found: take it up at once
          createGame(challenge, false);
        }
      },
      true);
  addNotificationHandler(N::CREATE_CHALLENGE_FAILURE, [this] { hideBusyMessage(); });
  addNotificationHandler(N::CANCEL_CHALLENGE_SUCCESS, [this] {
    hideBusyMessage();
    showList();
  });
  addNotificationHandler(N::CANCEL_CHALLENGE_FAILURE, [this] { hideBusyMessage(); });
  // Returns to the lobby first, since the game may have been started from the screens for choosing
  // a mode or buying a slot.
  addNotificationHandler(N::CREATE_GAME_SUCCESS, [this] {
    hideBusyMessage();
    _content->showLobby();
    showList();
  });
  addNotificationHandler(N::CREATE_GAME_FAILURE, [this] { hideBusyMessage(); });
  addNotificationHandler(N::LOAD_GAME_FAILURE, [this] {
    hideBusyMessage();
    showList();
  });
  addNotificationHandler(N::DELETE_GAME_SUCCESS, [this] {
    hideBusyMessage();
    showHeader();
    showList();
  });
  addNotificationHandler(N::DELETE_GAME_FAILURE, [this] { hideBusyMessage(); });
  // Acts only on the pending mark, so a notification that comes after the news has been loaded
  // costs no second request.
  addNotificationHandler(N::REFRESH_LOBBY, [this] {
    if (_online->lobbyRefreshPending) refreshGames();
  });
  addNotificationHandler(
      N::MAXIMUM_REACHED, [this](const Body& body) { maximumReached(body); }, true);
  addNotificationHandler(
      N::GAME_SLOT_ACTIVATED, [this](const Body& body) { gameSlotActivated(body); }, true);
}

// opening

void OnlineMediator::beforeShow(const Body& /*data*/) {
  // Sets the first screen before any check, so the lobby is also what stands behind a login or
  // error message. Not signed in to the account ends here, not logged in online starts the login,
  // and only a logged-in player gets the header now.
  _content->showLobby();
  if (!checkAccountState()) return;
  if (!_online->isLoggedIn()) {
    checkOnlineState();
    return;
  }
  showHeader();
  // Refreshing the player is the first step; its success handler leads through checkName() to the
  // lists.
  if (_online->lobbyRefreshPending) {
    showBusyMessage(UPDATING_ACCOUNT);
    _online->refreshPlayer();
  }
}

void OnlineMediator::beforeHide() {
  // an answer that comes while the lobby is closed never reaches it: the next opening
  // loads the lists again
  if (_isRefreshing) {
    _isRefreshing = false;
    // beforeShow() reads this mark. Closing the lobby halfway through a load thus costs one more
    // load at the next opening instead of leaving old lists.
    _online->lobbyRefreshPending = true;
  }
}

// Returns false after opening the login dialog. The caller entry names the notification that
// displays the lobby, so the dialog knows where the request came from.
bool OnlineMediator::checkAccountState() {
  const auto account = userProxy->account();
  if (account && account->isLoggedIn()) return true;
  showErrorMessageEffect(NOT_LOGGED_IN, 3);
  sendNotification(Notifications::DISPLAY_LOGIN_DIALOG,
                   Body(BodyMap{{"caller", Body(ActionNotifications::DISPLAY_ONLINE_LOBBY)}}));
  return false;
}

void OnlineMediator::checkOnlineState() {
  showBusyMessage(LOGGING_IN);
  // Reads the account without a null check, which relies on checkAccountState() having returned
  // true just before.
  _online->login(userProxy->account()->accountID);
}

// Registers the device, with a push token if one can be had. All three outcomes (push not
// supported, token received, registration failed) end in checkName(), so a missing token never
// keeps the player out of the lobby.
void OnlineMediator::afterLogin() {
  auto& push = GameBackend::push();
  if (!push.isSupported()) {
    sendNotification(OnlineNotifications::REGISTER_DEVICE);
    checkName();
    return;
  }
  _online->registerPushNotifications();
  // The push callbacks may come after the mediator is gone. A weak reference to _life expires with
  // it, and each callback checks that before it touches this.
  const std::weak_ptr<int> life = _life;
  push.registerDevice(
      platform::runtime::Settings::global().get(OnlineProxy::PUSH_SENDER_SETTING, ""),
      [this, life](const std::string& token) {
        if (!life.lock()) return;
        sendNotification(OnlineNotifications::REGISTER_DEVICE, Body(token));
        _online->registerPushNotifications();
        checkName();
      },
      [this, life](const std::string&) {
        if (!life.lock()) return;
        sendNotification(OnlineNotifications::REGISTER_DEVICE);
        checkName();
      });
}

void OnlineMediator::showHeader() { _content->setPlayer(_online->player()); }

void OnlineMediator::showList() { _content->setGameList(_online->getChallengesAndGames()); }

// nickname

void OnlineMediator::checkName() {
  // A player with a name goes straight on to the lists. Otherwise the name last used for a
  // highscore is proposed, and the account's name only if that one is missing or empty; with
  // neither, the input starts empty.
  const auto& player = _online->player();
  if (player && !player->name.empty()) {
    refreshGames();
    return;
  }
  std::string proposal;
  if (const auto& last = highscoreProxy->lastUsedName(); last && !last->empty()) {
    proposal = *last;
  } else if (const auto account = userProxy->account()) {
    proposal = account->name;
  }
  // as written: the nickname screen shows what of it is stored and what is not
  _content->showNameInput(proposal);
}

void OnlineMediator::nameSelected(const std::string& name) {
  if (name.empty()) {
    showErrorMessageEffect(INVALID_NICKNAME, 2);
    return;
  }
  // Checked a second time because the conversion can drop characters: a text that is not empty may
  // still leave no nickname.
  const std::string nickname = NicknameUtil::fromText(name).name;
  if (nickname.empty()) {
    showErrorMessageEffect(INVALID_NICKNAME, 2);
    return;
  }
  // Shows the converted nickname, which is what gets sent, and not the typed text. The answer
  // arrives as SET_PLAYER_NAME_SUCCESS or SET_PLAYER_NAME_FAILURE.
  showBusyMessage(Log::format(CHECKING_NICKNAME, {Body(nickname)}));
  _online->setPlayerName(nickname);
}

// refreshes

void OnlineMediator::refreshGames() {
  // One load at a time. The flag is cleared by the success and failure handlers and by
  // beforeHide(); a path that left it set would block every later refresh.
  if (_isRefreshing) return;
  _isRefreshing = true;
  showBusyMessage(UPDATING_GAMES);
  _online->refreshGames();
}

// challenges and matches

void OnlineMediator::createChallenge(std::int32_t gameMode, const OnlinePlayerPtr& enemy,
                                     bool boughtGameSlot) {
  // A null enemy means a random opponent: it changes the busy text and leaves the "enemy" entry
  // empty.
  showBusyMessage(enemy ? Log::format(CHALLENGING, {Body(PlayerText::oneLine(enemy->name))})
                        : CHALLENGING_RANDOM);
  // gameSlotActivated() reads these same keys to repeat a request after a slot was bought, so a
  // key renamed here must be renamed there too.
  sendNotification(OnlineNotifications::CREATE_CHALLENGE,
                   Body(BodyMap{{"type", Body("challenge")},
                                {"enemy", enemy ? Body(enemy) : Body()},
                                {"gameMode", Body(gameMode)},
                                {"boughtGameSlot", Body(boughtGameSlot)}}));
}

void OnlineMediator::createGame(const OnlineChallengePtr& challenge, bool boughtGameSlot) {
  showBusyMessage(ACCEPTING);
  // The "type" entry tells this request from a challenge when it comes back through
  // gameSlotActivated().
  sendNotification(OnlineNotifications::CREATE_GAME, Body(BodyMap{{"type", Body("game")},
                                                                  {"challenge", Body(challenge)},
                                                                  {"boughtGameSlot", Body(boughtGameSlot)}}));
}

void OnlineMediator::selectGame(const Body& record) {
  if (const auto challenge = record.as<OnlineChallengeVO>()) {
    // Only a challenge addressed to the player is accepted by a tap. One the player sent, or one
    // without a challengee, does nothing.
    if (challenge->challengeeId && _online->isMyId(*challenge->challengeeId)) createGame(challenge);
    return;
  }
  if (const auto game = record.as<OnlineGameVO>()) {
    showBusyMessage(LOADING_GAME);
    sendNotification(OnlineNotifications::LOAD_GAME, Body(game));
  }
}

// What aborting means depends on the record: a challenge is cancelled, a running game deleted, and
// an ended one passed to END_GAME with showEndDialog false. Aborted and timed-out games only get a
// message.
void OnlineMediator::abortGame(const Body& record) {
  if (const auto challenge = record.as<OnlineChallengeVO>()) {
    showBusyMessage(CANCELING);
    sendNotification(OnlineNotifications::CANCEL_CHALLENGE, Body(challenge));
    return;
  }
  // A record that is neither a challenge nor a game is ignored.
  const auto game = record.as<OnlineGameVO>();
  if (!game) return;
  switch (game->status) {
    case OnlineGameVO::STATUS_RUNNING:
      showBusyMessage(ABORTING);
      sendNotification(OnlineNotifications::DELETE_GAME, Body(game));
      break;
    case OnlineGameVO::STATUS_ABORTED:
      showErrorMessageEffect(ABORTED_NOT_SUPPORTED, 2.5);
      break;
    case OnlineGameVO::STATUS_TIMEOUT:
      showErrorMessageEffect(TIMED_OUT_NOT_SUPPORTED, 2.5);
      break;
    case OnlineGameVO::STATUS_ENDED:
      sendNotification(Notifications::END_GAME,
                       Body(BodyMap{{"showEndDialog", Body(false)}, {"onlineGame", Body(game)}}));
      break;
    default:
      break;
  }
}

// Receives the request that met the limit and hands it to the warning screen unchanged, to be
// repeated if the player buys a slot. The last argument compares price and balance: costs equal to
// the balance still count as affordable.
void OnlineMediator::maximumReached(const Body& request) {
  hideBusyMessage();
  const auto item = RewardsUtil::onlineGameSlot();
  if (!item) return;
  _content->showMaximumWarning(request, *item, *userProxy, item->costs <= userProxy->tessilons());
}

void OnlineMediator::activateGameSlot(const Body& request) {
  const auto item = RewardsUtil::onlineGameSlot();
  if (!item) return;
  // The request travels with the purchase, so that it can be taken up again afterwards.
  item->purchaseBody = request;
  // Checked again at the tap, since the balance may have changed after the warning was shown.
  if (userProxy->tessilons() < item->costs) return;
  sendNotification(item->purchaseNotification, Body(item));
}

// Repeats the stored request, now with boughtGameSlot true. For example type "challenge" with
// gameMode 1 and no enemy becomes a random challenge in mode 1; type "game" accepts its challenge.
// Another type, or a mode outside 0 to 2, does nothing.
void OnlineMediator::gameSlotActivated(const Body& request) {
  const std::string type = request["type"].asString();
  if (type == "challenge") {
    const auto mode = request["gameMode"].toInt();
    if (!mode || *mode < 0 || *mode > 2) return;
    createChallenge(*mode, request["enemy"].as<OnlinePlayerVO>(), true);
  } else if (type == "game") {
    if (auto challenge = request["challenge"].as<OnlineChallengeVO>()) createGame(challenge, true);
  }
}

// players and friends

void OnlineMediator::runSearch(const SearchPlayerTask::SearchObject& searchObject,
                               std::function<void(const Body&)> result) {
  // Runs a search by text or by a list of friends, whichever the search object holds. The caller
  // opens the busy message beforehand; failure closes it here, while success leaves that to the
  // result callback.
  auto task = _searchTasks ? _searchTasks(searchObject) : nullptr;
  if (!task) {
    hideBusyMessage();
    showErrorMessageEffect(SEARCH_FAILED, 2);
    return;
  }
  const std::weak_ptr<int> life = _life;
  // The life check comes before result(data) because the callbacks passed in capture the mediator
  // themselves.
  task->setResponder(std::make_shared<Responder>(
      [life, result = std::move(result)](const Body& data) {
        if (life.lock()) result(data);
      },
      [this, life](const Body&) {
        if (!life.lock()) return;
        hideBusyMessage();
        showErrorMessageEffect(SEARCH_FAILED, 2);
      }));
  task->execute();
}

// rankings

void OnlineMediator::loadRankings(int skip) {
  // A page asked for while another is loading is dropped and not queued, and so is a negative
  // offset.
  if (_loadingRankings || skip < 0) return;
  const auto& player = _online->player();
  if (!player || !_online->isLoggedIn()) {
    // The view is told even though no task was started, so that it does not wait for an answer.
    _content->rankingsFailed();
    return;
  }
  _loadingRankings = true;
  // the own place comes with the first page, once the player has played and so is ranked
  const bool ranked = player->gamesPlayed > 0;
  // For a player ranked 57 with 12 games played, skip 0 passes 57; any later page, or a player
  // without games, passes nothing.
  const std::optional<std::int32_t> own =
      skip == 0 && ranked ? std::optional<std::int32_t>(player->ranking) : std::nullopt;
  auto task = std::make_shared<LoadRankingsTask>(skip, LoadRankingsTask::PAGE_SIZE, own);
  const std::weak_ptr<int> life = _life;
  task->setResponder(std::make_shared<Responder>(
      [this, life](const Body& data) {
        if (!life.lock()) return;
        // Cleared before the view gets the page, so that the view can ask for the next one from
        // within setRankings().
        _loadingRankings = false;
        std::vector<OnlinePlayerPtr> players;
        if (const auto list = data["players"].list()) {
          for (const auto& item : *list)
            if (auto p = item.as<OnlinePlayerVO>()) players.push_back(std::move(p));
        }
        const int from = data["skip"].toInt().value_or(0);
        std::optional<int> place = data["place"].toInt();
        // Zero stands for "no place" on the first page only. On later pages a missing place stays
        // empty, which keeps "not sent" apart from "not ranked".
        if (!place && from == 0) place = 0;  // not ranked yet
        _content->setRankings(players, from, place, LoadRankingsTask::PAGE_SIZE);
      },
      [this, life](const Body&) {
        if (!life.lock()) return;
        _loadingRankings = false;
        _content->rankingsFailed();
        showErrorMessageEffect(RANKINGS_FAILED, 3);
      }));
  task->execute();
}

// An empty text gets a message and starts no search.
void OnlineMediator::searchPlayer(const std::string& text) {
  if (text.empty()) {
    showErrorMessageEffect(EMPTY_SEARCH, 2);
    return;
  }
  showBusyMessage(Log::format(SEARCHING, {Body(text)}));
  runSearch(text, [this](const Body& data) {
    hideBusyMessage();
    const auto players = playersOf(data);
    // A null list tells the view that nobody was found. The pointer is into a local, so it is
    // valid only during this call.
    _content->setPlayerList(players ? &*players : nullptr);
  });
}

// Shows the friends already loaded, or searches for them by the entries in the player's own record
// and keeps the answer in the proxy for the next time.
void OnlineMediator::showFriends() {
  const auto& me = _online->player();
  if (!me || me->friends.empty()) {
    showErrorMessageEffect(NO_FRIENDS, 2);
    return;
  }
  if (!_online->friends.empty()) {
    // The view gets a copy, so a change of the proxy's list while the rows are being built cannot
    // disturb it.
    const auto copy = _online->friends;
    _content->showSearch(false);
    _content->setPlayerList(&copy);
    return;
  }
  showBusyMessage(UPDATING_FRIENDS);
  runSearch(me->friends, [this](const Body& data) {
    hideBusyMessage();
    const auto players = playersOf(data);
    // An answer without players empties the stored list, so the next call searches again.
    _online->friends = players ? *players : std::vector<OnlinePlayerPtr>{};
    _content->showSearch(false);
    _content->setPlayerList(players ? &*players : nullptr);
  });
}

// Adds or removes depending on the present state, ignoring a null player and the player's own
// entry. Both ways end with saving the player and updating the row.
void OnlineMediator::toggleFriend(const OnlinePlayerPtr& player) {
  if (!player || _online->isMe(*player)) return;
  const std::string name = PlayerText::oneLine(player->name);
  if (_online->isFriend(*player)) {
    _online->removeFriend(player);
    // Removal uses the same message type as adding; only the text differs.
    sendNotification(EffectNotifications::SHOW_NOTIFICATION,
                     Body(BodyMap{{"type", Body(MessageIdentifier::ADDED_AS_FRIEND)},
                                  {"text", Body(Log::format(FRIEND_REMOVED, {Body(name)}))}}));
  } else {
    _online->addFriend(player);
    sendNotification(EffectNotifications::SHOW_NOTIFICATION,
                     Body(BodyMap{{"type", Body(MessageIdentifier::ADDED_AS_FRIEND)},
                                  {"text", Body(Log::format(FRIEND_ADDED, {Body(name)}))}}));
    // Sent only when a friend is added; a removal sends the other player nothing from here.
    sendNotification(OnlineNotifications::SEND_ADDED_AS_FRIEND_MESSAGE, Body(player));
  }
  _online->savePlayer();
  // Comes after the change, because the row's friend question is answered from the proxy's current
  // state.
  _content->updateFriend(player);
}

}  // namespace tessilon
