#pragma once

#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// The type under which views hand out their own buttons (the action column's, say):
/// effects and the tutorial aim at its globalOrigin and globalCenter.
class IButton : public virtual IDisplayObject {
 public:
  ~IButton() override = default;
};

}  // namespace tessilon
