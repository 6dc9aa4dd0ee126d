#pragma once

#include <memory>

#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/vo/GameVO.h"

namespace tessilon::testing {

/// A match's first state as the game deals it: the standard board and pool of the
/// mode, five tiles below 16 in each hand (the first ones of the pool, so a test
/// knows them), the challenged player to move.
std::shared_ptr<GameVO> startingMatch(const OnlinePlayerVO& first, const OnlinePlayerVO& second,
                                      int mode = 1);

}  // namespace tessilon::testing
