/*
 * Binds the mission to the COMBO_3X statistic, with one level per entry in its requirement table.
 */
#include "tessilon/model/vo/missions/MissionCombo3.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionCombo3::MissionCombo3(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::COMBO_3X, static_cast<std::int32_t>(REQUIREMENTS.size()), user) {}

}  // namespace tessilon
