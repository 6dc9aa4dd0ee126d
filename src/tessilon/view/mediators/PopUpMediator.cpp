/*
 * Turns display requests into one visible pop-up screen at a time. A request handler fetches the
 * screen's content mediator, which is created on first use and then kept, and passes it to
 * showMediator, which retires the previous screen before it shows, registers and prepares the new
 * one. hidePopUp is the way out, reached by notification or through the close button. Both paths
 * call beforeHide on the leaving mediator, which may itself ask for another screen, so _active is
 * emptied before that call and checked again after it. Pausing the match hangs on the root view's
 * show and hide events instead.
 */
#include "tessilon/view/mediators/PopUpMediator.h"

#include <utility>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/popup/AboutPopUpContent.h"
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/components/popup/PopUp.h"
#include "tessilon/view/components/popup/UpdatesPopUpContent.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/interfaces/popup/IGameEndPopUpContent.h"
#include "tessilon/view/mediators/popup/AboutMediator.h"
#include "tessilon/view/mediators/popup/CreateNewGameMediator.h"
#include "tessilon/view/mediators/popup/GameEndMediator.h"
#include "tessilon/view/mediators/popup/HighscoresMediator.h"
#include "tessilon/view/mediators/popup/LoginMediator.h"
#include "tessilon/view/mediators/popup/MissionsMediator.h"
#include "tessilon/view/mediators/popup/PowerUpsMediator.h"
#include "tessilon/view/mediators/popup/UpdatesMediator.h"
#include "tessilon/view/messages/MessagesMediator.h"
#include "tessilon/view/online/OnlineMediator.h"
#include "tessilon/view/online/OnlinePopupContent.h"

namespace tessilon {

using platform::mvc::Body;

// _frame is read from _root and not from the moved-from parameter, which relies on _root being
// declared before _frame. The frame may be null, so its uses are guarded.
PopUpMediator::PopUpMediator(std::shared_ptr<ITessilon> root)
    : BaseMediator(NAME), _root(std::move(root)), _frame(_root ? _root->popUp() : nullptr) {
  if (_frame)
    _closeListener = _frame->addEventListener(TessilonEvent::POPUP_CLOSE, [this](auto&) { closeClicked(); });
}

// The close listener captures this and lasts as long as the object, unlike the show and hide
// listeners, which last from onRegister to onRemove.
PopUpMediator::~PopUpMediator() {
  if (_frame) _frame->removeEventListener(_closeListener);
}

void PopUpMediator::onRegister() {
  BaseMediator::onRegister();
  // Nothing may run behind an open pop-up (the time-attack clock above all).
  _showListener = _root->addEventListener(TessilonEvent::POPUP_SHOW, [this](auto&) {
    tessilonProxy->popUpShown = true;
    gameProxy->pause();
  });
  // Neither showMediator nor hidePopUp touches the game proxy; the match resumes when the root
  // view reports the frame hidden.
  _hideListener = _root->addEventListener(TessilonEvent::POPUP_HIDE, [this](auto&) {
    tessilonProxy->popUpShown = false;
    gameProxy->resume();
  });
}

void PopUpMediator::onRemove() {
  _root->removeEventListener(_showListener);
  _root->removeEventListener(_hideListener);
  // The hide listener is gone by now and can no longer clear the flag, so it is cleared here.
  tessilonProxy->popUpShown = false;
  BaseMediator::onRemove();
}

void PopUpMediator::initializeNotifications() {
  addNotificationHandler(ActionNotifications::DISPLAY_NEW_GAME_DIALOG, [this] {
    if (auto mediator = createNewGameMediator()) {
      showMediator(mediator);
    } else {
      startNextMatch();
    }
  });
  addNotificationHandler(ActionNotifications::DISPLAY_ABOUT, [this] {
    if (auto mediator = aboutMediator()) showMediator(mediator);
  });
  addNotificationHandler(Notifications::DISPLAY_UPDATE_DIALOG, [this] {
    if (auto mediator = updatesMediator()) showMediator(mediator);
  });
  addNotificationHandler(ActionNotifications::DISPLAY_ACHIEVEMENTS, [this] {
    if (auto mediator = missionsMediator()) showMediator(mediator);
  });
  addNotificationHandler(ActionNotifications::DISPLAY_ONLINE_LOBBY, [this] {
    // shown already: nothing more (the opening steps run once per showing)
    if (auto mediator = onlineMediator()) showMediator(mediator);
  });
  // This path does not look at the close button's state, so a screen can still be dismissed by
  // notification while the tutorial has the button disabled.
  addNotificationHandler(ActionNotifications::HIDE_POPUP, [this] { hidePopUp(); });
  addNotificationHandler(
      ActionNotifications::DISPLAY_MESSAGES,
      [this](const Body& body) {
        if (auto mediator = messagesMediator()) showMediator(mediator, body);
      },
      true);
  addNotificationHandler(
      Notifications::DISPLAY_LOGIN_DIALOG,
      [this](const Body& body) {
        if (auto mediator = loginMediator()) showMediator(mediator, body);
      },
      true);
  // Power-ups and rewards are two tabs of one screen and share one mediator; the flag picks the
  // tab.
  addNotificationHandler(
      ActionNotifications::DISPLAY_POWER_UPS, [this](const Body& body) { showPowerUps(body, false); }, true);
  addNotificationHandler(
      ActionNotifications::DISPLAY_REWARDS, [this](const Body& body) { showPowerUps(body, true); }, true);
  addNotificationHandler(ActionNotifications::DISPLAY_HIGHSCORE, [this] {
    if (auto mediator = highscoresMediator()) showMediator(mediator);
  });
  addNotificationHandler(
      Notifications::DISPLAY_GAME_END_DIALOG,
      [this](const Body& body) {
        if (auto mediator = gameEndMediator()) {
          showMediator(mediator, body);
        } else {
          // Without a game end screen the next match starts at once, as there is nothing the
          // player could confirm.
          startNextMatch();
        }
      },
      true);
  // the login screen's mediator hears nothing while it is hidden, as it is at a logout
  addNotificationHandler(Notifications::LOGOUT_SUCCESS, [this] {
    // Tests the field instead of calling loginMediator(), so a logout does not create a login
    // screen that was never requested.
    if (_loginMediator) _loginMediator->accountLoggedOut();
  });
  addNotificationHandler(TutorialNotifications::TUTORIAL_ALLOW_ALL_ACTIONS, [this] {
    if (_frame) _frame->setCloseButtonEnabled(true);
  });
  addNotificationHandler(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS, [this] {
    if (_frame) _frame->setCloseButtonEnabled(false);
  });
}

// Takes its content through the frame's interface, so it needs no cast to PopUp, unlike the
// getters below. If the frame has no such content, nothing is stored and the next request tries
// again.
std::shared_ptr<GameEndMediator> PopUpMediator::gameEndMediator() {
  if (!_gameEndMediator && _frame) {
    if (auto content = _frame->gameEndContent()) {
      _gameEndMediator = BaseMediator::make<GameEndMediator>(content);
      _gameEndMediator->setOwner(this);
    }
  }
  return _gameEndMediator;
}

// Made on the first request and reused from then on, so the mediator keeps its state between
// showings. The cast gives null for a missing frame or one that is not a PopUp; the getter then
// returns null and the caller must test for it. The getters below follow the same pattern.
std::shared_ptr<MissionsMediator> PopUpMediator::missionsMediator() {
  if (!_missionsMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _missionsMediator = BaseMediator::make<MissionsMediator>(frame->achievementsContent());
      _missionsMediator->setOwner(this);
    }
  }
  return _missionsMediator;
}

