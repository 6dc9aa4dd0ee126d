#pragma once

#include "tessilon/view/tutorial/TutorialMediatorGuidedDrop.h"

namespace tessilon {

/// The third guided drop: a 6 onto (7, 2), where two pairs make it, so it scores twice.
class TutorialMediatorDoublePoints : public TutorialMediatorGuidedDrop {
 public:
  static constexpr Script SCRIPT = {
      6, {7, 2}, {{5, 2}, {6, 2}, {8, 2}}, 3, "tutorial.step.05", 256, 48, 508, 159, 29, 3.6};

  explicit TutorialMediatorDoublePoints(std::shared_ptr<ITutorialLayer> layer)
      : TutorialMediatorGuidedDrop(std::move(layer), SCRIPT) {}
};

}  // namespace tessilon
