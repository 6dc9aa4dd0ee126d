#pragma once

#include <cstdint>

#include "tessilon/controller/online/OnlineGameCommand.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/online/OnlinePlayerVO.h"

namespace tessilon {

/// "ONLINE_CREATE_CHALLENGE" (a request {type, enemy, gameMode, boughtGameSlot}):
/// challenges the chosen player, or takes up another player's open random
/// challenge of similar rating, or opens one. Keeps the limit of simultaneous
/// matches and challenges unless the request carries a bought slot, whose price
/// is taken only once the challenge is stored.
class CreateChallengeCommand : public OnlineGameCommand {
 public:
  static constexpr std::int32_t RANDOM_RATING_RANGE = 200;  ///< strictly within this of the own rating

  CreateChallengeCommand() : OnlineGameCommand("CreateChallengeCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  void createTargetedChallenge(std::int32_t gameMode, const OnlinePlayerPtr& me, const OnlinePlayerPtr& enemy,
                               const platform::mvc::Body& request);
  void createRandomChallenge(std::int32_t gameMode, const OnlinePlayerPtr& me,
                             const platform::mvc::Body& request);
  void saveChallenge(const OnlineChallengePtr& challenge, const platform::mvc::Body& request, bool announce);
  void fail(const platform::mvc::Body& request, const char* message, double duration);
};

}  // namespace tessilon
