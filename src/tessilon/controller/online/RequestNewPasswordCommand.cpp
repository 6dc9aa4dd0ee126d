/*
 * Posts the email address to the reset service and turns the reply into one notification followed
 * by one banner. Everything after the post happens in a callback that captures nothing, so it does
 * not depend on the command still existing.
 */
#include "tessilon/controller/online/RequestNewPasswordCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/util/WebServiceEnvelope.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

namespace {

// Goes through the facade rather than the command's own `sendNotification`, because the reply may
// arrive after the command is gone.
void send(const std::string& name, platform::mvc::Body body = {}) {
  TessilonFacade::instance().sendNotification(name, std::move(body));
}

}  // namespace

void RequestNewPasswordCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  tracker().logEvent("reset_password");
  const std::string email = notification.body()["email"].asString();
  WebServiceEnvelope::postJson(
      ServiceConstants::RESET_PASSWORD_SERVICE(), "text/plain", platform::mvc::BodyMap{{"email", email}},
      [](const WebServiceEnvelope::JsonReply& reply) {
        // Without a proper reply the code stays an empty Body, which is not a number and so falls
        // through to the general failure.
        const platform::mvc::Body code = reply.status == WebServiceEnvelope::Status::REPLY
                                             ? reply.value["responseCode"]
                                             : platform::mvc::Body();
        // Checked before any comparison, so that a missing or textual code is never taken for the
        // 0 of success.
        const bool numeric = code.isNumber();
        if (numeric && code.asDouble() == 0) {
          send(Notifications::REQUEST_PASSWORD_SUCCESS);
          auto banner = MessageEffects::info(SUCCESS_TEXT, DEFAULT_MESSAGE_DURATION);
          send(banner.first, banner.second);
          return;
        }
        send(Notifications::REQUEST_PASSWORD_FAILURE);
        // Code 4 and, say, code 7 send the same failure notification; only the banner text
        // differs.
        const bool noAccount = numeric && code.asDouble() == CODE_NO_ACCOUNT;
        auto banner =
            MessageEffects::error(noAccount ? NO_ACCOUNT_TEXT : FAILURE_TEXT, DEFAULT_MESSAGE_DURATION);
        send(banner.first, banner.second);
      });
}

}  // namespace tessilon
