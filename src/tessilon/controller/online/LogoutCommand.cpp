/*
 * Logs the player out after a last sync of the progress. execute only starts that sync; its
 * responder either runs logout or, on failure, asks the player through a prompt whose accept
 * button runs the same logout. All clearing is done in logout, which works through the facade and
 * needs no command instance. Its steps depend on their order, because some still need the account
 * that a later one clears.
 */
#include "tessilon/controller/online/LogoutCommand.h"

#include <memory>

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/tasks/SyncUserProgressTask.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/facebook/IFacebook.h"
#include "tessilon/util/getString.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

namespace {

using platform::mvc::Body;

constexpr const char* LOG_PREFIX = "[COMMAND] LogoutCommand - ";

void send(const std::string& name, Body body = {}) {
  TessilonFacade::instance().sendNotification(name, std::move(body));
}
void sendPair(MessageEffects::Send message) { send(message.first, std::move(message.second)); }

}  // namespace

void LogoutCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto user = TessilonFacade::userProxy();
  // Logged before the sync starts, because the account type is gone once logout has run.
  tracker().logEvent("logout", std::make_shared<platform::mvc::BodyMap>(
                                   platform::mvc::BodyMap{{"type", user->account()->type}}));
  showBusyMessageEffect(getString("popup.logout.busy"));

  // the reply is not applied: the records are cleared next
  auto task =
      std::make_shared<SyncUserProgressTask>(user->uuid(), user->account()->accountID, user->localProgress());
  // Nothing has been cleared when either handler runs. The failure handler clears nothing itself,
  // so progress and account stay whole until the player decides.
  task->setResponder(std::make_shared<Responder>(
      [](const Body&) { logout(); },
      [](const Body& code) {
        Log::log(LOG_PREFIX, "last sync failed with code {0}", {code});
        send(Notifications::LOGOUT_FAILURE);
        promptDirectLogout();
        sendPair(MessageEffects::error(getString("popup.logout.error"), DEFAULT_MESSAGE_DURATION));
      }));
  task->execute();
}

void LogoutCommand::promptDirectLogout() {
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = getString("prompt.logout.error.message");
  prompt->icon = TessilonFacade::bitmapProxy()->errorIcon();
  prompt->acceptButtonLabel = getString("prompt.logout.error.accept");
  // Accepting closes the prompt and then clears just as after a good sync, without trying to sync
  // again. Cancelling only closes the prompt.
  prompt->acceptButtonHandler = [](PromptDialogVO&) {
    send(EffectNotifications::HIDE_PROMPT_DIALOG);
    logout();
  };
  prompt->cancelButtonHandler = [](PromptDialogVO&) { send(EffectNotifications::HIDE_PROMPT_DIALOG); };
  send(EffectNotifications::SHOW_PROMPT_DIALOG, prompt);
}

void LogoutCommand::logout() {
  auto user = TessilonFacade::userProxy();
  auto account = user->account();
  auto online = TessilonFacade::onlineProxy();
  // Read once at the start, so that deregistering the device and ending the session later rest on
  // the same answer, whatever the steps between them change. The null test must come before
  // isLoggedIn.
  const bool backendSession = Constants::system().onlineGameSupported && online && online->isLoggedIn();
  // 1. the device's registration goes while it still carries the account id
  if (backendSession) send(OnlineNotifications::DEREGISTER_DEVICE);
  // 2. both progress records and the missions
  if (user->remoteProgress()) user->remoteProgress()->clear();
  // Either record may be absent, so each is tested on its own; clearing one does not depend on the
  // other.
  if (user->localProgress()) user->localProgress()->clear();
  user->clearMissions();
  // 3. the social network's own session
  if (account->isFacebook() && Constants::system().facebook) Constants::system().facebook->logout(nullptr);
  // 4. the account itself
  account->clear();
  MessagePushChannel::instance().follow("");
  // Saved only after the records, the missions and the account are cleared; an earlier save would
  // store the old player's state.
  user->saveLocalStatistics();
  // 5. announce it
  sendPair(MessageEffects::hideBusy());
  send(Notifications::SYNC_ACCOUNT_SUCCESS);
  send(Notifications::LOGOUT_SUCCESS);
  const auto& remote = user->remoteProgress();
  // These values are read after the clearing, so displays get the reset state. Without a remote
  // record they are told 0 and level 1.
  send(UserNotifications::TESSILONS_CHANGED, Body(remote ? remote->tessilons : 0.0));
  send(UserNotifications::LEVEL_CHANGED, Body(remote ? remote->level : 1));
  // 6. the backend's session; the next player is a guest
  if (backendSession) online->logout();
  // 7. an online match cannot go on without the account
  auto game = TessilonFacade::gameProxy();
  // Only an online match still running is replaced by a new game; a local match or a finished
  // online one stays as it is.
  if (game->isOnline() && game->isRunning()) {
    send(Notifications::CREATE_NEW_GAME, std::make_shared<GameMetaVO>(0, 0, 0));
  }
}

}  // namespace tessilon
