#pragma once

namespace tessilon {

/// A pending online challenge or match request that waits for a bought game slot.
class IGameSlotRequest {
 public:
  virtual ~IGameSlotRequest() = default;
  virtual void setBoughtGameSlot(bool value) = 0;
};

}  // namespace tessilon
