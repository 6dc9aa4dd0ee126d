#pragma once

#include <cstdint>
#include <string>

#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The player's level and currency balance.
class IPowerBar : public virtual IDisplayObject {
 public:
  ~IPowerBar() override = default;
  [[nodiscard]] virtual std::int32_t level() const = 0;
  /// -1 shows no level.
  virtual void setLevel(std::int32_t value) = 0;
  [[nodiscard]] virtual std::int32_t points() const = 0;
  virtual void setPoints(std::int32_t value) = 0;
  /// Accepted and not shown: the bar has no title.
  virtual void setTitle(const std::string& value) = 0;
};

}  // namespace tessilon
