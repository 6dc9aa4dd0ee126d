#include "tessilon/view/mediators/PopUpMediator.h"

#include <utility>

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::mvc::Body;

namespace {

// Requests whose contents arrive with the pop-up screens.
constexpr const char* CONTENT_REQUESTS[] = {
    ActionNotifications::DISPLAY_HIGHSCORE,    ActionNotifications::DISPLAY_ACHIEVEMENTS,
    ActionNotifications::DISPLAY_POWER_UPS,    ActionNotifications::DISPLAY_REWARDS,
    ActionNotifications::DISPLAY_ABOUT,        Notifications::DISPLAY_UPDATE_DIALOG,
    Notifications::DISPLAY_LOGIN_DIALOG,       ActionNotifications::DISPLAY_MESSAGES,
    ActionNotifications::DISPLAY_ONLINE_LOBBY,
};

}  // namespace

PopUpMediator::PopUpMediator(std::shared_ptr<ITessilon> root) : BaseMediator(NAME), _root(std::move(root)) {}

void PopUpMediator::onRegister() {
  BaseMediator::onRegister();
  // Nothing may run behind an open pop-up (the time-attack clock above all).
  _showListener = _root->addEventListener(TessilonEvent::POPUP_SHOW, [this](auto&) { gameProxy->pause(); });
  _hideListener = _root->addEventListener(TessilonEvent::POPUP_HIDE, [this](auto&) { gameProxy->resume(); });
}

void PopUpMediator::onRemove() {
  _root->removeEventListener(_showListener);
  _root->removeEventListener(_hideListener);
  if (auto* loop = gameProxy->eventLoop(); loop && _nextMatch) loop->cancel(_nextMatch);
  _nextMatch = 0;
  BaseMediator::onRemove();
}

void PopUpMediator::initializeNotifications() {
  for (const char* name : CONTENT_REQUESTS) {
    addNotificationHandler(name, [this, name] { request(name); });
  }
  addNotificationHandler(ActionNotifications::DISPLAY_NEW_GAME_DIALOG, [this] {
    request(ActionNotifications::DISPLAY_NEW_GAME_DIALOG);
    startNextMatch();
  });
  addNotificationHandler(Notifications::DISPLAY_GAME_END_DIALOG, [this] {
    request(Notifications::DISPLAY_GAME_END_DIALOG);
    auto* loop = gameProxy->eventLoop();
    if (!loop) return;
    if (_nextMatch) loop->cancel(_nextMatch);
    _nextMatch = loop->callLater(GAME_END_PAUSE_MS, [this] {
      _nextMatch = 0;
      startNextMatch();
    });
  });
  addNotificationHandler(ActionNotifications::HIDE_POPUP, [this] { _root->hidePopUp(); });
  // The frame's close button comes with the frame.
  addNotificationHandler(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS, [] {});
  addNotificationHandler(TutorialNotifications::TUTORIAL_ALLOW_ALL_ACTIONS, [] {});
}

void PopUpMediator::request(const std::string& name) { log("{0}: no pop-up content yet", {Body(name)}); }

void PopUpMediator::startNextMatch() {
  const auto game = gameProxy->vo();
  auto meta = game ? std::make_shared<GameMetaVO>(game->gameType, game->gameMode, game->coinDeck)
                   : std::make_shared<GameMetaVO>();
  sendNotification(Notifications::CREATE_NEW_GAME, Body(meta));
}

}  // namespace tessilon
