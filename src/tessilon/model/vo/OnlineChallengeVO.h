#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

class OnlinePlayerVO;

/// One challenge on the game backend; the challenged player may delete it.
class OnlineChallengeVO : public platform::mvc::Record {
 public:
  /// "{mode}-{challenger id}-{challengee id}".
  [[nodiscard]] static std::string queryFor(std::int32_t gameMode, const std::string& challengerId,
                                            const std::string& challengeeId);
  /// "random-{mode}": an open random challenge.
  [[nodiscard]] static std::string randomQueryFor(std::int32_t gameMode);

  void setChallenger(const OnlinePlayerVO& player);
  void setChallengee(const OnlinePlayerVO& player);

  // the backend's own fields
  std::string id;
  std::string ownerId;
  double updatedAt = 0;             ///< ms since 1970, set by the backend
  std::string publicAccess = "rw";  ///< the challenged player may delete it

  std::string challengerId;
  std::string challengerName;
  std::int32_t challengerRanking = 0;
  std::optional<std::string> challengeeId;  ///< none on an open random challenge
  std::string challengeeName;
  std::int32_t challengeeRanking = 0;
  std::int32_t gameMode = 0;
  std::string queryHelper;
  bool isRandomMatch = false;  ///< a found random challenge this client took up
};

using OnlineChallengePtr = std::shared_ptr<OnlineChallengeVO>;

}  // namespace tessilon
