/*
 * Binds the mission to the GAMES_WON_TOTAL statistic, with its level count taken from the
 * requirement table.
 */
#include "tessilon/model/vo/missions/MissionGamesWon.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWon::MissionGamesWon(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_TOTAL, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
