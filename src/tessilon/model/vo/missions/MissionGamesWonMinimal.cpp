/*
 * Binds the mission to the GAMES_WON_MINIMAL statistic, with the last level equal to its number of
 * requirements.
 */
#include "tessilon/model/vo/missions/MissionGamesWonMinimal.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWonMinimal::MissionGamesWonMinimal(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_MINIMAL, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
