/*
 * Opens the new-game dialog with the easy opponent chosen, lays the cheering guide over it and
 * completes the step when a touch ends.
 */
#include "tessilon/view/tutorial/TutorialMediatorFinish.h"

#include "tessilon/model/GameProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/getString.h"

namespace tessilon {

void TutorialMediatorFinish::activate() {
  // the new-game screen shows the running match's type preselected
  gameProxy->setGameType(GameType::AI_EASY);
  sendNotification(ActionNotifications::DISPLAY_NEW_GAME_DIALOG);
  // Sent after the dialog request, so the overlay is raised once the dialog has been asked for and
  // not before it.
  sendNotification(Notifications::BRING_TO_FRONT, platform::mvc::Body(view()));
  const auto& layer = view();
  layer->setModal(true);
  layer->monsterCheering(221, 317);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.step.10"), 261, 63, 462, 249, 40);
  setModal(true);
  completeOnTouchEnd([this] { completeStep(); });
}

void TutorialMediatorFinish::deactivate() { view()->clear(); }

}  // namespace tessilon
