/*
 * Binds the mission to the GAMES_WON_EXTENDED statistic; its maximum level follows the requirement
 * table's size.
 */
#include "tessilon/model/vo/missions/MissionGamesWonExtended.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWonExtended::MissionGamesWonExtended(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_EXTENDED, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
