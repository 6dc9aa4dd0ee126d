/*
 * Binds the mission to the MULTIPLIERS_USED statistic, with five levels from its five
 * requirements.
 */
#include "tessilon/model/vo/missions/MissionMultipliers.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionMultipliers::MissionMultipliers(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::MULTIPLIERS_USED, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
