/*
 * Sorts a reloaded match record by owner and status: a running match may replace the one on screen
 * through makeCurrentGame, while any other status goes to finishOwnedGame. Missing records and
 * those of other owners are ignored.
 */
#include "tessilon/controller/lobby/RefreshOnlineGameCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/online/OnlineProxy.h"

namespace tessilon {

void RefreshOnlineGameCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto record = notification.body().as<OnlineGameVO>();
  if (!record || !TessilonFacade::onlineProxy()->isMyId(record->ownerId)) return;
  if (record->status == OnlineGameVO::STATUS_RUNNING) {
    auto current = TessilonFacade::gameProxy()->vo();
    // only a record saved after the match on screen was
    if (current && current->id.value_or("") == record->id && record->updatedAt > current->lastUpdated)
      makeCurrentGame(record, false);
    // A running record that is older or of another match ends here too, and never reaches
    // finishOwnedGame.
    return;
  }
  finishOwnedGame(record);
}

}  // namespace tessilon
