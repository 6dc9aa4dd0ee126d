#pragma once

#include "tessilon/view/tutorial/TutorialMediatorGuidedDrop.h"

namespace tessilon {

/// The first guided drop: the 7 onto (9, 1), where 3 + 4 make it.
class TutorialMediatorFirstNumber : public TutorialMediatorGuidedDrop {
 public:
  static constexpr Script SCRIPT = {
      7, {9, 1}, {{7, 1}, {8, 2}, {0, 0}}, 2, "tutorial.step.02", 256, 48, 508, 159, 29, 1.6};

  explicit TutorialMediatorFirstNumber(std::shared_ptr<ITutorialLayer> layer)
      : TutorialMediatorGuidedDrop(std::move(layer), SCRIPT) {}
};

}  // namespace tessilon
