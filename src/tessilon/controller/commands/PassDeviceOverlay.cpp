/*
 * Keeps the hand-over screen as one shared state that moves from hidden to waiting to listening
 * and back. show() arms a delayed wait, the wait attaches a stage listener, and a touch that ends
 * there dismisses the overlay. Each way out goes through detach(), which drops whatever is armed
 * and resets the state.
 */
#include "tessilon/controller/commands/PassDeviceOverlay.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/EventLoop.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"

namespace tessilon {

namespace {

// An id of 0 means nothing is armed, which detach() relies on. The pointers are weak, so the
// overlay keeps neither the game proxy nor the stage alive.
struct State {
  std::weak_ptr<GameProxy> owner;  ///< the proxy whose loop holds the wait; expired after a facade reset
  platform::runtime::TimerId wait = 0;
  std::weak_ptr<platform::display::Stage> stage;
  platform::display::ListenerId listener = 0;
  bool shown = false;
};

constinit platform::runtime::ServiceSlot<State> overlay("the pass-device overlay");

State& state() { return overlay.get(); }

}  // namespace

platform::runtime::ServiceScope PassDeviceOverlay::make() { return overlay.open(); }

// Detaching first means that showing twice leaves a single wait and a single listener.
void PassDeviceOverlay::show() {
  detach();
  State& s = state();
  auto game = TessilonFacade::gameProxy();
  s.owner = game;
  s.shown = true;
  if (platform::runtime::EventLoop* loop = game->eventLoop()) {
    std::weak_ptr<GameProxy> owner = game;
    // No listener exists until the wait fires: a touch ending after 300 ms does nothing, one
    // ending after 600 ms dismisses the overlay.
    s.wait = loop->callLater(TOUCH_DELAY, [owner] {
      // The second test covers a state that has since passed to another proxy or been reset;
      // acting then would attach a listener for an overlay that is no longer up.
      if (owner.expired() || state().owner.lock() != owner.lock()) return;
      // The wait has been used up, so its id is cleared and detach() will not try to cancel it
      // later.
      state().wait = 0;
      attachListener();
    });
  } else {
    attachListener();  // no loop to wait on: at least never leave the screen locked
  }
  auto tessilon = TessilonFacade::tessilonProxy();
  tessilon->setModalState(true);
  TessilonFacade::instance().sendNotification(EffectNotifications::SHOW_PASS_DEVICE_TEXT, true);
  TessilonFacade::instance().sendNotification(EffectNotifications::HIDE_STORE_COINS);
}

void PassDeviceOverlay::attachListener() {
  State& s = state();
  auto stage = TessilonFacade::tessilonProxy()->stage();
  if (!stage) return;
  s.stage = stage;
  std::weak_ptr<GameProxy> owner = s.owner;
  s.listener = stage->addListener<platform::display::TouchEvent>(
      platform::display::TouchEvent::TOUCH, [owner](platform::display::TouchEvent& event) {
        if (owner.expired()) return;
        const auto& touches = event.touches();
        if (touches.empty() || touches.front().phase != platform::display::TouchPhase::Ended) return;
        dismiss();
      });
}

void PassDeviceOverlay::dismiss() {
  detach();
  restoreScreen();
}

void PassDeviceOverlay::restoreScreen() {
  TessilonFacade::tessilonProxy()->setModalState(false);
  TessilonFacade::instance().sendNotification(EffectNotifications::SHOW_PASS_DEVICE_TEXT, false);
  TessilonFacade::instance().sendNotification(EffectNotifications::SHOW_STORE_COINS);
}

// Unlike dismiss(), this touches the screen only when the overlay was up, so it can be called at
// any time without sending stray notifications.
void PassDeviceOverlay::cancel() {
  if (detach()) restoreScreen();
}

bool PassDeviceOverlay::detach() {
  State& s = state();
  // Taken before the reset below wipes it. An expired owner counts as not shown, which keeps
  // cancel() from changing the screen of a later game.
  const bool wasShown = s.shown && !s.owner.expired();
  if (auto owner = s.owner.lock()) {
    if (s.wait != 0 && owner->eventLoop()) owner->eventLoop()->cancel(s.wait);
  }
  if (auto stage = s.stage.lock(); stage && s.listener != 0) stage->removeEventListener(s.listener);
  s = State{};
  return wasShown;
}

bool PassDeviceOverlay::isShown() { return state().shown && !state().owner.expired(); }

bool PassDeviceOverlay::isListening() { return state().listener != 0 && !state().stage.expired(); }

}  // namespace tessilon
