/*
 * Binds the mission to the FINISHED_ROUNDS statistic; adding a requirement to its table also adds
 * a level.
 */
#include "tessilon/model/vo/missions/MissionFinishedRounds.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionFinishedRounds::MissionFinishedRounds(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::FINISHED_ROUNDS, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
