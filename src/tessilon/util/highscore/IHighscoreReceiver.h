#pragma once

#include "tessilon/model/vo/HighscoreVO.h"

namespace tessilon {

/// A platform's own leaderboard, told of every slot in which a score was saved.
class IHighscoreReceiver {
 public:
  virtual ~IHighscoreReceiver() = default;
  virtual void saveHighscore(const HighscorePtr& slot) = 0;
};

}  // namespace tessilon
