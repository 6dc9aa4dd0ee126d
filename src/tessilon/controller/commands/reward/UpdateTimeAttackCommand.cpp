/*
 * Adds the bought seconds to the stored time: 60 and 15 make 75.
 */
#include "tessilon/controller/commands/reward/UpdateTimeAttackCommand.h"

#include "tessilon/model/UserProxy.h"

namespace tessilon {

void UpdateTimeAttackCommand::apply(UserProxy& user, std::int32_t value) {
  user.setTimeAttackTime(user.timeAttackTime() + value);
}

}  // namespace tessilon
