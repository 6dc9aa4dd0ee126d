/*
 * Makes up to three newly drawn tiles glow and explains them, then completes the step when a touch
 * ends. The tiles are found by walking the current player's hand and asking the store mediator for
 * their views.
 */
#include "tessilon/view/tutorial/TutorialMediatorPassedSuccessfully.h"

#include <vector>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/interfaces/IStoreCoin.h"
#include "tessilon/view/mediators/StoreMediator.h"

namespace tessilon {

using platform::display::Point;

namespace {

// the numbers left in the hand from the guided drops; the others came with the pass
constexpr std::int32_t KEPT[] = {6, 14};

}  // namespace

void TutorialMediatorPassedSuccessfully::activate() {
  auto store = std::dynamic_pointer_cast<StoreMediator>(
      TessilonFacade::instance().retrieveMediator(StoreMediator::NAME));
  std::vector<Point> drawn;
  if (const auto& me = playerProxy->currentPlayer(); me && store) {
    for (const auto& coin : me->coins) {
      if (drawn.size() == 3) break;
      // A hand of 6, 3, 14, 9, 2 skips the 6 and the 14 and collects the centres of 3, 9 and 2.
      if (coin->number == KEPT[0] || coin->number == KEPT[1]) continue;
      if (auto tile = store->getCoin(coin)) drawn.push_back(tile->globalCenter());
    }
  }
  const auto& layer = view();
  if (!drawn.empty()) {
    auto at = [&drawn](std::size_t i) {
      return i < drawn.size() ? std::optional<Point>(drawn[i]) : std::nullopt;
    };
    // The first point is required and the other two are optional: with two tiles drawn, at(2) is
    // empty.
    layer->coinGlow(drawn[0], at(1), at(2));
  }
  layer->setModal(false);
  layer->monsterSmiling(273, 402);
  layer->speechBubbleBig(221, 32);
  layer->setText(getString("tutorial.step.07"), 220, 70, 541, 230, 37);
  setModal(false);
  completeOnTouchEnd([this] { completeStep(); });
}

void TutorialMediatorPassedSuccessfully::deactivate() { view()->clear(); }

}  // namespace tessilon
