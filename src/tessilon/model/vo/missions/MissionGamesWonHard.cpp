/*
 * Binds the mission to the GAMES_WON_HARD statistic and lets the requirement table's size fix the
 * last level.
 */
#include "tessilon/model/vo/missions/MissionGamesWonHard.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWonHard::MissionGamesWonHard(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_HARD, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
