#include "tessilon/view/tutorial/TutorialMediatorActivateReward.h"

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/PowerUpVO.h"
#include "tessilon/util/RewardsUtil.h"
#include "tessilon/util/getString.h"

namespace tessilon {

using platform::mvc::Body;

void TutorialMediatorActivateReward::initializeNotifications() {
  addNotificationHandler(EffectNotifications::GAME_TYPE_ACTIVATED, [this] { completeStep(); });
}

void TutorialMediatorActivateReward::activate() {
  auto item = RewardsUtil::getGameTypePowerUp(GameType::AI_EASY);
  if (item && userProxy->tessilons() < item->costs)
    userProxy->addTessilons(item->costs - userProxy->tessilons());
  sendNotification(ActionNotifications::DISPLAY_REWARDS, item ? Body(item) : Body());
  sendNotification(Notifications::BRING_TO_FRONT, Body(view()));
  const auto& layer = view();
  layer->setModal(false);
  layer->monsterSmiling(10, 341);
  layer->speechBubbleSmall(110, 304);
  layer->setText(getString("tutorial.step.09"), 163, 341, 406, 167, 30);
  // The fingertip rests on the power-ups screen's activate button. The frame is centred
  // like the overlay's content, so the finger is placed in content coordinates and
  // follows the button on every stage size.
  layer->clickFinger(FINGER.x, FINGER.y, -130, 0, true);
  setModal(false);
}

void TutorialMediatorActivateReward::deactivate() { view()->clear(); }

}  // namespace tessilon
