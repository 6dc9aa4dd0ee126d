/*
 * Binds the mission to the HIGHEST_DROP statistic; its six requirements give it six levels.
 */
#include "tessilon/model/vo/missions/MissionHighestDrop.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionHighestDrop::MissionHighestDrop(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::HIGHEST_DROP, static_cast<std::int32_t>(REQUIREMENTS.size()), user) {}

}  // namespace tessilon
