/*
 * Explains missions on the root view's overlay, as a mediator that start() registers and a touch
 * removes again. Activation makes the overlay visible and touchable, and deactivate() undoes both.
 */
#include "tessilon/view/tutorial/TutorialMediatorMissionsHowTo.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/interfaces/ITessilon.h"

namespace tessilon {

void TutorialMediatorMissionsHowTo::start() {
  auto& facade = TessilonFacade::instance();
  auto root = TessilonFacade::tessilonProxy()->view;
  // Without a root view there is no overlay to draw on, and a tutorial mediator already registered
  // under NAME keeps its place.
  if (!root || facade.hasMediator(NAME)) return;
  auto mediator = BaseMediator::make<TutorialMediatorMissionsHowTo>(root->tutorialLayer());
  facade.registerMediator(mediator);
  mediator->activate();
}

void TutorialMediatorMissionsHowTo::activate() {
  if (auto root = tessilonProxy->view) root->setTutorialLayerVisible(true);
  const auto& layer = view();
  layer->setModal(true);
  layer->setTouchable(true);
  layer->monsterSmiling(273, 402);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.mission.howto"), 220, 70, 541, 230, 37);
  // Touches that end in the first 500 ms are not listened for, so they cannot close the text.
  callLater(ARM_DELAY_MS, [this] {
    completeOnTouchEnd([this] {
      deactivate();
      TessilonFacade::instance().removeMediator(NAME);
    });
  });
}

void TutorialMediatorMissionsHowTo::deactivate() {
  view()->clear();
  view()->setTouchable(false);
  if (auto root = tessilonProxy->view) root->setTutorialLayerVisible(false);
}

}  // namespace tessilon
