/*
 * Runs one scripted drop. Activation limits play to the script's number and field, looks up the
 * screen positions through the store and board mediators, and draws glow, borders, text and a demo
 * drag from them. The notification handlers then take over: a refused move only changes the
 * bubble's text, while a returning token completes the step. A position that cannot be found stays
 * empty and the drawing that needs it is left out.
 */
#include "tessilon/view/tutorial/TutorialMediatorGuidedDrop.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/interfaces/IBoardCoin.h"
#include "tessilon/view/interfaces/IStoreCoin.h"
#include "tessilon/view/mediators/BoardMediator.h"
#include "tessilon/view/mediators/StoreMediator.h"

namespace tessilon {

using platform::display::Point;
using platform::mvc::Body;

void TutorialMediatorGuidedDrop::initializeNotifications() {
  const Body number(_script.number);
  addNotificationHandler(TutorialNotifications::USER_DRAGS_INVALID_NUMBER,
                         [this, number] { hint(getString("tutorial.message.wrongnumber", {number})); });
  addNotificationHandler(TutorialNotifications::INCORRECT_DROP_TARGET,
                         [this] { hint(getString("tutorial.message.nottarget")); });
  addNotificationHandler(TutorialNotifications::NOT_DROP_ENABLED,
                         [this] { hint(getString("tutorial.message.notdropenabled")); });
  addNotificationHandler(TutorialNotifications::INVALID_DROP,
                         [this, number] { hint(getString("tutorial.message.invaliddrop", {number})); });
  // The token also changes when it goes away, so only a change that leaves the player holding it
  // ends the step.
  addNotificationHandler(PlayerNotifications::TOKEN_CHANGED, [this] {
    if (playerProxy->hasToken()) completeStep();
  });
}

void TutorialMediatorGuidedDrop::hint(const std::string& text) { view()->updateText(text); }

void TutorialMediatorGuidedDrop::activate() {
  setModal(false);
  // Leaving the step does not reset these two limits: the next guided drop overwrites them, and
  // the free-play step sets them to -1 and null.
  tessilonProxy->allowedTutorialNumber = _script.number;
  const auto board = gameProxy->board();
  tessilonProxy->allowedTutorialDrop =
      board ? board->getCoinAt(_script.target.row, _script.target.column) : nullptr;

  auto& facade = TessilonFacade::instance();
  auto store = std::dynamic_pointer_cast<StoreMediator>(facade.retrieveMediator(StoreMediator::NAME));
  auto boardView = std::dynamic_pointer_cast<BoardMediator>(facade.retrieveMediator(BoardMediator::NAME));
  auto fieldCenter = [&boardView](const Field& field) -> std::optional<Point> {
    if (!boardView) return std::nullopt;
    auto coin = boardView->getCoinAt(field.row, field.column);
    return coin ? std::optional<Point>(coin->globalCenter()) : std::nullopt;
  };
  std::optional<Point> rack;
  if (store) {
    if (auto tile = store->getCoin(playerProxy->getCoinByNumber(_script.number))) rack = tile->globalCenter();
  }
  const auto target = fieldCenter(_script.target);

  const auto& layer = view();
  layer->setModal(false);
  if (rack) layer->coinGlow(*rack, target);
  std::optional<Point> borders[3];
  // Only the first numBordered entries are looked up: the 7 onto (9, 1) has 2, so its filler {0,
  // 0} is skipped and borders[2] stays empty, while the 6 onto (7, 2) uses all 3.
  for (int i = 0; i < _script.numBordered && i < 3; ++i) borders[i] = fieldCenter(_script.bordered[i]);
  if (borders[0]) layer->coinBorder(*borders[0], borders[1], borders[2]);
  layer->monsterSmiling(163, 47);
  layer->speechBubbleSmall(262, 12);
  layer->setText(getString(_script.textKey), _script.textX, _script.textY, _script.textWidth,
                 _script.textHeight, _script.textSize);
  // The demo drag needs both ends. It uses a tile of its own, so the one in the player's hand is
  // not touched.
  if (rack && target) {
    auto demo = std::make_shared<CoinVO>();
    demo->number = _script.number;
    demo->type = CoinType::TYPE_DRAGGED_NUMBER;
    layer->dragCoin(demo, *rack, *target);
  }
}

void TutorialMediatorGuidedDrop::deactivate() { view()->clear(); }

}  // namespace tessilon
