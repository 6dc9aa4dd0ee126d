#pragma once

#include "tessilon/model/BaseProxy.h"

namespace tessilon {

/// Registered under its name by the facade; its state arrives with its own feature.
class PlayerProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "PlayerProxy";
  PlayerProxy() : BaseProxy(NAME) {}
};

}  // namespace tessilon
