#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// The command of "START_UP" (body: the root view), run once per run after the assets
/// are in and the root view is built. Completes the user record, has the view's
/// installed mediators register the nine screen mediators in their fixed order (also
/// the order in which they hear shared notifications), loads the online high scores
/// silently, marks the application as initialised, and then starts the tutorial or
/// opens the first match with the update or login pop-up and, for a logged-in
/// account, the sync and the messages.
class StartupCommand : public BaseCommand {
 public:
  StartupCommand() : BaseCommand("StartupCommand") {}

  void execute(platform::mvc::Notification& notification) override;

  /// The stored version is older than the running one, compared as text code unit by
  /// code unit ("1.5.10" is smaller than "1.5.9").
  [[nodiscard]] static bool isOlderVersion(const std::string& stored, const std::string& running) {
    return stored < running;
  }
};

}  // namespace tessilon
