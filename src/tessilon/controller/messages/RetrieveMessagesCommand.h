#pragma once

#include <cstddef>

#include "platform/mvc/Body.h"
#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class UserProxy;

/// "RETRIEVE_MESSAGES": fetches the player's conversations and replaces the thread
/// list of the user proxy with them ("USER_THREADS_UPDATED"), then the unread sum
/// ("MESSAGES_UNREAD_CHANGED") and the time of this retrieval. One retrieval at a
/// time: a request while one is out is dropped. A failure changes nothing and
/// tells the player nothing; the next request tries again.
///
/// Where no push service brings messages (this platform), the reply may carry the
/// messages that would have come as pushes ("pushes"); each is handled as a received
/// message ("ONLINE_CHECK_ONLINE_MESSAGE"), at most MAX_PUSHES of one reply.
class RetrieveMessagesCommand : public BaseCommand {
 public:
  static constexpr const char* SERVICE_VERSION = "2.00";
  static constexpr std::size_t MAX_PUSHES = 50;

  RetrieveMessagesCommand() : BaseCommand("RetrieveMessagesCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  static void applyResult(UserProxy& user, const platform::mvc::Body& reply);
  static void deliverPushes(const platform::mvc::Body& reply);
};

}  // namespace tessilon
