#pragma once

#include <memory>

#include "platform/backend/IBackend.h"
#include "platform/push/IPushService.h"
#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The game's one game-backend client and push service, installed by the
/// platform entry class before the facade is made (OnlineProxy takes the current
/// player from it). Until then an offline in-memory backend and an unsupported
/// push stand in, so a facade made in a test has a guest player.
class GameBackend {
 public:
  [[nodiscard]] static platform::backend::IBackend& backend();
  [[nodiscard]] static std::shared_ptr<platform::backend::IBackend> shared();
  /// Uses the backend from now on and tells it the game's record kinds
  /// (players as OnlinePlayerVO, challenges, matches).
  static void install(std::shared_ptr<platform::backend::IBackend> backend);
  /// The game's record kinds, on any backend.
  static void registerKinds(platform::backend::IBackend& backend);

  [[nodiscard]] static platform::push::IPushService& push();
  static void installPush(std::shared_ptr<platform::push::IPushService> push);

  /// Back to the stand-ins (tests).
  static void reset();
  /// The backend and push service of one game lifetime (the stand-ins until installed),
  /// released with the scope.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
