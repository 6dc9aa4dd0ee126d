/*
 * Overwrites the user's finish bonus with the bought value, without adding them.
 */
#include "tessilon/controller/commands/reward/UpdateFinishBonusCommand.h"

#include "tessilon/model/UserProxy.h"

namespace tessilon {

void UpdateFinishBonusCommand::apply(UserProxy& user, std::int32_t value) { user.setFinishRoundBonus(value); }

}  // namespace tessilon
