// One online player as a separate process for the end-to-end test: a whole game
// facade (its own user record and stores under this process's HOME and XDG
// folders, the desktop's backend client against the given server), driven by one
// command per line on standard input and answering one JSON line per command.
//
//   tessilon_online_driver SERVER_URL APP_ID CLIENT_KEY
//   login KEY NICK EMAIL | refresh | challenge NICK MODE | accept | move POINTS | fold |
//   end | write GAME_ID | quit
//
// With the web-service stand-in (environment: TESSILON_DRIVER_WEBSERVICE its base URL,
// TESSILON_DRIVER_PUSH its push channel, TESSILON_DRIVER_CIPHER_KEY the shared key):
//   online NICK EMAIL   logs in on the stand-in, then on the backend with the account id,
//                       as the lobby does, and registers the device
//   await-live          until both push channels are up
//   await-turn          until a match on my move is in my lists, the lobby kept open
//                       (its lists reloaded whenever the game says they are stale), no refresh
//   chat PLAYER TEXT    sends a chat to a backend player
//   await-chat          until a chat arrives
// Replies carry "atMs" / "startMs": CLOCK_MONOTONIC ms, comparable across processes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/BackendBase.h"
#include "platform/mvc/Mediator.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Settings.h"
#include "tessilon/GameLifetime.h"
#include "tessilon/TessilonDesktop.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/lobby/SearchPlayerTask.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace {

using namespace tessilon;
using Json = nlohmann::json;
using platform::mvc::Body;
using platform::mvc::BodyMap;
using ON = OnlineNotifications;

// The steady clock is not moved by corrections of the system time, so a start taken in one process
// and an arrival in another on the same machine can be subtracted.
std::int64_t monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// Counts what the facade delivers, by name.
class Counter : public platform::mvc::Mediator {
 public:
  explicit Counter(std::vector<std::string> names) : Mediator("driverCounter"), _names(std::move(names)) {}
  [[nodiscard]] std::vector<std::string> listNotificationInterests() const override { return _names; }
  void handleNotification(platform::mvc::Notification& n) override {
    // The counts only grow and are never reset, so a caller that wants news compares with a count
    // it took earlier. Beside them the latest body of each name is kept, and it stays after the
    // command that caused it.
    ++counts[n.name()];
    last[n.name()] = n.body();
  }
  std::map<std::string, int> counts;
  std::map<std::string, Body> last;

 private:
  std::vector<std::string> _names;
};

// Makes the game's notifications usable as plain calls: a command triggers an action on the
// facade, turns the event loop until one of the possible outcomes is counted, and returns a JSON
// reply. Commands run one after the other, and the loop turns only inside them; between two
// commands nothing is received or sent.
class Driver {
 public:
  Driver(std::shared_ptr<platform::runtime::SystemClock> clock, platform::runtime::EventLoop& loop)
      : _clock(std::move(clock)), _loop(loop) {
    // Every name that a command waits for has to be in this list. One that is missing is never
    // delivered to the counter, so its count stays 0 and the wait runs its full 20 seconds.
    _counter = std::make_shared<Counter>(std::vector<std::string>{ON::LOGIN_SUCCESS,
                                                                  ON::LOGIN_FAILURE,
                                                                  ON::SET_PLAYER_NAME_SUCCESS,
                                                                  ON::SET_PLAYER_NAME_FAILURE,
                                                                  ON::PLAYER_REFRESH_SUCCESS,
                                                                  ON::PLAYER_REFRESH_FAILURE,
                                                                  ON::ALL_GAMES_REFRESH_SUCCESS,
                                                                  ON::ALL_GAMES_REFRESH_FAILURE,
                                                                  ON::CREATE_CHALLENGE_SUCCESS,
                                                                  ON::CREATE_CHALLENGE_FAILURE,
                                                                  ON::MAXIMUM_REACHED,
                                                                  ON::CREATE_GAME_SUCCESS,
                                                                  ON::CREATE_GAME_FAILURE,
                                                                  ON::LOAD_GAME_SUCCESS,
                                                                  ON::LOAD_GAME_FAILURE,
                                                                  ON::SEND_TOKEN_RECEIVED_MESSAGE,
                                                                  ON::SYNC_GAME_FAILED,
                                                                  ON::SEND_GAME_ENDED_MESSAGE,
                                                                  ON::DELETE_GAME_SUCCESS,
                                                                  "SHOW_ERROR_MESSAGE_EFFECT",
                                                                  "SHOW_INFO_MESSAGE_EFFECT",
                                                                  ON::REFRESH_LOBBY,
                                                                  ON::CHAT_MESSAGE_RECEIVED,
                                                                  ON::SEND_CHAT_MESSAGE_SUCCESS,
                                                                  ON::SEND_CHAT_MESSAGE_FAILURE,
                                                                  Notifications::LOGIN_SUCCESS,
                                                                  Notifications::LOGIN_FAILURE});
    TessilonFacade::instance().registerMediator(_counter);
  }

