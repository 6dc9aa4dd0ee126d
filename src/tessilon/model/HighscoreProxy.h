#pragma once

#include "tessilon/model/BaseProxy.h"

namespace tessilon {

/// Registered under its name by the facade; its state arrives with its own feature.
class HighscoreProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "HighscoreProxy";
  HighscoreProxy() : BaseProxy(NAME) {}
};

}  // namespace tessilon
