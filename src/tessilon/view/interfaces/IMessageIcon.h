/*
 * Lets a caller read and set the badge's count while placing it and listening to it like other
 * views.
 */
#pragma once

#include <cstdint>

#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The unread-messages badge.
class IMessageIcon : public virtual IDisplayObject {
 public:
  ~IMessageIcon() override = default;
  [[nodiscard]] virtual std::int32_t numberOfMessages() const = 0;
  virtual void setNumberOfMessages(std::int32_t value) = 0;
};

}  // namespace tessilon