// A null result here makes the new game request start a match directly.
std::shared_ptr<CreateNewGameMediator> PopUpMediator::createNewGameMediator() {
  if (!_createNewGameMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _createNewGameMediator = BaseMediator::make<CreateNewGameMediator>(frame->createNewGameContent());
      _createNewGameMediator->setOwner(this);
    }
  }
  return _createNewGameMediator;
}

std::shared_ptr<PowerUpsMediator> PopUpMediator::powerUpsMediator() {
  if (!_powerUpsMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _powerUpsMediator = BaseMediator::make<PowerUpsMediator>(frame->powerUpsContent());
      _powerUpsMediator->setOwner(this);
    }
  }
  return _powerUpsMediator;
}

std::shared_ptr<OnlineMediator> PopUpMediator::onlineMediator() {
  if (!_onlineMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _onlineMediator = BaseMediator::make<OnlineMediator>(frame->onlineContent());
      _onlineMediator->setOwner(this);
    }
  }
  return _onlineMediator;
}

std::shared_ptr<MessagesMediator> PopUpMediator::messagesMediator() {
  if (!_messagesMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _messagesMediator = BaseMediator::make<MessagesMediator>(frame->messagesContent());
      _messagesMediator->setOwner(this);
    }
  }
  return _messagesMediator;
}

std::shared_ptr<HighscoresMediator> PopUpMediator::highscoresMediator() {
  if (!_highscoresMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _highscoresMediator = BaseMediator::make<HighscoresMediator>(frame->highscoreContent());
      _highscoresMediator->setOwner(this);
    }
  }
  return _highscoresMediator;
}

std::shared_ptr<AboutMediator> PopUpMediator::aboutMediator() {
  if (!_aboutMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _aboutMediator = BaseMediator::make<AboutMediator>(frame->aboutContent());
      _aboutMediator->setOwner(this);
    }
  }
  return _aboutMediator;
}

