/*
 * Moves the tutorial on by one step for each notification it handles: it raises the step stored in
 * the user record, then either brings up the next step or closes the tutorial. The mediator
 * registered under ITutorialStep::MEDIATOR_NAME marks the current step. Both paths deactivate and
 * remove the old one first, and the delayed activation checks that same registration before it
 * acts.
 */
#include "tessilon/controller/tutorial/TutorialStepCompletedCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/ViewHooks.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/interfaces/ITutorialStep.h"

namespace tessilon {

namespace {

// Gives null both when nothing is registered under the name and when the mediator is not an
// ITutorialStep.
std::shared_ptr<ITutorialStep> registeredStep() {
  return std::dynamic_pointer_cast<ITutorialStep>(
      TessilonFacade::instance().retrieveMediator(ITutorialStep::MEDIATOR_NAME));
}

}  // namespace

void TutorialStepCompletedCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto user = TessilonFacade::userProxy();
  // A stored 0 becomes 1, which starts the timed event; a stored 11 becomes 12, which is past
  // NUM_STEPS and ends the tutorial.
  const int step = user->tutorialStep() + 1;
  user->setTutorialStep(step);
  if (step == 1) tracker().startTimedEvent(TIMED_EVENT);
  // Actions are blocked before either path runs. end() lifts the block, while next() sends it
  // again once the new step is active.
  sendNotification(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS);
  if (step > NUM_STEPS || step < 1) {
    end();
  } else {
    next(step);
  }
}

void TutorialStepCompletedCommand::end() {
  auto& facade = TessilonFacade::instance();
  if (auto finished = registeredStep()) {
    finished->deactivate();
    facade.removeMediator(ITutorialStep::MEDIATOR_NAME);
  }
  tracker().stopTimedEvent(TIMED_EVENT);
  auto user = TessilonFacade::userProxy();
  user->setTutorialStatus(TutorialStatus::ALL_FINISHED);
  (void)user->saveLocalStatistics();
  // after the status: its receivers free the menu, account and power-ups only once it is over
  sendNotification(TutorialNotifications::TUTORIAL_ALLOW_ALL_ACTIONS);
  auto app = TessilonFacade::tessilonProxy();
  if (app->view) app->view->setTutorialLayerVisible(false);
  app->setModalState(false);
}

void TutorialStepCompletedCommand::next(int step) {
  auto& facade = TessilonFacade::instance();
  double delaySeconds = 0;
  if (auto finished = registeredStep()) {
    auto properties = std::make_shared<platform::mvc::BodyMap>();
    (*properties)["step"] = step;
    tracker().logEvent(STEP_EVENT, properties);
    // Must be read before the mediator is removed. With no finished step the delay stays 0.
    delaySeconds = finished->completeDelay();
    finished->deactivate();
    facade.removeMediator(ITutorialStep::MEDIATOR_NAME);
  }
  auto app = TessilonFacade::tessilonProxy();
  if (!app->view) {
    log("no root view; the tutorial cannot show");
    return;
  }
  auto* views = ViewHooks::mediators();
  if (!views) {
    log("no view mediators installed; the tutorial cannot show");
    return;
  }
  auto made = views->makeTutorialStep(step, app->view->tutorialLayer());
  // Also null when makeTutorialStep() returned null, so this one check covers both cases. The old
  // step is already gone by then.
  auto mediator = std::dynamic_pointer_cast<platform::mvc::Mediator>(made);
  if (!mediator) {
    log("no mediator for the tutorial step");
    return;
  }
  facade.registerMediator(mediator);
  // Held weakly so that the pending call does not keep a removed step alive. The delay is
  // converted from seconds, so 1.5 becomes 1500 ms.
  std::weak_ptr<ITutorialStep> weak = made;
  made->callLater(static_cast<std::int64_t>(delaySeconds * 1000), [weak] {
    auto current = weak.lock();
    // a step replaced or ended before its activation stays silent
    if (!current || registeredStep() != current) return;
    current->activate();
    TessilonFacade::instance().sendNotification(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS);
  });
}

}  // namespace tessilon
