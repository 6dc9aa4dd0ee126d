/*
 * Brings the tutorial on screen by making its overlay visible and sending one notification, from
 * which the steps take over. A restart first clears what is being shown and resets the stored
 * progress, then takes the same path through start().
 */
#include "tessilon/view/tutorial/TutorialUtil.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

void TutorialUtil::start() {
  auto& facade = TessilonFacade::instance();
  auto user = TessilonFacade::userProxy();
  auto root = TessilonFacade::tessilonProxy()->view;
  // Without a root view nothing is shown and no notification goes out.
  if (!root) return;
  (void)root->tutorialLayer();
  root->setTutorialLayerVisible(true);
  if (user->tutorialStatus() == TutorialStatus::NOT_STARTED) user->setTutorialStep(0);
  facade.sendNotification(Notifications::TUTORIAL_STEP_COMPLETED);
}

void TutorialUtil::restart() {
  auto& facade = TessilonFacade::instance();
  facade.sendNotification(ActionNotifications::HIDE_POPUP);
  // one tutorial mediator at a time: an explanation still shown gives way
  if (auto shown = std::dynamic_pointer_cast<BaseTutorialMediator>(
          facade.retrieveMediator(BaseTutorialMediator::NAME))) {
    shown->deactivate();
    facade.removeMediator(BaseTutorialMediator::NAME);
  }
  auto user = TessilonFacade::userProxy();
  user->setTutorialStep(0);
  // Has to come before start(), which reads this status to decide whether the step counter goes
  // back to 0.
  user->setTutorialStatus(TutorialStatus::NOT_STARTED);
  (void)user->saveLocalStatistics();
  start();
}

}  // namespace tessilon
