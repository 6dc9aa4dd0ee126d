/*
 * Connects the root view with the proxies. Notifications are translated into view calls, mostly by
 * reading the current state from a proxy instead of trusting the notification to carry it. Two
 * view events run the other way: fast-forward acts directly on the computer player's controller,
 * and the account button leads to the login dialog or a logout prompt. Logout and power-up
 * purchase are both two-step: a prompt is shown, and its accept handler sends the notification
 * that does the work.
 */
#include "tessilon/view/mediators/TessilonMediator.h"

#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/ai/IAIController.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/mediators/StageSize.h"

namespace tessilon {

using platform::mvc::Body;

TessilonMediator::TessilonMediator(std::shared_ptr<ITessilon> view)
    : BaseMediator(NAME), _view(std::move(view)) {}

void TessilonMediator::onRegister() {
  BaseMediator::onRegister();
  _fastForwardListener =
      _view->addEventListener(TessilonEvent::FAST_FORWARD_CLICKED, [this](auto&) { onFastForward(); });
  _loginListener = _view->addEventListener(TessilonEvent::LOGIN_LOGOUT_CLICKED, [this](auto& event) {
    // The click is fully dealt with here, so it does not travel on to the view's ancestors.
    event.stopPropagation();
    onLoginLogout();
  });
  // The login and logout handlers cover later changes; this call gives the button its state at the
  // start.
  _view->setAccountState(userProxy->account()->isLoggedIn());
}

void TessilonMediator::onRemove() {
  _view->removeEventListener(_fastForwardListener);
  _view->removeEventListener(_loginListener);
  BaseMediator::onRemove();
}

void TessilonMediator::initializeNotifications() {
  addNotificationHandler(
      Notifications::STAGE_RESIZED,
      [this](const Body& body) {
        // A body that yields no size leaves the layout as it is.
        if (auto size = StageSize::fromBody(body)) _view->updateLayout(*size);
      },
      true);
  addNotificationHandler(Notifications::CLEAR_UI, [this] {
    _view->clear();
    _view->setModal(false);
  });
  addNotificationHandler(Notifications::MODAL_STATE_CHANGED,
                         [this] { _view->setModal(tessilonProxy->modalState()); });
  addNotificationHandler(Notifications::HIDE_MENU, [this] { _view->hideMenu(); });
  addNotificationHandler(GameNotifications::GAME_ENDED, [this] { _view->setSkipButtonVisible(false); });
  addNotificationHandler(GameNotifications::CURRENT_PLAYER_CHANGED, [this] {
    const auto game = gameProxy->vo();
    // With no match or no current player, index -1, the skip button keeps its present visibility.
    if (!game || game->currentPlayerIndex == -1) return;
    // the end of a match makes each player current in turn: nothing is left to hurry then
    const auto player = gameProxy->currentPlayer();
    // The button needs a running match and a computer player that this device controls. For a
    // computer player controlled elsewhere it is hidden, as it is for a human.
    _view->setSkipButtonVisible(game->state != GameVO::STATE_ENDED && player && player->isControlledByAI &&
                                player->isControlledLocally);
  });
  addNotificationHandler(
      Notifications::BRING_TO_FRONT,
      [this](const Body& body) {
        // the body is a view of the root; it travels as a display record
        if (auto view = body.as<IDisplayObject>()) _view->bringToFront(view->displayObject().get());
        // The effect layer is raised after the requested view, so effects stay above it. This also
        // runs when the body holds no view.
        _view->bringToFront(_view->effectLayerObject());
      },
      true);
  addNotificationHandler(
      Notifications::ASK_FOR_POWERUP_USAGE,
      [this](const Body& body) {
        if (auto powerUp = body.as<PowerUpVO>()) askForPowerUpUsage(powerUp);
      },
      true);
  addNotificationHandler(Notifications::LOGIN_SUCCESS,
                         [this] { _view->setAccountState(userProxy->account()->isLoggedIn()); });
  addNotificationHandler(Notifications::LOGOUT_SUCCESS,
                         [this] { _view->setAccountState(userProxy->account()->isLoggedIn()); });
  addNotificationHandler(TutorialNotifications::TUTORIAL_ALLOW_ALL_ACTIONS, [this] {
    // The name promises all actions, but while the tutorial is still active this keeps both
    // buttons locked. They open when the notification arrives after the tutorial has ended.
    const bool enabled = !userProxy->tutorialActive();
    _view->setLoginButtonEnabled(enabled);
    _view->setMenuButtonEnabled(enabled);
  });
  addNotificationHandler(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS, [this] {
    _view->setLoginButtonEnabled(false);
    _view->setMenuButtonEnabled(false);
  });
  addNotificationHandler(UserNotifications::MESSAGES_UNREAD_CHANGED,
                         [this] { _view->setNumberOfMessages(userProxy->numberOfUnreadMessages); });
}

// Ends the computer's thinking time. The button disappears first, so it is gone even when one of
// the checks below returns early and no move is played.
void TessilonMediator::onFastForward() {
  _view->setSkipButtonVisible(false);
  const auto player = gameProxy->currentPlayer();
  if (!player) return;
  const auto controller = gameProxy->getAIController(player->id);
  // The controller is looked up by player id and may be absent, as for a player no computer
  // controls. Without the play token there is no move to hurry.
  if (!controller || !player->hasPlayToken) return;
  controller->setThinkingTimeSkipped(true);
  // The pending wait is stopped before the move is played by hand, so that its completion does not
  // ask for the same move again.
  controller->timer().stop();
  // the timer's completion, at once: the computer plays its move inside this handler
  controller->playSingleMove();
}

// Decides by the account state at the moment of the click: logged out goes straight to the login
// dialog, logged in has to confirm first.
void TessilonMediator::onLoginLogout() {
  if (!userProxy->account()->isLoggedIn()) {
    sendNotification(Notifications::DISPLAY_LOGIN_DIALOG);
    return;
  }
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = getString("prompt.logout.confirm.message");
  prompt->icon = bitmapProxy->buttonIconColorInfo();
  prompt->acceptButtonLabel = getString("prompt.logout.confirm.accept");
  // Both handlers capture this mediator by pointer, so the prompt's buttons must not be used after
  // the mediator is gone. The prompt is closed before LOGOUT is sent, so whatever the logout shows
  // does not meet it.
  prompt->acceptButtonHandler = [this](PromptDialogVO&) {
    sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
    sendNotification(ActionNotifications::LOGOUT);
  };
  prompt->cancelButtonHandler = [this](PromptDialogVO&) {
    sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
  };
  sendNotification(EffectNotifications::SHOW_PROMPT_DIALOG, prompt);
}

// Remembers the request and asks for confirmation. Nothing is bought here; the accept handler
// sends the purchase.
void TessilonMediator::askForPowerUpUsage(const PowerUpPtr& powerUp) {
  _lastSelectedPowerUp = powerUp;
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = getString("prompt.askforpowerup", {powerUp->title, formatNumber(powerUp->costs)});
  prompt->icon = bitmapProxy->getPopUpRewardsIcon(powerUp->iconName.value_or(""));
  prompt->acceptButtonLabel = getString("button.prompt.askforpowerup", {powerUp->title});
  prompt->acceptButtonIcon = bitmapProxy->promptUsePowerUpButtonIcon();
  prompt->data = powerUp;
  prompt->acceptButtonHandler = [this](PromptDialogVO&) {
    sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
    // the power-up of the latest request, not the one this prompt was made for
    const auto chosen = _lastSelectedPowerUp;
    // Each power-up names its own purchase notification and travels as the body, so a new kind
    // needs no branch here. If A was requested and then B, accepting A's prompt sends B.
    if (chosen) sendNotification(chosen->purchaseNotification, chosen);
  };
  prompt->cancelButtonHandler = [this](PromptDialogVO&) {
    // Cancelling leaves _lastSelectedPowerUp set, so lastSelectedPowerUp() still returns the
    // declined one.
    sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
  };
  sendNotification(EffectNotifications::SHOW_PROMPT_DIALOG, prompt);
}

}  // namespace tessilon
