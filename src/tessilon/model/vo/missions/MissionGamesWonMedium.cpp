/*
 * Binds the mission to the GAMES_WON_MEDIUM statistic; its table of five requirements makes level
 * 5 the last.
 */
#include "tessilon/model/vo/missions/MissionGamesWonMedium.h"

#include "tessilon/model/constants/UserProperties.h"

namespace tessilon {

MissionGamesWonMedium::MissionGamesWonMedium(const UserProxy& user)
    : BaseMissionVO(ID, UserProperties::GAMES_WON_MEDIUM, static_cast<std::int32_t>(REQUIREMENTS.size()),
                    user) {}

}  // namespace tessilon
