/*
 * Converts a challenge between its members and its stored JSON, and builds the query strings that
 * name it. The two set methods copy id, name and ranking out of a player record, so the challenge
 * keeps those values as they stood at the call and does not follow later changes. Writing and
 * reading use the same keys and must be changed together.
 */
#include "tessilon/model/online/OnlineChallengeVO.h"

#include <nlohmann/json.hpp>

#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/vo/StoredFields.h"

namespace tessilon {

// Mode 2 with challenger "a1" and challengee "b7" gives "2-a1-b7"; swapping the two ids gives a
// different string, so the direction of the challenge counts.
std::string OnlineChallengeVO::queryFor(std::int32_t gameMode, const std::string& challengerId,
                                        const std::string& challengeeId) {
  return std::to_string(gameMode) + "-" + challengerId + "-" + challengeeId;
}

std::string OnlineChallengeVO::randomQueryFor(std::int32_t gameMode) {
  return "random-" + std::to_string(gameMode);
}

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

void OnlineChallengeVO::writeFields(platform::backend::Json& out) const {
  out["challengerId"] = challengerId;
  out["challengerName"] = challengerName;
  out["challengerRanking"] = challengerRanking;
  // An open random challenge has no challengee, and the key is then written as an explicit null
  // instead of being left out.
  if (challengeeId) {
    out["challengeeId"] = *challengeeId;
  } else {
    out["challengeeId"] = nullptr;
  }
  out["challengeeName"] = challengeeName;
  out["challengeeRanking"] = challengeeRanking;
  out["gameMode"] = gameMode;
  out["queryHelper"] = queryHelper;
}

void OnlineChallengeVO::readFields(const platform::backend::Json& in) {
  challengerId = StoredFields::text(in, "challengerId");
  challengerName = StoredFields::text(in, "challengerName");
  challengerRanking = StoredFields::integer(in, "challengerRanking");
  // Cleared first, so an object that is read a second time does not keep its earlier challengee
  // when the record holds null, another type or no such key.
  challengeeId.reset();
  if (auto found = in.find("challengeeId"); found != in.end() && found->is_string())
    challengeeId = found->get<std::string>();
  challengeeName = StoredFields::text(in, "challengeeName");
  challengeeRanking = StoredFields::integer(in, "challengeeRanking");
  gameMode = StoredFields::integer(in, "gameMode");
  queryHelper = StoredFields::text(in, "queryHelper");
}

}  // namespace tessilon
