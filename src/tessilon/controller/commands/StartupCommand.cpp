/*
 * Takes the application from a built root view to its first screen: it checks the view, fills the
 * user record, binds the mediators, and then either hands over to the tutorial or opens a match.
 * Pop-ups and account traffic follow the match notification. The steps share their state through
 * the proxies, so their order matters: the view is stored and the mediators are registered before
 * the first notification goes out from here.
 */
#include "tessilon/controller/commands/StartupCommand.h"

#include <memory>

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/ViewHooks.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/HighscoreProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessagePolling.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/SystemVO.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/interfaces/IViewMediators.h"

namespace tessilon {

using platform::mvc::Body;

void StartupCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto root = notification.body().as<ITessilon>();
  if (!root) {
    log("no root view; nothing started");
    return;
  }
  // The mediators bind the root view's parts, which exist once it is initialised.
  if (!root->store() || !root->scoreBar() || !root->board() || !root->gameActionBar() ||
      !root->generalActionBar() || !root->dragLayer()) {
    log("the root view is not initialised; nothing started");
    return;
  }
  auto user = TessilonFacade::userProxy();
  auto app = TessilonFacade::tessilonProxy();
  auto game = TessilonFacade::gameProxy();

  user->createLocalAndRemoteProgress();
  user->createMissions();
  app->view = root;

  auto* views = ViewHooks::mediators();
  if (views) {
    views->registerStartupMediators(root);
  } else {
    log("no view mediators installed; the screen stays unbound");
  }

  TessilonFacade::highscoreProxy()->loadOnlineScore(false);
  // SyncAccountCommand returns without doing anything while this flag is false, so it must be set
  // before SYNC_ACCOUNT is sent further down.
  app->isInitialized = true;
  app->showHeldBackMessages();

  const std::string& running = Constants::system().version;
  // An unfinished tutorial ends the start here: no match, dialog or account sync follows. Storing
  // the version first means that the next start of the same version finds equal strings and shows
  // no update dialog.
  if (user->tutorialStatus() != TutorialStatus::ALL_FINISHED) {
    user->setLastUpdatedVersion(running);
    (void)user->saveLocalStatistics();
    if (views) {
      views->startTutorial();
    } else {
      log("no view mediators installed; the tutorial cannot show");
    }
    return;
  }

  if (user->isPro() && game->hasSavedGame()) {
    sendNotification(Notifications::LOAD_SAVEGAME);
  } else {
    // Also reached by a pro user without a saved game and by other users who have one.
    auto meta = user->lastCreatedGame();
    if (!meta) meta = std::make_shared<GameMetaVO>(GameType::SINGLE_PLAYER, 0);
    // Online matches need the lobby; the first match is against the easy computer instead.
    if (meta->gameType() == GameType::ONLINE) meta->setGameType(GameType::AI_EASY);
    sendNotification(Notifications::CREATE_NEW_GAME, Body(meta));
  }

  const auto account = user->account();
  // At most one dialog opens, and the update dialog comes before the login dialog.
  if (isOlderVersion(user->lastUpdatedVersion(), running)) {
    sendNotification(Notifications::DISPLAY_UPDATE_DIALOG);
  } else if (account && account->isInitial()) {
    sendNotification(Notifications::DISPLAY_LOGIN_DIALOG);
  }

  if (account && account->isLoggedIn()) {
    sendNotification(Notifications::SYNC_ACCOUNT);
    sendNotification(Notifications::RETRIEVE_MESSAGES);
    if (TessilonFacade::onlineProxy()->isLoggedIn()) {
      // Push and polling are alternatives: messages are polled only when push is off.
      if (user->isPushEnabled()) {
        TessilonFacade::onlineProxy()->registerPushNotifications(true);
      } else {
        MessagePolling::instance().setInterval(MessagePolling::FOREGROUND_INTERVAL);
        MessagePolling::instance().activate();
      }
    }
  }

  // Must stay below the version comparison: written earlier, both strings would be equal and the
  // update dialog would not appear.
  user->setLastUpdatedVersion(running);
  (void)user->saveLocalStatistics();
}

}  // namespace tessilon
