/*
 * Binds the mission to the GAMES_WON_CLASSIC statistic; the length of its requirement table sets
 * the last level.
 */
#include "tessilon/model/vo/missions/MissionGamesWonClassic.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWonClassic::MissionGamesWonClassic(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_CLASSIC, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