  // Splits off the first word and reads the rest as that command needs it. Arguments that are left
  // out keep their defaults: "challenge ann" runs with mode 0. "move 12" becomes move(12, false).
  Json run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "login") {
      std::string key, nick, email;
      in >> key >> nick >> email;
      return login(key, nick, email);
    }
    if (command == "refresh") return refresh();
    if (command == "challenge") {
      std::string nick;
      int mode = 0;
      in >> nick >> mode;
      return challenge(nick, mode);
    }
    if (command == "accept") return accept();
    if (command == "move") {
      double points = 0;
      in >> points;
      return move(points, false);
    }
    // Folding takes the same way as a move, with 0 points added and another notification at the
    // end.
    if (command == "fold") return move(0, true);
    if (command == "end") return end();
    if (command == "write") {
      std::string id;
      in >> id;
      return write(id);
    }
    if (command == "online") {
      std::string nick, email;
      in >> nick >> email;
      return online(nick, email);
    }
    if (command == "await-live") return awaitLive();
    if (command == "await-turn") return awaitTurn();
    if (command == "chat") {
      std::string receiver, text;
      in >> receiver;
      // Takes the rest of the line, so the text may hold blanks: "chat p1 hello there" gives the
      // receiver "p1" and the text "hello there". std::ws drops the blank between the two.
      std::getline(in >> std::ws, text);
      return chat(receiver, text);
    }
    if (command == "await-chat") return awaitChat();
    // A list made up of pairs that start with a string becomes a JSON object, here and in the
    // other replies.
    return {{"ok", false}, {"error", "unknown command"}};
  }

 private:
  // Looking up a name that has not come yet enters it with 0.
  int count(const std::string& name) { return _counter->counts[name]; }
  /// Runs the loop until the count of one of the names grows; false after 20 s.
  bool waitFor(const std::vector<std::string>& names) {
    // The counts are taken on entry, so only what arrives while the loop turns in here ends the
    // wait. A notification sent within the triggering call itself is already counted and is not
    // seen as new.
    std::vector<int> before;
    before.reserve(names.size());
    for (const auto& name : names) before.push_back(count(name));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      _loop.step();
      // True says that one of the names came, not which; callers look at the success count
      // afterwards to tell the outcomes apart.
      for (std::size_t i = 0; i < names.size(); ++i)
        if (count(names[i]) > before[i]) return true;
    }
    return false;
  }
  /// Runs the loop until the backend's queue is empty.
  void drain() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // At least one step is made before the queue is looked at, so calls that are only posted to
      // the loop get a chance to enter it. A backend that is not a BackendBase has no queue to ask
      // and ends the wait there. Running out of time is not reported.
      _loop.step();
      auto base = std::dynamic_pointer_cast<platform::backend::BackendBase>(GameBackend::shared());
      if (!base || base->queuedCount() == 0) return;
    }
  }
  // Null when no such message has come since the start. Otherwise it is the latest one, which may
  // stem from an earlier command.
  Json lastInfo() {
    auto found = _counter->last.find("SHOW_INFO_MESSAGE_EFFECT");
    return found == _counter->last.end() ? Json() : Json(found->second["message"].asString());
  }
  // Works like lastInfo, so a text in a reply's "error" is no sign of failure by itself; "ok" is.
  Json lastError() {
    auto found = _counter->last.find("SHOW_ERROR_MESSAGE_EFFECT");
    return found == _counter->last.end() ? Json() : Json(found->second["message"].asString());
  }

  // Signs in on the backend without any web service: the account is filled in locally, and the key
  // goes straight to the online login. The nickname can follow only then, as it is set on the
  // player who is logged in.
  Json login(const std::string& key, const std::string& nick, const std::string& email) {
    auto user = TessilonFacade::userProxy();
    user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
    auto account = user->account();
    account->setUser(email, "secret");
    // The account id is not the login key: "abc" logs in as "abc" and gives the account id
    // "idabc".
    account->accountID = "id" + key;
    auto online = TessilonFacade::onlineProxy();
    online->login(key);
    // Either outcome ends the wait; without a counted success it was the failure.
    if (!waitFor({ON::LOGIN_SUCCESS, ON::LOGIN_FAILURE}) || count(ON::LOGIN_SUCCESS) == 0)
      return {{"ok", false}, {"error", "login"}};
    online->setPlayerName(nick);
    if (!waitFor({ON::SET_PLAYER_NAME_SUCCESS, ON::SET_PLAYER_NAME_FAILURE}) ||
        count(ON::SET_PLAYER_NAME_SUCCESS) == 0)
      return {{"ok", false}, {"error", "nickname"}};
    return {{"ok", true}, {"id", online->player()->id}};
  }

  Json refresh() {
    auto online = TessilonFacade::onlineProxy();
    // Calls still queued from the command before are let out first, so that the lists are read
    // after them.
    drain();
    online->refreshPlayer();
    // A failure ends the wait as well as a success, so "ok" says that both requests were answered,
    // and the lists show what the proxy holds then.
    if (!waitFor({ON::PLAYER_REFRESH_SUCCESS, ON::PLAYER_REFRESH_FAILURE})) return {{"ok", false}};
    online->refreshGames();
    if (!waitFor({ON::ALL_GAMES_REFRESH_SUCCESS, ON::ALL_GAMES_REFRESH_FAILURE})) return {{"ok", false}};
    // the commands a refresh hands matches to answer later
    for (int i = 0; i < 200; ++i) _loop.step();
    drain();
    // Read after all waiting is done, so the figures are those of the refreshed player.
    const auto& me = *online->player();
    Json out{{"ok", true},           {"ranking", me.ranking},       {"played", me.gamesPlayed},
             {"won", me.gamesWon},   {"challenges", Json::array()}, {"games", Json::array()},
             {"list", Json::array()}};
    // The challenged player is optional; a challenge without one is reported with an empty "to".
    for (const auto& c : online->challenges())
      out["challenges"].push_back(
          {{"id", c->id}, {"from", c->challengerId}, {"to", c->challengeeId.value_or("")}});
    for (const auto& g : online->games())
      out["games"].push_back({{"id", g->id}, {"status", g->status}, {"owner", g->ownerId}});
    // The combined list in the order the proxy gives it, next to the two separate ones, so a test
    // can check both content and order.
    for (const auto& record : online->getChallengesAndGames()) out["list"].push_back(record->id);
    return out;
  }

  // Looks the player up by nickname first, since the challenge needs the whole player record and
  // not a name. The responder's callbacks write into locals of this method, so the search is
  // waited for right here.
  Json challenge(const std::string& nick, int mode) {
    OnlinePlayerPtr found;
    bool answered = false;
    SearchPlayerTask task(nick);
    task.setResponder(std::make_shared<Responder>(
        [&](const Body& data) {
          answered = true;
          // The first hit is taken. An empty list leaves `found` null, and a refused search or a
          // time-out does too, so one check below covers all three.
          if (auto list = data.list(); list && !list->empty()) found = list->front().as<OnlinePlayerVO>();
        },
        [&](const Body&) { answered = true; }));
    task.execute();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answered && std::chrono::steady_clock::now() < deadline) _loop.step();
    if (!found) return {{"ok", false}, {"error", "nobody found"}};
    TessilonFacade::instance().sendNotification(
        ON::CREATE_CHALLENGE,
        Body(BodyMap{
            {"type", "challenge"}, {"enemy", Body(found)}, {"gameMode", mode}, {"boughtGameSlot", false}}));
    // Reaching the maximum is an outcome of its own beside success and failure; without it in the
    // list the command would sit out the 20 seconds.
    if (!waitFor({ON::CREATE_CHALLENGE_SUCCESS, ON::CREATE_CHALLENGE_FAILURE, ON::MAXIMUM_REACHED}) ||
        count(ON::CREATE_CHALLENGE_SUCCESS) == 0)
      return {{"ok", false}, {"error", lastError()}};
    return {{"ok", true}, {"to", found->id}};
  }

  // Accepts the first challenge addressed to this player among those already loaded, so a refresh
  // has to come before it.
  Json accept() {
    auto online = TessilonFacade::onlineProxy();
    for (const auto& c : online->challenges()) {
      // Challenges without a named opponent, and those this player sent to others, are passed
      // over.
      if (!c->challengeeId || !online->isMyId(*c->challengeeId)) continue;
      TessilonFacade::instance().sendNotification(
          ON::CREATE_GAME,
          Body(BodyMap{{"type", "game"}, {"challenge", Body(c)}, {"boughtGameSlot", false}}));
      // Both ways on from here return, so the loop never continues over a list that the accepted
      // challenge may have changed.
      if (!waitFor({ON::CREATE_GAME_SUCCESS, ON::CREATE_GAME_FAILURE, ON::MAXIMUM_REACHED}) ||
          count(ON::CREATE_GAME_SUCCESS) == 0)
        return {{"ok", false}, {"error", lastError()}};
      drain();
      return {{"ok", true}, {"game", _counter->last[ON::CREATE_GAME_SUCCESS].as<OnlineGameVO>()->id}};
    }
    return {{"ok", false}, {"error", "no challenge to me"}};
  }

  /// Opens my running match on my move, scores, then passes (or folds).
  Json move(double points, bool fold) {
    auto online = TessilonFacade::onlineProxy();
    // There is no early exit: with two running matches on this player's move, the later one in the
    // list is played.
    OnlineGamePtr mine;
    for (const auto& g : online->games())
      if (g->status == OnlineGameVO::STATUS_RUNNING && online->isMyId(g->ownerId)) mine = g;
    if (!mine) return {{"ok", false}, {"error", "not my move"}};
    // The match has to be loaded into the game before it can be played; the record in the list
    // alone does not set the players that the next steps use.
    TessilonFacade::instance().sendNotification(ON::LOAD_GAME, Body(mine));
    if (!waitFor({ON::LOAD_GAME_SUCCESS, ON::LOAD_GAME_FAILURE}) || count(ON::LOAD_GAME_SUCCESS) == 0)
      return {{"ok", false}, {"error", lastError()}};
    auto players = TessilonFacade::playerProxy();
    if (!players->isMePlaying()) return {{"ok", false}, {"error", "the match is not mine to play"}};
    // The points are added to what the player has: 30 and "move 12" make 42. A fold adds 0 and
    // leaves the score as it is.
    players->setPoints(players->currentPlayer()->points + points);
    // Kept from before the action, as later the question is whether this move ended the match, not
    // whether one has ended at some time.
    const int ended = count(ON::SEND_GAME_ENDED_MESSAGE);
    // Taken after loading and scoring, so that a time measured from it starts with the pass
    // itself.
    const auto startMs = monotonicMs();
    TessilonFacade::instance().sendNotification(fold ? ActionNotifications::FOLD
                                                     : ActionNotifications::ROUND_DISMISS);
    // Four ways it can go: the pass was delivered, the sync failed, the match ended, or an error
    // was shown. Each has to end the wait.
    if (!waitFor({ON::SEND_TOKEN_RECEIVED_MESSAGE, ON::SYNC_GAME_FAILED, ON::SEND_GAME_ENDED_MESSAGE,
                  "SHOW_ERROR_MESSAGE_EFFECT"}))
      return {{"ok", false}, {"error", "no answer"}};
    drain();
    // an end by the rules books this player's result: wait for its banner
    if (count(ON::SEND_GAME_ENDED_MESSAGE) > ended)
      waitFor({"SHOW_INFO_MESSAGE_EFFECT", "SHOW_ERROR_MESSAGE_EFFECT"});
    drain();
    // A failed sync at any time in this process makes "ok" false. "error" and "info" give the
    // latest messages and may be older than this move.
    return {{"ok", count(ON::SYNC_GAME_FAILED) == 0},
            {"ended", count(ON::SEND_GAME_ENDED_MESSAGE) > ended},
            {"error", lastError()},
            {"info", lastInfo()},
            {"startMs", startMs}};
  }

  /// Runs the loop until the web-service client has nothing under way.
  void settleHttp() {
    // Makes no step when nothing is under way. It watches the web-service client only; the
    // backend's own queue is left to drain, which is why some commands call both.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && WebServiceEnvelope::httpClient().busy())
      _loop.step();
  }

  // Two logins in a fixed order: the web service comes first because its answer supplies the
  // account id with which the backend login is then made.
  Json online(const std::string& nick, const std::string& email) {
    TessilonFacade::userProxy()->setTutorialStatus(TutorialStatus::ALL_FINISHED);
    TessilonFacade::instance().sendNotification(
        ActionNotifications::LOGIN,
        Body(BodyMap{{"type", AccountVO::TYPE_USER}, {"email", email}, {"password", "secret-" + nick}}));
    if (!waitFor({Notifications::LOGIN_SUCCESS, Notifications::LOGIN_FAILURE}) ||
        count(Notifications::LOGIN_SUCCESS) == 0)
      return {{"ok", false}, {"error", "web-service login"}};
    auto online = TessilonFacade::onlineProxy();
    online->login(TessilonFacade::userProxy()->account()->accountID);
    if (!waitFor({ON::LOGIN_SUCCESS, ON::LOGIN_FAILURE}) || count(ON::LOGIN_SUCCESS) == 0)
      return {{"ok", false}, {"error", "login"}};
    online->setPlayerName(nick);
    if (!waitFor({ON::SET_PLAYER_NAME_SUCCESS, ON::SET_PLAYER_NAME_FAILURE}) ||
        count(ON::SET_PLAYER_NAME_SUCCESS) == 0)
      return {{"ok", false}, {"error", "nickname"}};
    // as the lobby does after the backend login on a device without push
    TessilonFacade::instance().sendNotification(ON::REGISTER_DEVICE);
    // The registration is waited for before the reply, so that the test can count on it having
    // been sent when it goes on.
    settleHttp();
    drain();
    return {{"ok", true}, {"id", online->player()->id}};
  }

  Json awaitLive() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      _loop.step();
      // Without the web service there is no message channel to wait for, so the backend's live
      // updates are enough.
      const bool messages = !withWebService || MessagePushChannel::instance().isUp();
      if (TessilonFacade::onlineProxy()->liveUpdates() && messages) {
        settleHttp();
        return {{"ok", true}};
      }
    }
    // The two flags show which of the channels did not come up in time.
    return {{"ok", false},
            {"records", TessilonFacade::onlineProxy()->liveUpdates()},
            {"messages", MessagePushChannel::instance().isUp()}};
  }

  // Plays the part of an open lobby and waits for a match to come to this player. The flag for
  // stale lists is cleared at the start, so news from before the command is dropped: the other
  // player's move has to follow this command, not precede it.
  Json awaitTurn() {
    auto online = TessilonFacade::onlineProxy();
    online->lobbyRefreshPending = false;  // the lists are as the last wait left them: only news count
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int refreshed = count(ON::ALL_GAMES_REFRESH_SUCCESS);
    // Keeps a second reload from being started while one is under way; the loop goes through here
    // many times before the answer comes.
    bool refreshing = false;
    while (std::chrono::steady_clock::now() < deadline) {
      _loop.step();
      // the open lobby: stale lists are loaded again, as its mediator does on REFRESH_LOBBY
      if (!refreshing && online->lobbyRefreshPending) {
        refreshing = true;
        online->refreshGames();
      }
      if (count(ON::ALL_GAMES_REFRESH_SUCCESS) + count(ON::ALL_GAMES_REFRESH_FAILURE) > refreshed) {
        // A failed reload is an answer too. It frees `refreshing`, so the next stale mark can
        // start another attempt.
        refreshed = count(ON::ALL_GAMES_REFRESH_SUCCESS) + count(ON::ALL_GAMES_REFRESH_FAILURE);
        refreshing = false;
        // When the reloaded lists hold no running match of this player's, the wait simply goes on
        // until the next news or the deadline. "atMs" is taken after the reload, so it includes
        // the time for fetching the lists.
        for (const auto& g : online->games())
          if (g->status == OnlineGameVO::STATUS_RUNNING && online->isMyId(g->ownerId))
            return {{"ok", true}, {"atMs", monotonicMs()}, {"game", g->id}};
      }
    }
    return {{"ok", false}, {"error", "no turn came"}};
  }

  Json chat(const std::string& receiver, const std::string& text) {
    // Counted before the message is sent and compared by hand instead of through waitFor, so an
    // outcome that comes within the sending call itself is noticed as well.
    const int sent = count(ON::SEND_CHAT_MESSAGE_SUCCESS) + count(ON::SEND_CHAT_MESSAGE_FAILURE);
    const auto startMs = monotonicMs();
    TessilonFacade::instance().sendNotification(ON::SEND_CHAT_MESSAGE,
                                                Body(BodyMap{{"receiver", receiver}, {"message", text}}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           count(ON::SEND_CHAT_MESSAGE_SUCCESS) + count(ON::SEND_CHAT_MESSAGE_FAILURE) == sent)
      _loop.step();
    return {{"ok", count(ON::SEND_CHAT_MESSAGE_SUCCESS) > 0}, {"startMs", startMs}};
  }

  // Waits for a chat that arrives after this command began; one that came earlier is already in
  // the counts and does not end it.
  Json awaitChat() {
    if (!waitFor({ON::CHAT_MESSAGE_RECEIVED})) return {{"ok", false}, {"error", "no chat came"}};
    const auto atMs = monotonicMs();
    const auto& last = _counter->last[ON::CHAT_MESSAGE_RECEIVED];
    return {{"ok", true}, {"atMs", atMs}, {"text", last["message"].asString()}};
  }

  /// Closes my ended match from the list, as the lobby's remove does.
  Json end() {
    // Only a match that has ended and is held by this player can be closed; others are passed
    // over. The first one found is dealt with and the method returns, so the list is not walked
    // any further once the match is deleted from it.
    auto online = TessilonFacade::onlineProxy();
    for (const auto& g : online->games()) {
      if (g->status != OnlineGameVO::STATUS_ENDED || !online->isMyId(g->ownerId)) continue;
      TessilonFacade::instance().sendNotification(
          Notifications::END_GAME, Body(BodyMap{{"showEndDialog", false}, {"onlineGame", Body(g)}}));
      if (!waitFor({ON::DELETE_GAME_SUCCESS, "SHOW_ERROR_MESSAGE_EFFECT"}) ||
          count(ON::DELETE_GAME_SUCCESS) == 0)
        return {{"ok", false}, {"error", lastError()}};
      drain();
      // The reply carries the balance after the queue has emptied, so a test can compare it with
      // the one before.
      return {{"ok", true}, {"tessilons", TessilonFacade::userProxy()->tessilons()}};
    }
    return {{"ok", false}, {"error", "no ended match of mine"}};
  }

  /// Tries to end someone's match by writing its record.
  Json write(const std::string& id) {
    // Goes to the backend directly, past the game's own commands, to see what the server lets a
    // client do with a match. "ok" only says that the record could be read; "saved", "removed" and
    // "status" tell how the attempts went.
    platform::backend::EntityPtr loaded;
    std::optional<platform::backend::BackendError> failure;
    GameBackend::backend().load(
        OnlineGameVO::KIND, id, [&](const platform::backend::EntityPtr& r) { loaded = r; },
        [&](const platform::backend::BackendError& e) { failure = e; });
    // One deadline for all three requests: loading, saving and removing share the 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loaded && !failure && std::chrono::steady_clock::now() < deadline) _loop.step();
    auto record = std::dynamic_pointer_cast<OnlineGameVO>(loaded);
    if (!record) return {{"ok", false}, {"read", false}};
    record->status = OnlineGameVO::STATUS_ENDED;
    record->ownerId = TessilonFacade::onlineProxy()->player()->id;
    bool saved = false;
    // The variable is used again for the save, whose wait ends as soon as it is filled.
    failure.reset();
    GameBackend::backend().save(
        record, [&](const platform::backend::EntityPtr&) { saved = true; },
        [&](const platform::backend::BackendError& e) { failure = e; });
    while (!saved && !failure && std::chrono::steady_clock::now() < deadline) _loop.step();
    // Tried whether or not the save went through, so one command checks both rights. Its error
    // only ends the wait; the "status" in the reply is that of the save, and 0 when the save gave
    // no error.
    bool removed = false;
    std::optional<platform::backend::BackendError> removeFailure;
    GameBackend::backend().remove(
        record, [&] { removed = true; },
        [&](const platform::backend::BackendError& e) { removeFailure = e; });
    while (!removed && !removeFailure && std::chrono::steady_clock::now() < deadline) _loop.step();
    return {{"ok", true},
            {"read", true},
            {"saved", saved},
            {"removed", removed},
            {"status", failure ? failure->status : 0}};
  }

  std::shared_ptr<platform::runtime::SystemClock> _clock;
  // Owned by main, where it is declared before the driver and so outlives it.
  platform::runtime::EventLoop& _loop;
  std::shared_ptr<Counter> _counter;

 public:
  // Set by main before the first command is read; awaitLive asks it whether the message channel
  // counts.
  bool withWebService = false;
};

}  // namespace

