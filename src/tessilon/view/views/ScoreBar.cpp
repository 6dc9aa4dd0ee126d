/*
 * Lays out the strip as panel, mode icon, panel, and runs a clock that turns red and pulses near
 * the end. createChildren makes both panels and the icon, but a panel appears on the bar when it
 * is passed to addDisplay, usually after being fetched with getDisplay. Each change of bounds goes
 * through place(), which waits for createChildren. The clock is built on first use and its pulse
 * runs on the shared ScreenJuggler.
 */
#include "tessilon/view/views/ScoreBar.h"

#include "tessilon/util/Factory.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

ScoreBar::ScoreBar() : TessilonSprite("ScoreBar") { setTouchable(false); }

ScoreBar::~ScoreBar() {
  if (_gameModeIcon) {
    _gameModeIcon->removeFromParent();
    Factory::putImage(_gameModeIcon);
  }
}

void ScoreBar::createChildren() {
  TessilonSprite::createChildren();
  for (auto& display : _displays) display = std::make_shared<ScoreDisplay>();
  _gameModeIcon = Factory::getImage();
  _gameModeIcon->setTexture(bitmapProvider->getGameModeIcon(_gameMode));
  if (_gameModeIcon->texture()) _gameModeIcon->readjustSize();
  addChild(_gameModeIcon);
  // Must be set before place(), which returns early without it; place() reads the icon and both
  // panels unchecked.
  initialized = true;
  place();
}

// Gives nullptr for an index other than 0 or 1, and also before createChildren has filled the
// array.
std::shared_ptr<IScoreDisplay> ScoreBar::getDisplay(int index) const {
  if (index < 0 || index >= static_cast<int>(_displays.size())) return nullptr;
  return _displays[static_cast<std::size_t>(index)];
}

void ScoreBar::addDisplay(const std::shared_ptr<IScoreDisplay>& display) {
  if (!display) return;
  addChild(display->displayObject());
  // a wide status picture must not hide the mode icon between the panels
  if (_gameModeIcon) bringToFront(_gameModeIcon.get());
}

void ScoreBar::removeDisplay(const std::shared_ptr<IScoreDisplay>& display) {
  if (display) removeChild(display->displayObject().get());
}

// The mode is stored even without an icon, so a call before createChildren still decides the first
// picture.
void ScoreBar::setGameMode(std::int32_t mode) {
  _gameMode = mode;
  if (_gameModeIcon) _gameModeIcon->setTexture(bitmapProvider->getGameModeIcon(mode));
}

void ScoreBar::setTimeDisplayVisible(bool value) {
  if (value) {
    if (!_timeDisplay) {
      _timeDisplay = std::make_shared<platform::display::TextField>(
          CLOCK_WIDTH, CLOCK_HEIGHT, "", bitmapProvider->getSizedFont(40), 40, CLOCK_GREEN);
      _timeDisplay->setHAlign(platform::display::HAlign::Center);
      _timeDisplay->setVAlign(platform::display::VAlign::Bottom);
      // The pivot is at half the width, so the pulse in setTime grows the text about its middle
      // and not from a corner.
      _timeDisplay->setPivot(CLOCK_WIDTH / 2, 22);
      _timeDisplay->setTouchable(false);
    }
    if (!_timeDisplay->parent()) addChild(_timeDisplay);
    place();
  } else if (_timeDisplay) {
    // Stops a running pulse before the clock leaves the bar. The field itself is kept for the next
    // show.
    ScreenJuggler::get().removeTweens(_timeDisplay.get());
    _timeDisplay->removeFromParent();
  }
}

std::string ScoreBar::clockText(std::int32_t milliseconds) {
  // Part seconds are cut off: 65900 ms gives 65 s, so "1:05".
  const std::int32_t seconds = milliseconds / 1000;
  const std::int32_t s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void ScoreBar::setTime(std::int32_t milliseconds) {
  if (!_timeDisplay) return;
  const std::int32_t seconds = milliseconds / 1000;
  // Compares whole seconds, so the warning already starts at 10999 ms, which counts as 10.
  const bool warning = seconds <= CLOCK_WARNING_SECONDS;
  _timeDisplay->setColor(warning ? CLOCK_RED : CLOCK_GREEN);
  _timeDisplay->setText(clockText(milliseconds));
  auto& juggler = ScreenJuggler::get();
  juggler.removeTweens(_timeDisplay.get());
  // A pulse cut short by removeTweens leaves the text part-way enlarged, so the scale goes back to
  // 1 first.
  _timeDisplay->setScale(1);
  if (warning) {
    juggler.tween(_timeDisplay, CLOCK_PULSE_SECONDS, {.scale = CLOCK_PULSE_SCALE}).repeatCount(2).reverse();
  }
}

void ScoreBar::updateLayout(const platform::display::Rectangle& area) {
  _bounds = area;
  place();
}

void ScoreBar::place() {
  setPosition(_bounds.x, _bounds.y);
  if (!initialized) return;
  // With the default 672 x 46 bounds the side is 42, the icon stands at (315, 2), each panel is
  // 313 wide and the right one starts at 359. The clock's pivot lands at x 512, so its left edge
  // is also 359.
  const double side = _bounds.height - 2 * MARGIN;
  _gameModeIcon->setWidth(side);
  _gameModeIcon->setHeight(side);
  _gameModeIcon->setPosition(static_cast<double>(static_cast<std::int64_t>((_bounds.width - side) / 2)),
                             static_cast<double>(static_cast<std::int64_t>((_bounds.height - side) / 2)));
  const double panel =
      static_cast<double>(static_cast<std::int64_t>((_bounds.width - (side + 2 * MARGIN)) / 2));
  _displays[0]->updateLayout({0, 0, panel, _bounds.height});
  const double right = panel + side + 2 * MARGIN;
  _displays[1]->updateLayout({right, 0, panel, _bounds.height});
  if (_timeDisplay) _timeDisplay->setPosition(right + CLOCK_WIDTH / 2, 22);
}

}  // namespace tessilon
