/*
 * Binds the mission to the COMBO_4X statistic, with as many levels as its table has requirements.
 */
#include "tessilon/model/vo/missions/MissionCombo4.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionCombo4::MissionCombo4(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::COMBO_4X, static_cast<std::int32_t>(REQUIREMENTS.size()), user) {}

}  // namespace tessilon
