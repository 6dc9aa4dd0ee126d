/*
 * Replaces the user's changes per round with the bought value; nothing is added up.
 */
#include "tessilon/controller/commands/reward/UpdateAvailableChangesCommand.h"

#include "tessilon/model/UserProxy.h"

namespace tessilon {

void UpdateAvailableChangesCommand::apply(UserProxy& user, std::int32_t value) {
  user.setChangesPerRound(value);
}

}  // namespace tessilon
