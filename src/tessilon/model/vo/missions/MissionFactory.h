#pragma once

#include <vector>

#include "tessilon/model/vo/missions/IMission.h"

namespace tessilon {

class UserProxy;

/// The 18 missions in display order, each at level 1 and inactive.
class MissionFactory {
 public:
  [[nodiscard]] static std::vector<MissionPtr> createAll(const UserProxy& user);
};

}  // namespace tessilon
