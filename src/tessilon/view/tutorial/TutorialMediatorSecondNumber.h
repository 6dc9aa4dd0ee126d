#pragma once

#include "tessilon/view/tutorial/TutorialMediatorGuidedDrop.h"

namespace tessilon {

/// The second guided drop: the 8 onto (6, 2), where 2 x 4 make it.
class TutorialMediatorSecondNumber : public TutorialMediatorGuidedDrop {
 public:
  static constexpr Script SCRIPT = {
      8, {6, 2}, {{5, 2}, {8, 2}, {0, 0}}, 2, "tutorial.step.03", 256, 35, 508, 179, 29, 1.6};

  explicit TutorialMediatorSecondNumber(std::shared_ptr<ITutorialLayer> layer)
      : TutorialMediatorGuidedDrop(std::move(layer), SCRIPT) {}
};

}  // namespace tessilon
