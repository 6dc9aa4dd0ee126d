#pragma once

#include <cstdint>

#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// A calendar leaf showing a week number.
class ICalendarIcon : public virtual IDisplayObject {
 public:
  ~ICalendarIcon() override = default;
  [[nodiscard]] virtual std::int32_t week() const = 0;
  virtual void setWeek(std::int32_t value) = 0;
};

}  // namespace tessilon
