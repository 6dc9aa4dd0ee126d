/*
 * Shows the rankings page by page. A reload, a pull on the list or a scroll near its end leads to
 * request, which sends an event with the number of rows to skip; the answer comes back through
 * setRankings or rankingsFailed. While _loading is set no second request goes out. _rows holds
 * what has been received, even before the controls exist, and showState derives the place line and
 * the message over the list from the stored state.
 */
#include "tessilon/view/lobby/OnlineRankingsBox.h"

#include <algorithm>

#include "platform/ui/ControlEvent.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/OnlineRankingRenderer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::mvc::Body;

OnlineRankingsBox::OnlineRankingsBox() = default;

void OnlineRankingsBox::initialize() {
  _back = addBackButton("Lobby", PopUpEvent::ONLINE_BACK_TO_LOBBY);
  _placeField = addText(1, 1, 42);
  _placeField->setWordWrap(false);
  // The order counts: the alignments below and the starts and ends arrays in update address the
  // headings by index.
  for (const char* heading : {HEADING_PLACE, HEADING_NAME, HEADING_RATING, HEADING_GAMES}) {
    auto field = addText(1, HEADINGS_HEIGHT, 24);
    field->setWordWrap(false);
    field->setText(heading);
    _headings.push_back(std::move(field));
  }
  _headings[0]->setHAlign(platform::display::HAlign::Right);
  _headings[1]->setHAlign(platform::display::HAlign::Left);
  _headings[2]->setHAlign(platform::display::HAlign::Right);
  _headings[3]->setHAlign(platform::display::HAlign::Right);

  _listBackground = std::make_shared<platform::display::Quad>(1, 1, 0x999999);
  _listBackground->setTouchable(false);
  addChild(_listBackground);
  _list = platform::ui::List::make(ScreenJuggler::shared());
  _list->setItemRendererFactory([] { return OnlineRankingRenderer::make(); });
  _list->setLayout(
      std::make_shared<platform::ui::VerticalVirtualLayout>(OnlineRankingRenderer::HEIGHT, ROW_GAP));
  // Rows here are only read, so a tap selects nothing.
  _list->setSelectable(false);
  _list->setPullToRefresh(true);
  _list->addEventListener(platform::ui::List::REFRESH, [this](platform::display::Event& e) {
    e.stopPropagation();
    request(0);
  });
  _list->addEventListener(platform::ui::ControlEvent::SCROLL,
                          [this](platform::display::Event&) { scrolled(); });
  addChild(_list);
  _text = addText(1, 1, 32);
  // Hands over rows that setRankings may have stored before the list existed.
  _list->setItems(_rows);
  showState();
}

void OnlineRankingsBox::update() {
  const double w = actualWidth();
  const double h = actualHeight();
  const double left = _back->x() + _back->width() + 20;
  _placeField->setPosition(left, 0);
  _placeField->setWidth(std::max(1.0, w - left));
  _placeField->setHeight(_back->height());
  const double listY = TOP_HEIGHT + HEADINGS_HEIGHT;
  const double rowWidth = std::max(0.0, w - 2 * INSET);
  // The same shares of the width as in OnlineRankingRenderer::update, so that each heading stands
  // over its column. With rowWidth 1000 the rating heading covers 590 to 740, moved right by INSET
  // as the rows are.
  const double starts[] = {0, OnlineRankingRenderer::NAME_START, OnlineRankingRenderer::RATING_END - 0.15,
                           OnlineRankingRenderer::RATING_END + 0.02};
  const double ends[] = {OnlineRankingRenderer::PLACE_END, OnlineRankingRenderer::RATING_END - 0.16,
                         OnlineRankingRenderer::RATING_END, OnlineRankingRenderer::GAMES_END};
  for (std::size_t i = 0; i < _headings.size(); ++i) {
    _headings[i]->setPosition(INSET + rowWidth * starts[i], TOP_HEIGHT);
    _headings[i]->setWidth(std::max(1.0, rowWidth * (ends[i] - starts[i])));
  }
  const double listHeight = std::max(0.0, h - listY);
  _listBackground->setPosition(0, listY);
  _listBackground->setWidth(w);
  _listBackground->setHeight(listHeight);
  _list->setPosition(INSET, listY + INSET);
  _list->setSize(rowWidth, std::max(0.0, listHeight - 2 * INSET));
  _text->setPosition(20, listY + 20);
  _text->setWidth(std::max(1.0, w - 40));
  _text->setHeight(120);
}

