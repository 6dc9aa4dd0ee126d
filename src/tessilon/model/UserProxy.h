#pragma once

#include "tessilon/model/BaseProxy.h"

namespace tessilon {

/// Registered under its name by the facade; its state arrives with its own feature.
class UserProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "UserProxy";
  UserProxy() : BaseProxy(NAME) {}
};

}  // namespace tessilon
