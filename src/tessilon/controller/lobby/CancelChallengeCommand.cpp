/*
 * Withdraws a challenge in two stages: the backend record goes first, and the online proxy drops
 * its copy only once the backend has confirmed the removal or answered that the record does not
 * exist. Any other error leaves the local copy in place and is shown to the player.
 */
#include "tessilon/controller/lobby/CancelChallengeCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/online/GameBackend.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlineProxy.h"

namespace tessilon {

using platform::backend::BackendError;
using platform::mvc::Body;

void CancelChallengeCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto challenge = notification.body().as<OnlineChallengeVO>();
  if (!challenge) return;
  // Captured by both callbacks, which still need the command when the backend answers after
  // execute has returned.
  auto self = keep<CancelChallengeCommand>();
  GameBackend::backend().remove(
      challenge,
      [self, challenge] {
        TessilonFacade::onlineProxy()->removeChallenge(challenge);
        // An open random challenge has no challengee, so there is nobody to tell.
        if (challenge->challengeeId && !challenge->challengeeId->empty())
          self->sendNotification(OnlineNotifications::SEND_CHALLENGE_CANCELED_MESSAGE, Body(challenge));
        self->sendNotification(OnlineNotifications::CANCEL_CHALLENGE_SUCCESS);
      },
      [self, challenge](const BackendError& error) {
        // Already gone: same outcome as a removal, but without a message to the challengee.
        if (error.status == BackendError::NOT_FOUND) {
          TessilonFacade::onlineProxy()->removeChallenge(challenge);
          self->sendNotification(OnlineNotifications::CANCEL_CHALLENGE_SUCCESS);
          return;
        }
        self->sendNotification(OnlineNotifications::CANCEL_CHALLENGE_FAILURE);
        self->showErrorMessageEffect("The challenge could not be cancelled. Please try again!");
      });
}

}  // namespace tessilon
