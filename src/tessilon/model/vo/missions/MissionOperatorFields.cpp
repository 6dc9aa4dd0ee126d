/*
 * Binds the mission to the SPECIAL_FIELDS_USED statistic; the five requirements in its table make
 * level 5 the last.
 */
#include "tessilon/model/vo/missions/MissionOperatorFields.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionSpecialFields::MissionSpecialFields(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::SPECIAL_FIELDS_USED, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
