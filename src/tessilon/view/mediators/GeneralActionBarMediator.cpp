/*
 * Connects the drawer menu's view to the rest of the program in both directions. Clicks arrive as
 * view events and leave as notifications, except for the sibling game's entry, which opens a link
 * directly. Figures come the other way: onRegister seeds the level, points, missions and unread
 * messages from the user proxy, and the notification handlers keep them current afterwards. Record
 * counts are not seeded; they are worked out from the whole highscore list whenever scores are
 * loaded, saved or synced.
 */
#include "tessilon/view/mediators/GeneralActionBarMediator.h"

#include <functional>

#include "platform/runtime/Browser.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/vo/HighscoreEntryVO.h"
#include "tessilon/model/vo/HighscoreVO.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/mediators/StageSize.h"

namespace tessilon {

using platform::mvc::Body;

GeneralActionBarMediator::GeneralActionBarMediator(std::shared_ptr<IGeneralActionBar> bar)
    : BaseMediator(NAME), _bar(std::move(bar)) {}

void GeneralActionBarMediator::onRegister() {
  BaseMediator::onRegister();
  // Drops the event argument the actions don't need and keeps the listener's id, without which
  // onRemove could not detach it. The inner lambda owns its action, so it outlives this method.
  auto listen = [&](const char* event, std::function<void()> action) {
    _listeners.push_back(_bar->addEventListener(event, [action = std::move(action)](auto&) { action(); }));
  };
  listen(TessilonEvent::GENERAL_MENU_HIDE, [this] { sendNotification(Notifications::HIDE_MENU); });
  listen(TessilonEvent::MESSAGES_CLICKED,
         [this] { sendNotification(ActionNotifications::DISPLAY_MESSAGES); });
  listen(TessilonEvent::NEW_GAME_CLICKED,
         [this] { sendNotification(ActionNotifications::DISPLAY_NEW_GAME_DIALOG); });
  listen(TessilonEvent::HIGHSCORE_CLICKED,
         [this] { sendNotification(ActionNotifications::DISPLAY_HIGHSCORE); });
  listen(TessilonEvent::ACHIEVEMENTS_CLICKED,
         [this] { sendNotification(ActionNotifications::DISPLAY_ACHIEVEMENTS); });
  listen(TessilonEvent::REWARDS_CLICKED, [this] { sendNotification(ActionNotifications::DISPLAY_REWARDS); });
  listen(TessilonEvent::INFO_CLICKED, [this] { sendNotification(ActionNotifications::DISPLAY_ABOUT); });
  // The link is read again at the click, so this works without the mediator's state; with no link
  // or an empty one the click does nothing.
  listen(TessilonEvent::ZEPHRAND_CLICKED, [] {
    const auto& link = Constants::system().zephrandDownloadLink;
    if (link && !link->empty()) platform::runtime::openUrl(*link);
  });

  // The same test as in the click handler, so the entry is offered just when a click would open
  // something.
  const auto& link = Constants::system().zephrandDownloadLink;
  _bar->setSiblingGameOffered(link && !link->empty());
  _bar->setNewGameEnabled(true);
  _bar->setHighscoreEnabled(true);
  _bar->setAchievementsEnabled(true);
  _bar->setInfoEnabled(true);
  // The power bar may be null, so it is asked for and tested at each use here and in the handlers
  // below.
  if (auto bar = _bar->powerBar()) bar->setLevel(userProxy->level());
  if (auto bar = _bar->powerBar()) bar->setPoints(static_cast<std::int32_t>(userProxy->tessilons()));
  _bar->setActiveMissions(userProxy->numActiveMissions(), userProxy->missionSlots());
  _bar->setNumberOfMessages(userProxy->numberOfUnreadMessages);
}

void GeneralActionBarMediator::onRemove() {
  for (auto id : _listeners) _bar->removeEventListener(id);
  _listeners.clear();
  BaseMediator::onRemove();
}

// The trailing true goes with the handlers that take the notification's body; the others read
// their values from the proxies.
void GeneralActionBarMediator::initializeNotifications() {
  addNotificationHandler(
      Notifications::STAGE_RESIZED,
      [this](const Body& body) {
        // A body that is not a stage map leaves the scroller at its previous height.
        if (auto size = StageSize::fromBody(body)) _bar->setScrollerHeight(size->height);
      },
      true);
  addNotificationHandler(GameNotifications::GAME_CREATED, [this] {
    _bar->setGameMode(gameProxy->gameMode());
    _bar->setGameType(gameProxy->gameType());
    // The record belongs to this exact combination of type, mode and coin deck. A missing slot or
    // a slot without a world record shows as 0.
    const auto slot =
        highscoreProxy->getHighscore(gameProxy->gameType(), gameProxy->gameMode(), gameProxy->coinDeck());
    _bar->setWorldRecord(slot && slot->worldRecord ? static_cast<std::int32_t>(slot->worldRecord->points)
                                                   : 0);
  });
  addNotificationHandler(
      UserNotifications::LEVEL_CHANGED,
      [this](const Body& body) {
        if (auto bar = _bar->powerBar()) bar->setLevel(body.asInt());
      },
      true);
  addNotificationHandler(
      UserNotifications::TESSILONS_CHANGED,
      [this](const Body& body) {
        if (auto bar = _bar->powerBar()) bar->setPoints(body.asInt());
      },
      true);
  addNotificationHandler(UserNotifications::MESSAGES_UNREAD_CHANGED,
                         [this] { _bar->setNumberOfMessages(userProxy->numberOfUnreadMessages); });
  for (const char* name : {Notifications::ONLINE_SCORES_LOADING_SUCCESS,
                           Notifications::SAVE_HIGHSCORE_SUCCESS, Notifications::SYNC_ACCOUNT_SUCCESS}) {
    addNotificationHandler(name, [this] { recountRecords(); });
  }
  addNotificationHandler(Notifications::UPDATE_MISSIONS_VIEW, [this] {
    _bar->setActiveMissions(userProxy->numActiveMissions(), userProxy->missionSlots());
  });
}

// Counts from zero each time, so repeated notifications can't add up. With 12 slots, 3 world
// records and 1 weekly record of this player, the bar gets 1 of 12 and 3 of 12; an empty list
// gives 0 of 0.
void GeneralActionBarMediator::recountRecords() {
  const auto slots = highscoreProxy->highscoreList();
  std::int32_t world = 0, weekly = 0;
  for (const auto& slot : slots) {
    // Either record may be null and is tested before it is dereferenced. One slot can count in
    // both totals.
    if (slot->worldRecord && highscoreProxy->isMyHighscore(*slot, *slot->worldRecord)) ++world;
    if (slot->weeklyRecord && highscoreProxy->isMyHighscore(*slot, *slot->weeklyRecord)) ++weekly;
  }
  // The total includes slots that hold no record yet.
  const auto count = static_cast<std::int32_t>(slots.size());
  _bar->setWeeklyRecordsOwned(weekly, count);
  _bar->setWorldRecordsOwned(world, count);
}

}  // namespace tessilon
