#pragma once

#include <cstdint>

#include "tessilon/model/vo/HighscoreEntryVO.h"
#include "tessilon/model/vo/HighscoreVO.h"

namespace tessilon {

/// The high-score look-ups the high-score screen needs.
class IHighscoreProvider {
 public:
  virtual ~IHighscoreProvider() = default;
  /// The slot; made empty when there is none yet. Never none.
  [[nodiscard]] virtual HighscorePtr getHighscore(std::int32_t gameType, std::int32_t gameMode,
                                                  std::int32_t coinDeck) = 0;
  /// Whether one of a slot's records belongs to this player.
  [[nodiscard]] virtual bool isMyHighscore(const HighscoreVO& slot, const HighscoreEntryVO& entry) = 0;
};

}  // namespace tessilon
