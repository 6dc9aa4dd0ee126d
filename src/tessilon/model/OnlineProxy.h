#pragma once

#include "tessilon/model/BaseProxy.h"

namespace tessilon {

/// Registered under its name by the facade; its state arrives with its own feature.
class OnlineProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "OnlineProxy";
  OnlineProxy() : BaseProxy(NAME) {}
};

}  // namespace tessilon
