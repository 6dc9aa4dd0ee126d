#pragma once

#include <memory>

#include "tessilon/view/interfaces/ITessilon.h"

namespace tessilon {

/// Registers the seven game-screen mediators on the facade, in the order that fixes who
/// hears a notification first: root view, rack, score bar, board, action bar, drawer
/// menu, drag layer. The start-up command registers the effects and pop-up mediators
/// after them. A root without its child views (never initialised) gets only its own.
class GameScreenMediators {
 public:
  static void registerAll(const std::shared_ptr<ITessilon>& root);
};

}  // namespace tessilon
