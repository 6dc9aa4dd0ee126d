#pragma once

#include <cstdint>
#include <string>

#include "tessilon/view/interfaces/IEffect.h"

namespace tessilon {

/// The card of a new record: who, how many points, which kind of match and which record.
/// Setters only store; updateDisplay() shows the stored values (once built).
class IRecordEffect : public virtual IEffect {
 public:
  ~IRecordEffect() override = default;
  virtual void setPlayerName(const std::string& value) = 0;
  virtual void setPoints(double value) = 0;
  virtual void setGameType(std::int32_t value) = 0;
  virtual void setGameMode(std::int32_t value) = 0;
  /// RecordType: LOCAL, WEEKLY or WORLD.
  virtual void setRecordType(std::int32_t value) = 0;
  virtual void updateDisplay() = 0;
};

}  // namespace tessilon
