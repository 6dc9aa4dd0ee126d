#include "tessilon/view/mediators/GameScreenMediators.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/view/mediators/BoardMediator.h"
#include "tessilon/view/mediators/DragLayerMediator.h"
#include "tessilon/view/mediators/GameActionBarMediator.h"
#include "tessilon/view/mediators/GeneralActionBarMediator.h"
#include "tessilon/view/mediators/ScoreBarMediator.h"
#include "tessilon/view/mediators/StoreMediator.h"
#include "tessilon/view/mediators/TessilonMediator.h"

namespace tessilon {

void GameScreenMediators::registerAll(const std::shared_ptr<ITessilon>& root) {
  auto& facade = TessilonFacade::instance();
  facade.registerMediator(BaseMediator::make<TessilonMediator>(root));
  // a root that was never initialised has no child views to bind
  if (!root->store() || !root->scoreBar() || !root->board() || !root->gameActionBar() ||
      !root->generalActionBar() || !root->dragLayer()) {
    return;
  }
  facade.registerMediator(BaseMediator::make<StoreMediator>(root->store()));
  facade.registerMediator(BaseMediator::make<ScoreBarMediator>(root->scoreBar()));
  // before the drag layer's: its stage listener must report the drop before the drag ends
  facade.registerMediator(BaseMediator::make<BoardMediator>(root->board()));
  facade.registerMediator(BaseMediator::make<GameActionBarMediator>(root->gameActionBar()));
  facade.registerMediator(BaseMediator::make<GeneralActionBarMediator>(root->generalActionBar()));
  facade.registerMediator(BaseMediator::make<DragLayerMediator>(root->dragLayer()));
}

}  // namespace tessilon
