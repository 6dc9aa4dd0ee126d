/*
 * Binds the mission to the DROPPED_NUMBERS statistic and derives the highest level from the size
 * of its requirement table.
 */
#include "tessilon/model/vo/missions/MissionDroppedNumbers.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionDroppedNumbers::MissionDroppedNumbers(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::DROPPED_NUMBERS, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
