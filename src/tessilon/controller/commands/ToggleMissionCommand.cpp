#include "tessilon/controller/commands/ToggleMissionCommand.h"

#include <memory>

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/model/vo/missions/IMission.h"
#include "tessilon/util/getString.h"

namespace tessilon {

namespace {

void pause(const MissionPtr& mission) {
  mission->setActive(false);
  TessilonFacade::userProxy()->setMissionActivity(mission);
}

// The handlers run when the player answers, long after this command object may
// have been reused: they hold only the prompt's data and send through the facade.
void acceptPause(PromptDialogVO& prompt) {
  auto mission = prompt.data.as<IMission>();
  auto& facade = TessilonFacade::instance();
  auto game = TessilonFacade::gameProxy();
  facade.sendNotification(Notifications::CREATE_NEW_GAME,
                          std::make_shared<GameMetaVO>(game->gameType(), game->gameMode(), game->coinDeck()));
  if (mission) pause(mission);
  facade.sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
  facade.sendNotification(Notifications::UPDATE_MISSIONS_VIEW, false);
}

void cancelPause(PromptDialogVO&) {
  auto& facade = TessilonFacade::instance();
  facade.sendNotification(EffectNotifications::HIDE_PROMPT_DIALOG);
  facade.sendNotification(Notifications::UPDATE_MISSIONS_VIEW, true);
}

}  // namespace

void ToggleMissionCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto mission = notification.body().as<IMission>();
  if (!mission || !mission->canBePaused()) return;
  auto user = TessilonFacade::userProxy();

  if (mission->active()) {
    if (TessilonFacade::gameProxy()->numberSet()) {
      // Pausing costs the running match once a tile is down: ask first.
      auto prompt = std::make_shared<PromptDialogVO>();
      auto bitmaps = TessilonFacade::bitmapProxy();
      prompt->message = getString("prompt.mission.deactivate.message");
      prompt->icon = bitmaps->infoIcon();
      prompt->acceptButtonLabel = getString("prompt.mission.deactivate.accept");
      prompt->acceptButtonIcon = bitmaps->pauseMissionIcon();
      prompt->data = mission;
      prompt->acceptButtonHandler = acceptPause;
      prompt->cancelButtonHandler = cancelPause;
      sendNotification(EffectNotifications::SHOW_PROMPT_DIALOG, prompt);
      return;
    }
    pause(mission);
  } else if (mission->isCompleted()) {
    // Its last level is paid: started again it would be paid again on the next count.
  } else if (user->hasAvailableMissionSlots()) {
    mission->setActive(true);
    user->setMissionActivity(mission);
  } else {
    showErrorMessageEffect(getString("error.missions.full"), FULL_MESSAGE_DURATION);
  }
  sendNotification(Notifications::UPDATE_MISSIONS_VIEW, true);
}

}  // namespace tessilon
