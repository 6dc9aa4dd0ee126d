/*
 * Moves the tutorial on by one step each time it runs, and closes it when the steps are used up.
 * The step number lives in the user proxy, while the mediator of the running step is found through
 * the facade under one shared name. Each move takes down the finished step, registers the next one
 * at once and activates it after the delay the finished step asked for.
 */
#include "tessilon/controller/commands/tutorial/TutorialStepCompletedCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/TutorialStatus.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/interfaces/ITessilon.h"
#include "tessilon/view/tutorial/BaseTutorialMediator.h"
#include "tessilon/view/tutorial/TutorialMediatorActivateReward.h"
#include "tessilon/view/tutorial/TutorialMediatorDoublePoints.h"
#include "tessilon/view/tutorial/TutorialMediatorFinish.h"
#include "tessilon/view/tutorial/TutorialMediatorFirstNumber.h"
#include "tessilon/view/tutorial/TutorialMediatorIntroMastered.h"
#include "tessilon/view/tutorial/TutorialMediatorNeighbors.h"
#include "tessilon/view/tutorial/TutorialMediatorNoMoreMoves.h"
#include "tessilon/view/tutorial/TutorialMediatorPassedSuccessfully.h"
#include "tessilon/view/tutorial/TutorialMediatorSecondNumber.h"
#include "tessilon/view/tutorial/TutorialMediatorStartScreen.h"
#include "tessilon/view/tutorial/TutorialMediatorWelcome.h"

namespace tessilon {

namespace {

// Wraps the creation of one step type, so that a mediator is built only when its turn comes.
template <class M>
TutorialStepCompletedCommand::StepMaker maker() {
  return [](std::shared_ptr<ITutorialLayer> layer) -> std::shared_ptr<BaseTutorialMediator> {
    return BaseMediator::make<M>(std::move(layer));
  };
}

// Gives null when no step is registered under the shared name, as before the first one.
std::shared_ptr<BaseTutorialMediator> registeredStep() {
  return std::dynamic_pointer_cast<BaseTutorialMediator>(
      TessilonFacade::instance().retrieveMediator(BaseTutorialMediator::NAME));
}

}  // namespace

// The order here is the order of the tutorial: step 1 uses the first entry and step 11 the last.
std::vector<TutorialStepCompletedCommand::StepMaker> TutorialStepCompletedCommand::stepList() {
  return {maker<TutorialMediatorStartScreen>(),   maker<TutorialMediatorWelcome>(),
          maker<TutorialMediatorFirstNumber>(),   maker<TutorialMediatorSecondNumber>(),
          maker<TutorialMediatorNeighbors>(),     maker<TutorialMediatorDoublePoints>(),
          maker<TutorialMediatorNoMoreMoves>(),   maker<TutorialMediatorPassedSuccessfully>(),
          maker<TutorialMediatorIntroMastered>(), maker<TutorialMediatorActivateReward>(),
          maker<TutorialMediatorFinish>()};
}

TutorialStepCompletedCommand::TutorialStepCompletedCommand()
    : BaseCommand("TutorialStepCompletedCommand"), _steps(stepList()) {}

void TutorialStepCompletedCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto user = TessilonFacade::userProxy();
  const int step = user->tutorialStep() + 1;
  user->setTutorialStep(step);
  // Timing starts with the first step and is stopped in end.
  if (step == 1) tracker().startTimedEvent(TIMED_EVENT);
  sendNotification(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS);
  // This range check also protects the list access in next, which does none itself.
  if (step > NUM_STEPS || step < 1) {
    end();
  } else {
    next(step);
  }
}

// Takes down the last step, if there is one, then records the tutorial as finished and gives the
// screen back to the app.
void TutorialStepCompletedCommand::end() {
  auto& facade = TessilonFacade::instance();
  if (auto finished = registeredStep()) {
    finished->deactivate();
    facade.removeMediator(BaseTutorialMediator::NAME);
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
    // The logged number is the step being entered: finishing step 1 logs a 2.
    tracker().logEvent(STEP_EVENT, properties);
    // Read before the finished step is removed; with no finished step the delay stays 0.
    delaySeconds = finished->completeDelay();
    finished->deactivate();
    facade.removeMediator(BaseTutorialMediator::NAME);
  }
  auto app = TessilonFacade::tessilonProxy();
  if (!app->view) {
    log("no root view; the tutorial cannot show");
    return;
  }
  // The list counts from 0, so step 1 takes entry 0. NUM_STEPS must not exceed the 11 entries, or
  // this would read past the end.
  auto mediator = _steps[static_cast<std::size_t>(step - 1)](app->view->tutorialLayer());
  // Registered before the timer starts, because the delayed call compares itself with the
  // registered step.
  facade.registerMediator(mediator);
  std::weak_ptr<BaseTutorialMediator> weak = mediator;
  // The delay comes in seconds and the timer takes milliseconds, so 1.5 becomes 1500. The weak
  // pointer keeps a waiting call from holding a removed step alive.
  mediator->callLater(static_cast<std::int64_t>(delaySeconds * 1000), [weak] {
    auto current = weak.lock();
    // a step replaced or ended before its activation stays silent
    if (!current || registeredStep() != current) return;
    current->activate();
    TessilonFacade::instance().sendNotification(TutorialNotifications::TUTORIAL_FORBID_ALL_ACTIONS);
  });
}

}  // namespace tessilon
