/*
 * Ties one-shot timers and stage touch listeners to the life of a tutorial mediator. Delayed calls
 * carry a weak reference to _alive and do nothing once the object is destroyed. Listener ids
 * gather in _stageListeners and are removed by stopListening, by onRemove or at the latest by the
 * destructor, which matters because listeners may capture the raw this pointer.
 */
#include "tessilon/view/tutorial/BaseTutorialMediator.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/view/mediators/GameActionBarMediator.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::ListenerId;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

BaseTutorialMediator::BaseTutorialMediator(std::shared_ptr<ITutorialLayer> layer)
    : BaseMediator(NAME), _layer(std::move(layer)) {}

BaseTutorialMediator::~BaseTutorialMediator() {
  // Loops over a copy, because stopListening erases from _stageListeners. After onRemove the list
  // is already empty.
  for (auto id : std::vector<ListenerId>(_stageListeners)) stopListening(id);
}

void BaseTutorialMediator::onRemove() {
  for (auto id : std::vector<ListenerId>(_stageListeners)) stopListening(id);
  BaseMediator::onRemove();
}

void BaseTutorialMediator::setModal(bool value) { TessilonFacade::tessilonProxy()->setModalState(value); }

std::shared_ptr<IGameActionBar> BaseTutorialMediator::gameActionBar() const {
  auto mediator = std::dynamic_pointer_cast<GameActionBarMediator>(
      TessilonFacade::instance().retrieveMediator(GameActionBarMediator::NAME));
  return mediator ? mediator->bar() : nullptr;
}

void BaseTutorialMediator::completeStep() { sendNotification(Notifications::TUTORIAL_STEP_COMPLETED); }

platform::runtime::TimerId BaseTutorialMediator::callLater(std::int64_t delayMs, std::function<void()> fn) {
  std::weak_ptr<bool> alive = _alive;
  auto guarded = [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  };
  if (platform::runtime::EventLoop* loop = TessilonFacade::gameProxy()->eventLoop()) {
    return loop->callLater(delayMs, std::move(guarded));
  }
  // no loop (a bare facade): the screen's clock still brings the call
  ScreenJuggler::get().delayCall(static_cast<double>(delayMs) / 1000.0, std::move(guarded));
  // Zero means "no timer" to cancelTimer, so a call taken by the screen's clock cannot be
  // cancelled; only the _alive check can still silence it.
  return 0;
}

void BaseTutorialMediator::cancelTimer(platform::runtime::TimerId& id) {
  if (id == 0) return;
  if (platform::runtime::EventLoop* loop = TessilonFacade::gameProxy()->eventLoop()) loop->cancel(id);
  id = 0;
}

ListenerId BaseTutorialMediator::listenToStage(TouchListener listener) {
  const auto& stage = TessilonFacade::tessilonProxy()->stage();
  if (!stage) return 0;
  _stage = stage;
  const ListenerId id = stage->addListener<TouchEvent>(TouchEvent::TOUCH, std::move(listener));
  _stageListeners.push_back(id);
  return id;
}

void BaseTutorialMediator::stopListening(ListenerId& id) {
  if (id == 0) return;
  if (const auto stage = _stage.lock()) stage->removeEventListener(id);
  // Erase by value before the caller's id is zeroed, or the entry would not be found.
  std::erase(_stageListeners, id);
  id = 0;
}

ListenerId BaseTutorialMediator::completeOnTouchEnd(std::function<void()> done) {
  // The listener needs its own id, known only after listenToStage returns, so both share this
  // cell. It stays 0 without a stage.
  auto id = std::make_shared<ListenerId>(0);
  *id = listenToStage([this, id, done = std::move(done)](TouchEvent& event) {
    const auto& touches = event.touches();
    if (touches.empty() || touches.front().phase != TouchPhase::Ended || *id == 0) return;
    // Stopping first keeps a touch raised inside done() from calling it twice.
    stopListening(*id);
    done();
  });
  return *id;
}

}  // namespace tessilon
