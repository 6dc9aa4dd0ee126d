#pragma once

#include "platform/mvc/Body.h"

namespace tessilon {

/// The root view as the model side sees it. A record, so it can travel as the
/// body of "START_UP"; its operations arrive with the game screen.
class ITessilon : public platform::mvc::Record {
 public:
  ~ITessilon() override = default;
};

}  // namespace tessilon
