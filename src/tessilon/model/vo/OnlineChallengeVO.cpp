/*
 * Builds the query texts by which challenges are told apart and copies player details into a
 * challenge.
 */
#include "tessilon/model/vo/OnlineChallengeVO.h"

#include "tessilon/model/vo/OnlinePlayerVO.h"

namespace tessilon {

std::string OnlineChallengeVO::queryFor(std::int32_t gameMode, const std::string& challengerId,
                                        const std::string& challengeeId) {
  // The order of the ids counts: mode 2 with a and b gives "2-a-b", the reverse challenge "2-b-a".
  return std::to_string(gameMode) + "-" + challengerId + "-" + challengeeId;
}

std::string OnlineChallengeVO::randomQueryFor(std::int32_t gameMode) {
  return "random-" + std::to_string(gameMode);
}

// Takes a snapshot: later changes to the player do not show here, and queryHelper is not rebuilt.
void OnlineChallengeVO::setChallenger(const OnlinePlayerVO& player) {
  challengerId = player.id;
  challengerName = player.name;
  challengerRanking = player.ranking;
}

void OnlineChallengeVO::setChallengee(const OnlinePlayerVO& player) {
  challengeeId = player.id;
  challengeeName = player.name;
  challengeeRanking = player.ranking;
}

}  // namespace tessilon
