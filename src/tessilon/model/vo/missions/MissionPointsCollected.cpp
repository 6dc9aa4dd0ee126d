/*
 * Gives BaseMissionVO the mission's ID, the POINTS_COLLECTED property and the number of
 * REQUIREMENTS entries, without adding logic.
 */
#include "tessilon/model/vo/missions/MissionPointsCollected.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionPointsCollected::MissionPointsCollected(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::POINTS_COLLECTED, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
