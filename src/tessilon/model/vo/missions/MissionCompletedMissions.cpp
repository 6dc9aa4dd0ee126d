/*
 * Binds the mission to the MISSIONS_COMPLETED statistic; the six entries in its requirement table
 * make level 6 the last.
 */
#include "tessilon/model/vo/missions/MissionCompletedMissions.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionCompletedMissions::MissionCompletedMissions(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::MISSIONS_COMPLETED, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
