/*
 * Lays out the lobby screen and fills it from two inputs, the player and the game list, either of
 * which may arrive before the controls exist. The player is only stored and marked dirty, and the
 * next update redraws the header. The games are copied and go to the list at once, or from
 * initialize if that has yet to run. Buttons and a pull on the list end in pop-up events; nothing
 * is loaded here. The rows share _viewer with the box, so a viewer set later reaches rows already
 * made.
 */
#include "tessilon/view/lobby/OnlineLobbyBox.h"

#include <algorithm>

#include "platform/ui/ControlEvent.h"
#include "tessilon/util/PlayerText.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/OnlineGameRenderer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

namespace {
constexpr double HEADER_GAP = 60;
constexpr double BUTTON_GAP = 20;
constexpr double ROW_GAP = 2;
constexpr double INSET = 2;
}  // namespace

OnlineLobbyBox::OnlineLobbyBox() = default;

// A null player is allowed: drawHeader then shows an empty name and zeros. The texts change at the
// next update, not in this call.
void OnlineLobbyBox::setPlayer(OnlinePlayerPtr player) {
  _player = std::move(player);
  _playerDirty = true;
  invalidate();
}

// Works on a copy, so the caller's vector need not outlive the call; a null pointer counts as an
// empty list.
void OnlineLobbyBox::setGameList(const std::vector<platform::backend::EntityPtr>* list) {
  _games = list ? *list : std::vector<platform::backend::EntityPtr>{};
  _hasList = true;
  // Before initialize there is no _list or _empty to touch. The copy in _games is enough, as
  // initialize reads it at its end.
  if (!isInitialized()) return;
  _list->setItems(std::vector<std::any>(_games.begin(), _games.end()));
  // An index chosen in the old list could point at another game in the new one. The pull listener
  // also needs an empty selection before it will refresh.
  _list->setSelectedIndex(std::nullopt);
  _empty->setVisible(_games.empty());
}

void OnlineLobbyBox::initialize() {
  // The provider is dereferenced without a test, so it must be set before the box is initialized.
  const auto& p = *TessilonSprite::bitmapProvider;
  _nameItem = OnlineButton::makeHeader(p.buttonIconColorOnlineGuy(), 42);
  _rankingItem = OnlineButton::makeHeader(p.buttonIconColorOnlineRanking(), 32);
  _winsItem = OnlineButton::makeHeader(p.buttonIconColorOnlineWins(), 32);
  for (const auto& item : {_nameItem, _rankingItem, _winsItem}) addChild(item);

  _refresh = addEventButton("Refresh", p.buttonIconWhiteRefresh(), PopUpEvent::REFRESH_GAMES);
  _newGame = addEventButton("New Game", p.buttonIconWhiteNewOnlineGame(), PopUpEvent::CONFIGURE_NEW_GAME);
  _rankings = addEventButton("Show Rankings", p.buttonIconWhiteRankings(), PopUpEvent::SHOW_ONLINE_RANKINGS);

  _listBackground = std::make_shared<platform::display::Quad>(1, 1, 0x999999);
  _listBackground->setTouchable(false);
  addChild(_listBackground);
  _list = platform::ui::List::make(ScreenJuggler::shared());
  // Passes the shared pointer, not a copy of the viewer; setViewer writes into the same object,
  // which is how existing rows see the change.
  _list->setItemRendererFactory([this] { return OnlineGameRenderer::make(_viewer); });
  _list->setLayout(
      std::make_shared<platform::ui::VerticalVirtualLayout>(OnlineItemRenderer::HEIGHT, ROW_GAP));
  _list->addEventListener(platform::ui::ControlEvent::SCROLL_COMPLETE, [this](platform::display::Event&) {
    // Positions above the top are negative: a pull to -20 asks for a refresh, one to exactly -15
    // does not. A selected row blocks it.
    if (_list->verticalScrollPosition() < -PULL_REFRESH_DISTANCE && !_list->selectedIndex())
      dispatchPopUpEvent(PopUpEvent::REFRESH_GAMES);
  });
  addChild(_list);
  // Added after the list so that the text is drawn over it.
  _empty = addText(1, 1, 32);
  _empty->setText(EMPTY_TEXT);
  _list->setItems(std::vector<std::any>(_games.begin(), _games.end()));
  _empty->setVisible(_games.empty());
}

void OnlineLobbyBox::update() {
  const double w = actualWidth();
  const double h = actualHeight();
  // Must run before the widths below are read, since new texts can change the size of the header
  // items.
  if (_playerDirty) drawHeader();
  // the header's three items, centred with their gaps
  double total = 0;
  for (const auto& item : {_nameItem, _rankingItem, _winsItem}) total += item->actualWidth();
  total += 2 * HEADER_GAP;
  // With w = 900 and items 300, 200 and 160 wide, total is 660 + 120 = 780 and the items start at
  // x = 60, 420 and 680. A header wider than the box starts at 0 and runs over at the right.
  double x = std::max(0.0, (w - total) / 2);
  for (const auto& item : {_nameItem, _rankingItem, _winsItem}) {
    item->setPosition(x, (HEADER_HEIGHT - item->actualHeight()) / 2);
    x += item->actualWidth() + HEADER_GAP;
  }
  double y = HEADER_HEIGHT;
  for (const auto& button : {_refresh, _newGame, _rankings}) {
    button->setPosition(0, y);
    y += OnlineButton::HEIGHT + BUTTON_GAP;
  }
  // A box of 1000 by 600 leaves a background of 662 by 526 at (338, 74). The list inside it is 658
  // by 522, which leaves a grey edge of 2 points. The lower bounds of 0 and 1 keep a very small
  // box from giving negative sizes.
  const double listWidth = std::max(0.0, w - LIST_X);
  const double listHeight = std::max(0.0, h - LIST_Y);
  _listBackground->setPosition(LIST_X, LIST_Y);
  _listBackground->setWidth(listWidth);
  _listBackground->setHeight(listHeight);
  _list->setPosition(LIST_X + INSET, LIST_Y + INSET);
  _list->setSize(std::max(0.0, listWidth - 2 * INSET), std::max(0.0, listHeight - 2 * INSET));
  _empty->setPosition(LIST_X + 20, LIST_Y + 20);
  _empty->setWidth(std::max(1.0, listWidth - 40));
  _empty->setHeight(std::max(1.0, listHeight - 40));
}

// Clears the dirty mark, so later updates that only change the size leave the texts alone.
void OnlineLobbyBox::drawHeader() {
  _playerDirty = false;
  const std::string name = _player ? PlayerText::oneLine(_player->name) : std::string();
  const double ranking = _player ? _player->ranking : 0;
  double wins = 0;
  // Without games played the share stays 0, which avoids a division by zero. The factor 100.0
  // makes the sum a floating-point one: 12 won of 30 gives 40.
  if (_player && _player->gamesPlayed > 0) wins = 100.0 * _player->gamesWon / _player->gamesPlayed;
  _nameItem->setText(name);
  _rankingItem->setText("Ranking: " + formatNumber(ranking));
  _winsItem->setText(formatNumber(wins) + "% Wins");
}

}  // namespace tessilon
