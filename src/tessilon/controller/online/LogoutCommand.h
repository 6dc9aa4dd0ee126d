#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class PromptDialogVO;

/// "ACTION_LOGOUT": syncs the progress one last time, then clears everything of
/// the account in a fixed order and announces it. When that sync fails, the
/// player is asked whether to log out anyway (the unsynced progress is then
/// dropped) or to stay logged in with everything kept.
class LogoutCommand : public BaseCommand {
 public:
  LogoutCommand() : BaseCommand("LogoutCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// The clearing itself, without the sync.
  static void logout();

 private:
  static void promptDirectLogout();
};

}  // namespace tessilon
