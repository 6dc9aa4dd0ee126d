#pragma once

#include <memory>
#include <string>

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/vo/UserProgressVO.h"

namespace tessilon {

class UserProxy;

/// "SYNC_ACCOUNT" and "LOGIN_SUCCESS": sends the local progress (the changes since
/// the last sync) to the sync service and takes the account's totals back as the
/// remote progress. One sync at a time, and only once the application is set up.
///
/// On success: the remote record takes the reply's totals and mission levels, the
/// local record gives up exactly what was sent (what was added while the request
/// was out stays for the next sync), the missions are refreshed and checked, the
/// record is saved, then "TESSILONS_CHANGED", "LEVEL_CHANGED" and
/// "SYNC_ACCOUNT_SUCCESS" go out. On any failure only `syncInProgress` is cleared.
/// A reply for another account (a logout or a new login meanwhile) is dropped.
class SyncAccountCommand : public BaseCommand {
 public:
  SyncAccountCommand() : BaseCommand("SyncAccountCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// Takes what a sync sent out of the local record: summed fields lose the sent
  /// amount, other fields return to their default where they still hold the sent
  /// value, and sent mission levels that are unchanged are removed.
  static void removeSent(UserProgressVO& local, const UserProgressVO& sent);

 private:
  struct Pending {
    std::weak_ptr<UserProxy> user;
    UserProgressPtr local;  ///< the record the request was read from
    UserProgressVO sent;    ///< a copy of what it held then
    std::string accountID;
  };
  static void applyResult(const Pending& pending, const platform::mvc::Body& reply);
};

}  // namespace tessilon
