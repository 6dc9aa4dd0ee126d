#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Entity.h"

namespace tessilon {

class OnlinePlayerVO;

/// One challenge on the game backend; the challenged player may delete it.
class OnlineChallengeVO : public platform::backend::Entity {
 public:
  static constexpr const char* KIND = "OnlineChallengeVO";

  OnlineChallengeVO() { publicAccess = ACCESS_READ_WRITE; }

  /// "{mode}-{challenger id}-{challengee id}".
  [[nodiscard]] static std::string queryFor(std::int32_t gameMode, const std::string& challengerId,
                                            const std::string& challengeeId);
  /// "random-{mode}": an open random challenge.
  [[nodiscard]] static std::string randomQueryFor(std::int32_t gameMode);

  void setChallenger(const OnlinePlayerVO& player);
  void setChallengee(const OnlinePlayerVO& player);

  // stored form; isRandomMatch stays on this device
  [[nodiscard]] std::string kind() const override { return KIND; }
  void writeFields(platform::backend::Json& out) const override;
  void readFields(const platform::backend::Json& in) override;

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