// Sets up the game as the desktop does, with its online settings taken from the arguments, and
// then answers commands until "quit" or the end of the input. A wrong number of arguments ends it
// with code 2 before anything is started.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SERVER_URL APP_ID CLIENT_KEY\n", argv[0]);
    return 2;
  }
  // The loop holds on to the clock it is given, so this pointer has to live at least as long as
  // the loop.
  auto clock = std::make_shared<platform::runtime::SystemClock>();
  platform::runtime::EventLoop loop{*clock};
  GameLifetime lifetime;  // after the loop: its services go while the loop still exists
  platform::runtime::Settings settings;
  settings.set(TessilonDesktop::ONLINE_SETTING, "true");
  settings.set(TessilonDesktop::BACKEND_URL_SETTING, argv[1]);
  settings.set(TessilonDesktop::BACKEND_APP_ID_SETTING, argv[2]);
  settings.set(TessilonDesktop::BACKEND_KEY_SETTING, argv[3]);
  const char* webService = std::getenv("TESSILON_DRIVER_WEBSERVICE");
  const char* pushUrl = std::getenv("TESSILON_DRIVER_PUSH");
  const char* cipherKey = std::getenv("TESSILON_DRIVER_CIPHER_KEY");
  // All three or none: with one variable missing, the web service is left out altogether and the
  // driver runs on the backend alone.
  if (webService && pushUrl && cipherKey) {
    settings.set("webservice.host", webService);
    settings.set(MessagePushChannel::URL_SETTING, pushUrl);
    settings.set("cipher.key", cipherKey);
  }
  // By now the settings are complete; what is set up below is given them or can find them
  // globally, so a value added later would come too late.
  platform::runtime::Settings::setGlobal(settings);
  TessilonDesktop::fillSystem(Constants::system(), settings, &loop, clock);
  TessilonDesktop::installBackend(settings, loop, clock);
  // From here on the web-service client, the game and the message channel hang on the same loop as
  // the backend, so a single step in the driver moves all of them.
  WebServiceEnvelope::pollFrom(loop);
  TessilonFacade::gameProxy()->setEventLoop(&loop);
  MessagePushChannel::instance().setEventLoop(&loop);
  {
    // The block ends the driver before the game's services are released, since its commands and
    // its counter work with them.
    Driver driver(clock, loop);
    driver.withWebService = webService && pushUrl && cipherKey;
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line == "quit") break;
      // std::endl also flushes. The reader sits at the other end of a pipe, and an answer left in
      // the buffer would keep it waiting.
      std::cout << driver.run(line).dump() << std::endl;
    }
  }
  // Called here, while the loop, the clock and the settings still exist, instead of being left to
  // the end of main.
  lifetime.release();
  return 0;
}
