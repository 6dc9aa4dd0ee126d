/*
 * Builds a scrolling menu from a table in which each entry becomes an action button and an
 * explanation beside it. Both controls of a row get the same listener, which turns their TRIGGERED
 * event into the row's pop-up event. Rows are placed once, in initialize, at fixed positions; a
 * change of size afterwards affects only the scroller around them.
 */
#include "tessilon/view/lobby/OnlineOpponentsBox.h"

#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

OnlineOpponentsBox::OnlineOpponentsBox() = default;

void OnlineOpponentsBox::initialize() {
  // Dereferenced without a test: the bitmap provider must be set before this box is initialized.
  const auto& p = *TessilonSprite::bitmapProvider;
  _scroller = platform::ui::ScrollContainer::make(ScreenJuggler::shared());
  addChild(_scroller);
  // The first two members point at the box's public button fields, so the loop can fill those
  // fields while it walks the table.
  struct Row {
    OnlineButtonPtr* button;
    OnlineButtonPtr* explanation;
    const char* label;
    platform::display::TexturePtr icon;
    const char* text;
    const char* event;
  };
  // The order of the entries is the order on the screen, and their number must agree with ROWS,
  // which also bounds the loop.
  const Row rows[ROWS] = {
      {&lobbyButton, &lobbyExplanation, "Lobby", p.buttonIconWhiteBack(), "Return to Online Lobby.",
       PopUpEvent::ONLINE_BACK_TO_LOBBY},
      {&randomButton, &randomExplanation, "Random Player", p.buttonIconWhiteDices(),
       "Challenge a random player.", PopUpEvent::ONLINE_CHALLENGE_RANDOM},
      {&searchButton, &searchExplanation, "Search Player", p.buttonIconWhiteSearch(),
       "Search for a player by his/her nickname.", PopUpEvent::ONLINE_GO_TO_SEARCH},
      {&friendsButton, &friendsExplanation, "Friends", p.buttonIconWhiteFriends(),
       "Challenge a player from your friend list.", PopUpEvent::ONLINE_GO_TO_FRIENDS},
      {&facebookButton, &facebookExplanation, "Facebook", p.buttonIconColorFacebook(),
       "See who of your friends on Facebook is playing Tessilon Online.", PopUpEvent::ONLINE_GO_TO_FACEBOOK},
      {&gameCenterButton, &gameCenterExplanation, "GameCenter", p.buttonIconColorGameCenter(),
       "See who of your friends on GameCenter is playing Tessilon Online.",
       PopUpEvent::ONLINE_GO_TO_GAME_CENTER},
  };
  for (std::size_t i = 0; i < ROWS; ++i) {
    const auto& row = rows[i];
    // Row 2, for example, starts at y = 200. Its button is centred in the 100 points of the row
    // and is 330 wide, which leaves 20 points before the explanation at x = 350.
    const double y = static_cast<double>(i) * BUTTON_HEIGHT;
    *row.button = OnlineButton::make(row.label, row.icon, BUTTON_WIDTH - 20);
    (*row.button)->setPosition(0, y + (BUTTON_HEIGHT - OnlineButton::HEIGHT) / 2);
    *row.explanation =
        OnlineButton::makePlain(row.text, p.buttonIconColorInfo(), EXPLANATION_WIDTH, BUTTON_HEIGHT, 28);
    (*row.explanation)->setPosition(BUTTON_WIDTH, y);
    // Both pointers are read here, so this loop has to follow the two assignments above.
    for (const auto& button : {*row.button, *row.explanation}) {
      // The listener keeps its own copy of the event name, because the table and row are gone by
      // the time a tap comes.
      const std::string event = row.event;
      button->addEventListener(platform::display::Event::TRIGGERED,
                               [this, event](platform::display::Event& e) {
                                 // Listeners above the button see only the pop-up event, not the
                                 // raw TRIGGERED one.
                                 e.stopPropagation();
                                 dispatchPopUpEvent(event);
                               });
      _scroller->addItem(button);
    }
  }
}

// Children keep their positions, so a box smaller than the content of 895 by 600 points shows part
// of it and leaves the rest to scrolling.
void OnlineOpponentsBox::update() { _scroller->setSize(actualWidth(), actualHeight()); }

}  // namespace tessilon
