/*
 * Builds the full mission list for one user in a single call. Every call creates new objects and
 * nothing is cached, so levels and activity set on an earlier list do not carry over. Missions
 * built on BaseMissionVO keep a bare pointer to the user, so they must not be used once it is
 * gone.
 */
#include "tessilon/model/vo/missions/MissionFactory.h"

#include <memory>

#include "tessilon/model/vo/missions/MissionCombo2.h"
#include "tessilon/model/vo/missions/MissionCombo3.h"
#include "tessilon/model/vo/missions/MissionCombo4.h"
#include "tessilon/model/vo/missions/MissionCompletedMissions.h"
#include "tessilon/model/vo/missions/MissionDroppedNumbers.h"
#include "tessilon/model/vo/missions/MissionFinishedRounds.h"
#include "tessilon/model/vo/missions/MissionGamesWon.h"
#include "tessilon/model/vo/missions/MissionGamesWonClassic.h"
#include "tessilon/model/vo/missions/MissionGamesWonEasy.h"
#include "tessilon/model/vo/missions/MissionGamesWonExtended.h"
#include "tessilon/model/vo/missions/MissionGamesWonHard.h"
#include "tessilon/model/vo/missions/MissionGamesWonMedium.h"
#include "tessilon/model/vo/missions/MissionGamesWonMinimal.h"
#include "tessilon/model/vo/missions/MissionHighestDrop.h"
#include "tessilon/model/vo/missions/MissionMultipliers.h"
#include "tessilon/model/vo/missions/MissionOperatorFields.h"
#include "tessilon/model/vo/missions/MissionPointsCollected.h"
#include "tessilon/model/vo/missions/MissionTimeAttack.h"

namespace tessilon {

// A position in the list is not an id: MissionCompletedMissions has id 16 but comes first, and
// MissionCombo2 with id 12 comes twelfth only by coincidence. Look a mission up by its id(), and
// move an entry here only to change the order shown.
std::vector<MissionPtr> MissionFactory::createAll(const UserProxy& user) {
  // Display order; there is no mission 6.
  return {
      std::make_shared<MissionCompletedMissions>(user),
      std::make_shared<MissionPointsCollected>(user),
      std::make_shared<MissionGamesWon>(user),
      std::make_shared<MissionGamesWonEasy>(user),
      std::make_shared<MissionGamesWonMedium>(user),
      std::make_shared<MissionGamesWonHard>(user),
      std::make_shared<MissionGamesWonClassic>(user),
      std::make_shared<MissionGamesWonMinimal>(user),
      std::make_shared<MissionGamesWonExtended>(user),
      std::make_shared<MissionMultipliers>(user),
      std::make_shared<MissionSpecialFields>(user),
      std::make_shared<MissionCombo2>(user),
      std::make_shared<MissionCombo3>(user),
      std::make_shared<MissionCombo4>(user),
      std::make_shared<MissionTimeAttack>(user),
      std::make_shared<MissionFinishedRounds>(user),
      std::make_shared<MissionHighestDrop>(user),
      std::make_shared<MissionDroppedNumbers>(user),
  };
}

}  // namespace tessilon
