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
  // Guide and bubble stay over the list below the selected row, so the details box
  // (title, price, what is missing) and its activate button stay in sight.
  layer->monsterSmiling(MONSTER.x, MONSTER.y);
  layer->speechBubbleSmall(BUBBLE.x, BUBBLE.y, BUBBLE_SCALE);
  layer->setText(getString("tutorial.step.09"), TEXT.x, TEXT.y, TEXT_WIDTH, TEXT_HEIGHT, 28);
  // The finger points at the activate button from its right, beside its label. The
  // frame is centred like the overlay's content, so the finger is placed in content
  // coordinates and follows the button on every stage size.
  layer->clickFinger(FINGER.x, FINGER.y, FINGER_ROTATION, 0, true);
  setModal(false);
}

void TutorialMediatorActivateReward::deactivate() { view()->clear(); }

}  // namespace tessilon
