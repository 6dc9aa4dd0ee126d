/*
 * Creates the mediators that connect the views with the application, and is the place where their
 * concrete classes are chosen. At start-up the lasting mediators are registered with the facade in
 * a fixed order. The tutorial mediators are instead made one at a time by step number and returned
 * to the caller as ITutorialStep, so the caller needs no knowledge of the single classes.
 */
#include "tessilon/view/ViewMediators.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/view/mediators/EffectLayerMediator.h"
#include "tessilon/view/mediators/GameScreenMediators.h"
#include "tessilon/view/mediators/PopUpMediator.h"
#include "tessilon/view/tutorial/TutorialMediatorActivateReward.h"
#include "tessilon/view/tutorial/TutorialMediatorDoublePoints.h"
#include "tessilon/view/tutorial/TutorialMediatorFinish.h"
#include "tessilon/view/tutorial/TutorialMediatorFirstNumber.h"
#include "tessilon/view/tutorial/TutorialMediatorInactiveMissions.h"
#include "tessilon/view/tutorial/TutorialMediatorIntroMastered.h"
#include "tessilon/view/tutorial/TutorialMediatorNeighbors.h"
#include "tessilon/view/tutorial/TutorialMediatorNoMoreMoves.h"
#include "tessilon/view/tutorial/TutorialMediatorPassedSuccessfully.h"
#include "tessilon/view/tutorial/TutorialMediatorSecondNumber.h"
#include "tessilon/view/tutorial/TutorialMediatorStartScreen.h"
#include "tessilon/view/tutorial/TutorialMediatorWelcome.h"
#include "tessilon/view/tutorial/TutorialUtil.h"

namespace tessilon {

// The root must already have its effect layer, because that layer is fetched here and handed to
// its mediator. The effect and pop-up mediators are registered after the game-screen ones and so
// come later in the order.
void ViewMediators::registerStartupMediators(const std::shared_ptr<ITessilon>& root) {
  auto& facade = TessilonFacade::instance();
  // The order fixes who hears a shared notification first; later code finds the
  // game-screen mediators by name, so all nine exist before the first match.
  GameScreenMediators::registerAll(root);
  facade.registerMediator(BaseMediator::make<EffectLayerMediator>(root->effectLayer(), root));
  facade.registerMediator(BaseMediator::make<PopUpMediator>(root));
}

void ViewMediators::startTutorial() { TutorialUtil::start(); }

// This reminder has its own start and no number in makeTutorialStep(), so it is not one of the
// numbered steps.
void ViewMediators::showInactiveMissionsReminder() { TutorialMediatorInactiveMissions::start(); }

// Steps count from 1 to 11, and any other number gives null, which a caller can meet by asking for
// the step after the last. Each case moves the layer into its mediator; as just one case runs, the
// layer is handed over once. Inserting a step means renumbering the cases after it, and callers
// that use fixed numbers must follow.
std::shared_ptr<ITutorialStep> ViewMediators::makeTutorialStep(int step, TutorialLayerPtr layer) {
  switch (step) {
    case 1:
      return BaseMediator::make<TutorialMediatorStartScreen>(std::move(layer));
    case 2:
      return BaseMediator::make<TutorialMediatorWelcome>(std::move(layer));
    case 3:
      return BaseMediator::make<TutorialMediatorFirstNumber>(std::move(layer));
    case 4:
      return BaseMediator::make<TutorialMediatorSecondNumber>(std::move(layer));
    case 5:
      return BaseMediator::make<TutorialMediatorNeighbors>(std::move(layer));
    case 6:
      return BaseMediator::make<TutorialMediatorDoublePoints>(std::move(layer));
    case 7:
      return BaseMediator::make<TutorialMediatorNoMoreMoves>(std::move(layer));
    case 8:
      return BaseMediator::make<TutorialMediatorPassedSuccessfully>(std::move(layer));
    case 9:
      // the free play's tips ask the strongest level's search whether a drop is left
      return BaseMediator::make<TutorialMediatorIntroMastered>(std::move(layer),
                                                               AIFactory::getAIController(GameType::AI_HARD));
    // From here on the mediators again need nothing but the layer; step 9 alone takes an AI
    // controller as well.
    case 10:
      return BaseMediator::make<TutorialMediatorActivateReward>(std::move(layer));
    case 11:
      return BaseMediator::make<TutorialMediatorFinish>(std::move(layer));
    default:
      return nullptr;
  }
}

}  // namespace tessilon
