/*
 * Pays out the update reward when the screen shows and leads on to the login screen when it hides.
 * The balance is credited directly in beforeShow(); the notification after it only carries the
 * start and end points of the effect.
 */
#include "tessilon/view/mediators/popup/UpdatesMediator.h"

#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/vo/AccountVO.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

UpdatesMediator::UpdatesMediator(std::shared_ptr<IUpdatesPopUpContent> content)
    : PopUpContentMediator(NAME, content), _view(std::move(content)) {}

void UpdatesMediator::beforeShow(const Body& /*data*/) {
  userProxy->addTessilons(Constants::UPDATE_REWARD);
  _view->setReward(Constants::UPDATE_REWARD);
  const auto from = _view->rewardEffectStart();
  const auto to = _view->rewardEffectEnd();
  sendNotification(
      EffectNotifications::GAIN_REWARD,
      Body(BodyList{Body(BodyMap{{"x", from.x}, {"y", from.y}}), Body(BodyMap{{"x", to.x}, {"y", to.y}})}));
  // Arms the hand-over again for this show, as the same mediator can be shown repeatedly.
  _closing = false;
}

void UpdatesMediator::beforeHide() {
  // the hand-over to the login screen calls this a second time
  const auto account = userProxy->account();
  if (account && account->isInitial() && !_closing) {
    // Set before sending, because the notification leads back into beforeHide() while this call is
    // still running; the other order would ask for the login screen again and again.
    _closing = true;
    sendNotification(Notifications::DISPLAY_LOGIN_DIALOG);
  }
}

}  // namespace tessilon
