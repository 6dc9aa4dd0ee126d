#pragma once

#include <memory>

#include "tessilon/view/interfaces/IViewMediators.h"

namespace tessilon {

/// Where the commands reach the view layer's mediators, installed from the top: by the
/// program before the facade starts and by the tests before every test. Without an
/// installation the commands log and skip their view part.
class ViewHooks {
 public:
  /// Replaces the installed mediators; null takes them away.
  static void install(std::shared_ptr<IViewMediators> mediators);
  /// The installed mediators; null when none are.
  [[nodiscard]] static IViewMediators* mediators();
};

}  // namespace tessilon
