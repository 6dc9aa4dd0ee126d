/*
 * Makes screens on demand and slides from one to the next. showScreen() settles a running slide,
 * fetches or makes the screen, adds it, and either swaps at once or starts a tween that moves both
 * screens. _leaving is set just while a slide runs, and finishTransition() clears it. Both ways
 * end in TRANSITION_COMPLETE, after the CHANGE of the same screen.
 */
#include "platform/ui/ScreenNavigator.h"

#include "platform/display/Event.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenOwner.h"

namespace tessilon::platform::ui {

namespace {
// Only controls take a size; a plain sprite would be scaled instead.
void fit(display::DisplayObject& screen, double width, double height) {
  if (auto* control = dynamic_cast<Control*>(&screen)) control->setSize(width, height);
}
}  // namespace

ScreenNavigator::ScreenNavigator(std::shared_ptr<tween::Juggler> juggler)
    : _juggler(std::move(juggler)), _owner(std::make_shared<tween::TweenOwner>()) {}

ScreenNavigator::~ScreenNavigator() {
  if (_juggler) _juggler->removeTweens(_owner.get());
}

void ScreenNavigator::addScreen(const std::string& id, Factory factory) {
  // Registering an id again replaces its factory, but a screen already made under that id stays in
  // use.
  _factories[id] = std::move(factory);
}

display::DisplayObjectPtr ScreenNavigator::activeScreen() const { return screen(_activeId); }

display::DisplayObjectPtr ScreenNavigator::screen(const std::string& id) const {
  const auto it = _screens.find(id);
  return it == _screens.end() ? nullptr : it->second;
}

void ScreenNavigator::showScreen(const std::string& id, Direction direction) {
  const auto factory = _factories.find(id);
  if (factory == _factories.end() || id == _activeId) return;
  if (_leaving) {
    // The tween goes first, so it can't move the screens after finishTransition() has put them in
    // place. Listeners thus get the old slide's TRANSITION_COMPLETE before the new screen's
    // CHANGE.
    if (_juggler) _juggler->removeTweens(_owner.get());
    finishTransition();
  }
  auto& next = _screens[id];
  if (!next) next = factory->second();
  if (!next) return;
  // Must be read before _activeId changes, or it would return the new screen.
  auto previous = activeScreen();
  _activeId = id;
  const double width = actualWidth();
  fit(*next, width, actualHeight());
  addChild(next);
  dispatchEventWith(display::Event::CHANGE);
  if (!previous || direction == Direction::None || !_juggler || width <= 0) {
    next->setX(0);
    if (previous) previous->removeFromParent();
    dispatchEventWith(TRANSITION_COMPLETE);
    return;
  }
  _leaving = previous;
  const double sign = direction == Direction::Forward ? 1 : -1;
  // With width 320 and Forward, the new screen starts at 320 and the old one at 0. At t = 0.25
  // they stand at 240 and -80, always one width apart.
  next->setX(sign * width);
  // Weak pointers keep the tween from holding the screens or the navigator alive.
  std::weak_ptr<display::DisplayObject> weakNext = next, weakOld = previous;
  std::weak_ptr<display::DisplayObject> self = weak_from_this();
  _juggler
      ->tweenValue(
          _owner, 0, 1, TRANSITION_SECONDS,
          [weakNext, weakOld, width, sign](double t) {
            if (auto n = weakNext.lock()) n->setX(sign * width * (1 - t));
            if (auto o = weakOld.lock()) o->setX(-sign * width * t);
          },
          tween::Ease::easeInOut)
      .onComplete([this, self] {
        if (!self.expired()) finishTransition();
      });
}

void ScreenNavigator::finishTransition() {
  if (_leaving) {
    _leaving->removeFromParent();
    _leaving->setX(0);
    // Cleared before the event goes out, so listeners see isTransitioning() as false.
    _leaving.reset();
  }
  if (auto shown = activeScreen()) shown->setX(0);
  dispatchEventWith(TRANSITION_COMPLETE);
}

void ScreenNavigator::update() {
  setClipRect(display::Rectangle{0, 0, actualWidth(), actualHeight()});
  for (auto& [id, screen] : _screens) fit(*screen, actualWidth(), actualHeight());
}

}  // namespace tessilon::platform::ui
