/*
 * Shows a self-contained reminder over the game: start() makes and registers the mediator, and a
 * later touch clears it and takes it out of the facade again. The root view's overlay is visible
 * only between activate() and deactivate().
 */
#include "tessilon/view/tutorial/TutorialMediatorInactiveMissions.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/interfaces/ITessilon.h"

namespace tessilon {

void TutorialMediatorInactiveMissions::start() {
  auto& facade = TessilonFacade::instance();
  auto root = TessilonFacade::tessilonProxy()->view;
  // one tutorial mediator at a time: a registered one keeps the overlay
  if (!root || facade.hasMediator(NAME)) return;
  auto mediator = BaseMediator::make<TutorialMediatorInactiveMissions>(root->tutorialLayer());
  facade.registerMediator(mediator);
  mediator->activate();
}

void TutorialMediatorInactiveMissions::activate() {
  if (auto root = tessilonProxy->view) root->setTutorialLayerVisible(true);
  sendNotification(Notifications::BRING_TO_FRONT, platform::mvc::Body(view()));
  const auto& layer = view();
  layer->monsterWaving(218, 346);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.mission.inactive"), 220, 60, 541, 260, 32);
  layer->clickFinger(69, 55, 0, 0);
  // The touch handler is set up only after the delay, so a touch that ends within the first 500 ms
  // does not dismiss the reminder.
  callLater(ARM_DELAY_MS, [this] {
    completeOnTouchEnd([this] {
      deactivate();
      // Frees NAME, so that the check in start() lets a later tutorial mediator in.
      TessilonFacade::instance().removeMediator(NAME);
    });
  });
}

void TutorialMediatorInactiveMissions::deactivate() {
  view()->clear();
  if (auto root = tessilonProxy->view) root->setTutorialLayerVisible(false);
}

}  // namespace tessilon
