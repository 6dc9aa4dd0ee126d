/*
 * Shows a fixed notice and a button back to the lobby, centring the notice from its own size at
 * each layout.
 */
#include "tessilon/view/components/popup/online/OnlineRankingsBox.h"

#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

OnlineRankingsBox::OnlineRankingsBox() = default;

void OnlineRankingsBox::initialize() {
  _back = addBackButton("Lobby", PopUpEvent::ONLINE_BACK_TO_LOBBY);
  _text = addText(600, 120, 32);
  _text->setText(TEXT);
}

void OnlineRankingsBox::update() {
  _text->setPosition((actualWidth() - _text->width()) / 2, (actualHeight() - _text->height()) / 2);
}

}  // namespace tessilon