std::shared_ptr<UpdatesMediator> PopUpMediator::updatesMediator() {
  if (!_updatesMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _updatesMediator = BaseMediator::make<UpdatesMediator>(frame->updatesContent());
      _updatesMediator->setOwner(this);
    }
  }
  return _updatesMediator;
}

// The stored mediator outlives its showing, which lets the logout handler reach it while it is
// unregistered.
std::shared_ptr<LoginMediator> PopUpMediator::loginMediator() {
  if (!_loginMediator) {
    if (auto frame = std::dynamic_pointer_cast<PopUp>(_frame)) {
      _loginMediator = BaseMediator::make<LoginMediator>(frame->loginContent());
      _loginMediator->setOwner(this);
    }
  }
  return _loginMediator;
}

// The preset is handed over through the tab call and not as showMediator's data, because
// showMediator returns early for a screen already shown and would drop it.
void PopUpMediator::showPowerUps(const Body& body, bool features) {
  auto mediator = powerUpsMediator();
  if (!mediator) return;
  // shown already: beforeShow does not run again, only the tab and the preset change
  showMediator(mediator);
  const auto preset = body.as<PowerUpVO>();
  if (features) {
    mediator->displayRewards(preset);
  } else {
    mediator->displayPowerUps(preset);
  }
}

void PopUpMediator::showMediator(const std::shared_ptr<PopUpContentMediator>& next, const Body& data) {
  // Asking for the screen already shown changes nothing: beforeShow does not run and the data is
  // ignored.
  if (next == _active) return;
  auto& facade = TessilonFacade::instance();
  // _active is emptied first so that a request made from within beforeHide finds no active screen
  // and does not hide the previous one a second time.
  if (auto previous = std::exchange(_active, nullptr)) {
    previous->beforeHide();
    // The mediator may already have been removed during beforeHide, hence the test.
    if (facade.hasMediator(previous->getMediatorName())) facade.removeMediator(previous->getMediatorName());
  }
  // a beforeHide that asked for another screen has shown it already; the request
  // that brought us here wins, so that one mediator stays registered
  if (_active == next) return;
  // For example, A is active and B is requested, but A's beforeHide asks for C. The nested call
  // shows C and returns; C is then hidden and unregistered here, and B takes its place.
  if (_active) {
    _active->beforeHide();
    if (facade.hasMediator(_active->getMediatorName())) facade.removeMediator(_active->getMediatorName());
    _active = nullptr;
  }
  _root->showPopUp(next->content());
  // Set before beforeShow, so a request for the same screen made from there ends at the first
  // test. Registration also comes first, so the mediator's handlers are in place when beforeShow
  // runs.
  _active = next;
  if (!facade.hasMediator(next->getMediatorName())) facade.registerMediator(next);
  next->beforeShow(data);
}

// The frame is hidden even when no content mediator is active.
void PopUpMediator::hidePopUp() {
  _root->hidePopUp();
  const auto leaving = std::exchange(_active, nullptr);
  if (!leaving) return;
  // its beforeHide may show another screen, which then stays active
  leaving->beforeHide();
  auto& facade = TessilonFacade::instance();
  // If beforeHide showed the leaving screen again, it is active once more and must stay
  // registered; any other outcome unregisters it.
  if (_active != leaving && facade.hasMediator(leaving->getMediatorName())) {
    facade.removeMediator(leaving->getMediatorName());
  }
}

void PopUpMediator::showBusyMessage(const std::string& text) {
  if (_frame) _frame->showBusyMessage(text);
}

void PopUpMediator::hideBusyMessage(bool animated) {
  if (_frame) _frame->hideBusyMessage(animated);
}

// An unclosable game end screen takes two clicks: the first only makes it closable and shows the
// error, the second finds it closable and hides it.
void PopUpMediator::closeClicked() {
  // The null test on _active matters: with no active screen and no game end mediator yet, both
  // pointers are null and would compare equal, and the next line would dereference null.
  if (_active && _active == _gameEndMediator) {
    if (!_gameEndMediator->closable()) {
      _gameEndMediator->setClosable(true);
      showErrorMessageEffect(getString("popup.gameend.error.notsaved"));
      return;
    }
    hideBusyMessageEffect();
  }
  hidePopUp();
}

// Repeats the type, mode and coin deck of the current game; without a game the request carries a
// default-constructed GameMetaVO.
void PopUpMediator::startNextMatch() {
  const auto game = gameProxy->vo();
  auto meta = game ? std::make_shared<GameMetaVO>(game->gameType, game->gameMode, game->coinDeck)
                   : std::make_shared<GameMetaVO>();
  sendNotification(Notifications::CREATE_NEW_GAME, Body(meta));
}

}  // namespace tessilon
