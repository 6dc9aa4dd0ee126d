/*
 * Binds the mission to the COMBO_2X statistic; its last level is the requirement table's size.
 */
#include "tessilon/model/vo/missions/MissionCombo2.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionCombo2::MissionCombo2(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::COMBO_2X, static_cast<std::int32_t>(REQUIREMENTS.size()), user) {}

}  // namespace tessilon
