#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_HANDLE_FINISHED_GAME" (an aborted or timed-out match the player owns,
/// alone or with a callback): books the win once and deletes the record. A win
/// already booked (the other player's time ran out while the record was still
/// theirs) is not booked again; the record is only deleted.
class HandleFinishedOnlineGameCommand : public OnlineGameCommand {
 public:
  HandleFinishedOnlineGameCommand() : OnlineGameCommand("HandleFinishedOnlineGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// Books the win (marked booked in the same save), then deletes the record.
  static void grantEloBonus(const OnlineGamePtr& onlineGame, const OnlineCallbackPtr& callback);
  /// Deletes the record of a result already booked and forgets the mark.
  static void deleteBooked(const OnlineGamePtr& onlineGame, const OnlineCallbackPtr& callback);
};

}  // namespace tessilon
