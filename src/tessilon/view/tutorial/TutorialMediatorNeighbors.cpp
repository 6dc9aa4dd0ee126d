#include "tessilon/view/tutorial/TutorialMediatorNeighbors.h"

#include "tessilon/util/getString.h"

namespace tessilon {

void TutorialMediatorNeighbors::activate() {
  const auto& layer = view();
  layer->setModal(true);
  layer->monsterSmiling(274, 400);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.step.04"), 254, 77, 462, 114, 36);
  layer->neighborsImage(321, 204);
  setModal(true);
  completeOnTouchEnd([this] { completeStep(); });
}

void TutorialMediatorNeighbors::deactivate() {
  view()->clear();
  view()->neighborsImage(-1, -1);
}

}  // namespace tessilon
