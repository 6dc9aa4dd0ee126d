#include "tessilon/view/tutorial/TutorialMediatorNeighbors.h"

#include "tessilon/util/getString.h"

namespace tessilon {

void TutorialMediatorNeighbors::activate() {
  const auto& layer = view();
  layer->setModal(true);
  layer->monsterSmiling(274, 400);
  layer->speechBubbleBig(221, 32);
  // the text on the left of the bubble and the picture on its right, both inside it
  layer->setText(getString("tutorial.step.04"), 230, 70, 320, 230, 32);
  layer->neighborsImage(550, 92);
  setModal(true);
  completeOnTouchEnd([this] { completeStep(); });
}

void TutorialMediatorNeighbors::deactivate() {
  view()->clear();
  view()->neighborsImage(-1, -1);
}

}  // namespace tessilon
