/*
 * Builds the modal welcome step, a waving monster beside a large speech bubble, completes it when
 * a touch ends, and empties the layer on deactivation.
 */
#include "tessilon/view/tutorial/TutorialMediatorWelcome.h"

#include "tessilon/util/getString.h"

namespace tessilon {

void TutorialMediatorWelcome::activate() {
  setModal(true);
  const auto& layer = view();
  layer->setModal(true);
  layer->monsterWaving(218, 346);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.step.01"), 220, 70, 541, 230, 32);
  completeOnTouchEnd([this] { completeStep(); });
}

void TutorialMediatorWelcome::deactivate() { view()->clear(); }

}  // namespace tessilon