// Has no effect while a request is still waiting for its answer.
void OnlineRankingsBox::reload() { request(0); }

void OnlineRankingsBox::request(int skip) {
  if (_loading) return;
  // Set before the dispatch because a listener could answer during it. Setting it afterwards would
  // undo the reset in setRankings and block all further requests.
  _loading = true;
  _failed = false;
  // Only a fresh start forgets the own place; further pages keep the one already shown.
  if (skip == 0) _place.reset();
  showState();
  dispatchPopUpEvent(PopUpEvent::ONLINE_LOAD_RANKINGS, Body(skip));
}

// Takes one page. With skip 0 it replaces the rows, otherwise it appends, and only if skip equals
// the number of rows held: with 20 rows, a page for skip 40 is dropped.
void OnlineRankingsBox::setRankings(const std::vector<OnlinePlayerPtr>& players, int skip,
                                    std::optional<int> place, int pageSize) {
  _loading = false;
  if (skip == 0) {
    _rows.clear();
  } else if (static_cast<std::size_t>(skip) != _rows.size()) {
    showState();
    return;  // a late answer to a list that started again
  }
  // An answer without a place leaves the known one standing.
  if (place) _place = place;
  for (const auto& player : players) {
    if (!player) continue;
    RankingRow row;
    row.player = player;
    row.own = !_ownId.empty() && player->id == _ownId;
    // equal ratings share the place of the first of them
    const auto* before = _rows.empty() ? nullptr : std::any_cast<RankingRow>(&_rows.back());
    // Ratings 950, 950, 900 get places 1, 1, 3: the second copies the place before it, the third
    // counts the two rows above. As the last stored row is compared, a tie also carries over from
    // one page to the next. This needs players sorted by rating.
    row.place = before && before->player->ranking == player->ranking ? before->place
                                                                     : static_cast<int>(_rows.size()) + 1;
    _rows.emplace_back(std::move(row));
  }
  // A full page suggests that more follow. With pageSize 50, 49 players end the list; if the total
  // is an exact multiple, one more request brings an empty page and ends it.
  _more = static_cast<int>(players.size()) >= pageSize;
  if (!isInitialized()) return;
  // Read before setItems, so that an appended page leaves the reader at the same spot; a fresh
  // list starts at the top.
  const double position = skip == 0 ? 0 : _list->verticalScrollPosition();
  _list->setItems(_rows);
  if (_list->isRefreshing()) _list->finishRefresh();
  _list->setVerticalScrollPosition(position);
  showState();
}

// Rows and _more stay as they were, so after a failed page the next scroll near the end asks for
// the same page again.
void OnlineRankingsBox::rankingsFailed() {
  _loading = false;
  _failed = true;
  if (!isInitialized()) return;
  if (_list->isRefreshing()) _list->finishRefresh();
  showState();
}

// Scroll events come in quick succession; the _loading check lets only the first one near the end
// send a request.
void OnlineRankingsBox::scrolled() {
  if (!_more || _loading || _rows.empty()) return;
  const double rest = _list->maxVerticalScrollPosition() - _list->verticalScrollPosition();
  // Counts row heights without the gaps between them. The number of rows held becomes the skip,
  // which is what setRankings compares the answer with.
  if (rest <= NEXT_PAGE_ROWS * OnlineRankingRenderer::HEIGHT) request(static_cast<int>(_rows.size()));
}

void OnlineRankingsBox::showState() {
  if (!isInitialized()) return;
  // No value means that the place is not known yet, while 0 stands for a player without a rank.
  _placeField->setText(!_place        ? OWN_PLACE_UNKNOWN
                       : *_place == 0 ? NOT_RANKED
                                      : Log::format(OWN_PLACE, {Body(formatNumber(*_place))}));
  // The message appears only while there are no rows. A failure goes before loading, and request
  // clears _failed, so a new try shows LOADING again.
  const char* text = !_rows.empty() ? "" : (_failed ? FAILED : (_loading ? LOADING : EMPTY));
  _text->setText(text);
  _text->setVisible(_rows.empty());
}

}  // namespace tessilon
