/*
 * Offers the three rule modes as a centred row of buttons under a title. initialize() builds the
 * controls and update() places them from the current size; a tap leaves as an event carrying the
 * mode's number.
 */
#include "tessilon/view/online/OnlineGameModeBox.h"

#include "tessilon/util/getString.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

OnlineGameModeBox::OnlineGameModeBox() = default;

void OnlineGameModeBox::initialize() {
  // Dereferenced without a check, so the bitmap provider must be set before the screen is first
  // shown.
  const auto& p = *TessilonSprite::bitmapProvider;
  _back = addBackButton("Back", PopUpEvent::ONLINE_BACK_TO_LOBBY);
  _title = addText(ROW_WIDTH, 90, 32);
  _title->setText(TITLE);
  // The same number picks the icon, the title string and the event's data, so the order of the
  // buttons is the order of the modes 0 to 2.
  for (int mode = 0; mode < 3; ++mode) {
    auto button =
        std::make_shared<ActionButton>(p.actionButtonSkin(), p.getSizedFont(24), p.getGameModeIcon(mode),
                                       getString("gamemode.title." + std::to_string(mode)), 24, 60);
    button->addEventListener(platform::display::Event::TRIGGERED, [this, mode](platform::display::Event& e) {
      e.stopPropagation();
      dispatchPopUpEvent(PopUpEvent::ONLINE_GAME_MODE_SELECTED, platform::mvc::Body(mode));
    });
    addChild(button);
    _modes[static_cast<std::size_t>(mode)] = button;
  }
}

void OnlineGameModeBox::update() {
  const double w = actualWidth();
  const double h = actualHeight();
  _title->setPosition((w - ROW_WIDTH) / 2, h / 2 - 70 - _title->height() / 2);
  // The row is centred as a whole from the buttons' own widths. With w = 800 and three buttons 100
  // wide, total is 2 * 40 + 300 = 380, so they start at x = 210, 350 and 490.
  double total = 2 * BUTTON_GAP;
  for (const auto& button : _modes) total += button->width();
  double x = (w - total) / 2;
  for (const auto& button : _modes) {
    button->setPosition(x, h / 2 + 30 - button->height() / 2);
    x += button->width() + BUTTON_GAP;
  }
}

}  // namespace tessilon
