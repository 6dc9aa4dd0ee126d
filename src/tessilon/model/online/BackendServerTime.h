#pragma once

#include "tessilon/interfaces/IServerTime.h"

namespace tessilon {

/// The server clock of SecureTimer: the game backend's time (GameBackend).
class BackendServerTime final : public IServerTime {
 public:
  void requestServerTime(ResultHandler onResult, ErrorHandler onError) override;
};

}  // namespace tessilon
