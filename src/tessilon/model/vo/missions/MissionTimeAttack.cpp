/*
 * Gives BaseMissionVO the mission's ID, the TIME_ATTACK_ENDED property and the number of
 * REQUIREMENTS entries, without further logic.
 */
#include "tessilon/model/vo/missions/MissionTimeAttack.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionTimeAttack::MissionTimeAttack(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::TIME_ATTACK_ENDED, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
