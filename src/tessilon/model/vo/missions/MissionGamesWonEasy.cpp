/*
 * Binds the mission to the GAMES_WON_EASY statistic, with one level for each requirement in its
 * table.
 */
#include "tessilon/model/vo/missions/MissionGamesWonEasy.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWonEasy::MissionGamesWonEasy(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_EASY, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
