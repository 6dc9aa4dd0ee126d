#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTION_REQUEST_NEW_PASSWORD" with {email}: asks the reset service to mail a
/// new password. Code 0 is success, 4 means no account has the address, anything
/// else (no answer and unreadable replies too) is a failure to try again later;
/// each ends in its notification and banner, and the account is never touched.
class RequestNewPasswordCommand : public BaseCommand {
 public:
  static constexpr int CODE_NO_ACCOUNT = 4;
  static constexpr const char* SUCCESS_TEXT =
      "A new password has been sent to your email address. Please check your emails!";
  static constexpr const char* NO_ACCOUNT_TEXT = "There is no account registered with this email address!";
  static constexpr const char* FAILURE_TEXT = "Your password cannot be reset right now. Please try again!";

  RequestNewPasswordCommand() : BaseCommand("RequestNewPasswordCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
