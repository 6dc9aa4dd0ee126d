#pragma once

#include "platform/mvc/Body.h"
#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class UserProxy;

/// "RETRIEVE_MESSAGES": fetches the player's conversations and replaces the thread
/// list of the user proxy with them ("USER_THREADS_UPDATED"), then the unread sum
/// ("MESSAGES_UNREAD_CHANGED") and the time of this retrieval. One retrieval at a
/// time: a request while one is out is dropped. A failure changes nothing and
/// tells the player nothing; the next request tries again.
class RetrieveMessagesCommand : public BaseCommand {
 public:
  static constexpr const char* SERVICE_VERSION = "2.00";

  RetrieveMessagesCommand() : BaseCommand("RetrieveMessagesCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  static void applyResult(UserProxy& user, const platform::mvc::Body& reply);
};

}  // namespace tessilon
