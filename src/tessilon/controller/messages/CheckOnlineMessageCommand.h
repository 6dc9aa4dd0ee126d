#pragma once

#include "platform/mvc/Body.h"
#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ONLINE_CHECK_ONLINE_MESSAGE" with a MessageVO that reached this device: shows it
/// as a notification banner and refreshes what it concerns. Challenge news (10 to 12)
/// refresh the lobby; match news (14 to 19) too, and the match on screen when it is
/// the one named and the other player's turn; a chat (21) raises the unread count and
/// goes to the open conversation. The banner text is kept in the payload's "message".
/// A message whose data is not a JSON object has nothing to act on and is dropped.
class CheckOnlineMessageCommand : public BaseCommand {
 public:
  static constexpr double BANNER_SECONDS = 4;

  CheckOnlineMessageCommand() : BaseCommand("CheckOnlineMessageCommand") {}

  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
