/*
 * Shows the result of a match, saves the score and leads on from there. The view's closable flag
 * splits the flow in two: while it is false, the string from the select event is the player's name
 * to save, and once it is true, the known choices navigate. save sends the entry under a busy
 * message, and either answer to it sets the flag. An empty name sets it too, so a player may leave
 * without saving.
 */
#include "tessilon/view/mediators/popup/GameEndMediator.h"

#include <any>
#include <chrono>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/HighscoreEntryVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;

GameEndMediator::GameEndMediator(std::shared_ptr<IGameEndPopUpContent> content)
    : PopUpContentMediator(NAME, content), _view(std::move(content)) {
  _selectListener =
      _view->addEventListener(TessilonEvent::POPUP_SELECT, [this](platform::display::Event& event) {
        event.stopPropagation();
        const auto* body = std::any_cast<Body>(&event.data());
        // An event without a body counts as an empty string, which ends in the empty name branch
        // of save while the screen is not closable.
        selected(body ? body->asString() : std::string());
      });
}

GameEndMediator::~GameEndMediator() { _view->removeEventListener(_selectListener); }

void GameEndMediator::initializeNotifications() {
  // Success and failure are handled alike: a failed save must not lock the player into this
  // screen.
  auto answered = [this] {
    hideBusyMessage(true);
    setClosable(true);
  };
  addNotificationHandler(Notifications::SAVE_HIGHSCORE_SUCCESS, answered);
  addNotificationHandler(Notifications::SAVE_HIGHSCORE_FAILURE, answered);
}

void GameEndMediator::beforeShow(const Body& data) {
  _view->setPlayers(gameProxy->winner(), gameProxy->looser());
  const auto reward = data["reward"].asInt();
  _view->setReward(data["points"].asDouble(), data["gameMode"].asInt(), data["rewardPercentage"].asDouble(),
                   data["bonusMultiplier"].asDouble(1), reward, userProxy->level(), userProxy->tessilons());
  // The last used name is offered again; without one the view's own name stays.
  if (const auto& last = highscoreProxy->lastUsedName(); last && !last->empty()) _view->setUserName(*last);
  // The gain effect runs only for a positive reward. Its body is a list of two points, start
  // first: from the reward points to the reward bar.
  if (reward > 0) {
    const auto from = _view->rewardPointsCenter();
    const auto to = _view->rewardBar()->globalCenter();
    sendNotification(EffectNotifications::GAIN_REWARD,
                     Body(platform::mvc::BodyList{Body(platform::mvc::BodyMap{{"x", from.x}, {"y", from.y}}),
                                                  Body(platform::mvc::BodyMap{{"x", to.x}, {"y", to.y}})}));
  }
}

void GameEndMediator::selected(const std::string& choice) {
  hideBusyMessageEffect();
  // Until the screen is closable every choice is taken as a name, even one spelled like a
  // navigation choice.
  if (!closable()) {
    save(choice);
    return;
  }
  if (choice == IGameEndPopUpContent::SELECT_NEW_GAME) {
    hidePopUp();
    if (gameProxy->isOnline()) {
      sendNotification(ActionNotifications::DISPLAY_ONLINE_LOBBY);
    } else {
      const auto game = gameProxy->vo();
      // The rematch copies type, mode and deck of the match just played; without a match the
      // defaults of GameMetaVO apply.
      auto meta = game ? std::make_shared<GameMetaVO>(game->gameType, game->gameMode, game->coinDeck)
                       : std::make_shared<GameMetaVO>();
      sendNotification(Notifications::CREATE_NEW_GAME, Body(meta));
    }
  } else if (choice == IGameEndPopUpContent::SELECT_SCORES) {
    sendNotification(ActionNotifications::DISPLAY_HIGHSCORE);
  } else if (choice == IGameEndPopUpContent::SELECT_REWARDS) {
    sendNotification(ActionNotifications::DISPLAY_REWARDS);
  } else {
    // On a closable screen a string that is none of the three choices is still a name, which
    // allows another try after an empty name or a failed save.
    save(choice);
  }
}

PlayerPtr GameEndMediator::scorer() const {
  const auto& players = gameProxy->players();
  if (gameProxy->isOnline()) {
    // both players of an online match are people: the points are this device's player's
    const auto online = TessilonFacade::onlineProxy();
    // Only the first two players are looked at, and empty slots are skipped. If neither id belongs
    // to this device there is no scorer.
    for (std::size_t i = 0; i < players.size() && i < 2; ++i) {
      if (players[i] && online->isMyId(players[i]->id)) return players[i];
    }
    return nullptr;
  }
  // two players on one device save the winner's points; a match lost to the computer the human's
  auto scorer = gameProxy->winner();
  // If the computer wins 120 to 95, the human's 95 are saved. If two people play here, the winner
  // is a local human and the 120 stand. Without a loser the winner is kept.
  if (scorer && !scorer->isLocalHuman() && gameProxy->looser()) scorer = gameProxy->looser();
  return scorer;
}

void GameEndMediator::save(const std::string& name) {
  // Input is locked before the name is checked, so the empty name branch has to prepare the view
  // again for another entry.
  _view->disableInput();
  if (name.empty()) {
    showErrorMessageEffect("Please enter a name to save this score!");
    _view->prepareBeforeShow();
    setClosable(true);
    return;
  }
  const auto scorer = this->scorer();
  auto entry = std::make_shared<HighscoreEntryVO>();
  // No scorer means 0 points, and the conversion to an integer drops any fraction.
  entry->points = scorer ? static_cast<std::int32_t>(scorer->points) : 0;
  entry->name = name;
  entry->level = userProxy->level();
  const auto account = userProxy->account();
  // A logged-in player's score is filed under the account id, otherwise under the user's own uuid.
  entry->uuid = account && account->isLoggedIn() ? account->accountID : userProxy->uuid();
  entry->os = Constants::system().platform;
  // Milliseconds since the system clock's epoch. A double holds such whole numbers exactly up to
  // 2^53, far beyond present dates.
  entry->date = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
  _view->showSavedName(scorer, name);
  // The busy message goes up before the entry is sent: an answer arriving during the send then
  // finds it in place and removes it.
  showBusyMessage(getString("popup.gameend.status.saving"));
  sendNotification(Notifications::SAVE_HIGHSCORE, Body(entry));
}

}  // namespace tessilon
