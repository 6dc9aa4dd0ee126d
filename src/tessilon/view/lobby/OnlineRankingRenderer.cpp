/*
 * Draws one line of the rankings as four text columns over a coloured background. The work is
 * split in two: setData writes the texts and the colour whenever the row gets a record, and update
 * places the columns whenever the row is laid out. Neither relies on the other having run first.
 */
#include "tessilon/view/lobby/OnlineRankingRenderer.h"

#include <algorithm>

#include "tessilon/util/formatNumber.h"
#include "tessilon/view/TessilonSprite.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::TextField;

namespace {

constexpr std::uint32_t ROW_COLOR = 0xffffff;
constexpr std::uint32_t OWN_ROW_COLOR = 0xe3f0d3;  // a light tint of the lobby's green

// Makes a field with a provisional width of 1, which update replaces. Works without a bitmap
// provider as well.
platform::display::TextFieldPtr column(HAlign align) {
  const auto& p = TessilonSprite::bitmapProvider;
  const int size = static_cast<int>(OnlineRankingRenderer::FONT_SIZE);
  auto field =
      std::make_shared<TextField>(1, OnlineRankingRenderer::HEIGHT, "", p ? p->getGreenFont(size) : "",
                                  OnlineRankingRenderer::FONT_SIZE, 0xffffff);
  field->setHAlign(align);
  field->setWordWrap(false);
  // a long nickname is drawn smaller rather than cut
  field->setAutoScale(true);
  // Touches pass through the texts to what lies behind them.
  field->setTouchable(false);
  return field;
}

}  // namespace

OnlineRankingRenderer::OnlineRankingRenderer()
    : _background(std::make_shared<platform::display::Quad>(1, 1, ROW_COLOR)),
      _place(column(HAlign::Right)),
      _name(column(HAlign::Left)),
      _rating(column(HAlign::Right)),
      _games(column(HAlign::Right)) {
  // At index 0 the background stays behind the four fields added next.
  addChildAt(_background, 0);
  for (const auto& field : {_place, _name, _rating, _games}) addChild(field);
  setHeight(HEIGHT);
  setMinHeight(HEIGHT);
}

std::string OnlineRankingRenderer::gamesText(const OnlinePlayerVO& player) {
  return formatNumber(player.gamesWon) + " / " + formatNumber(player.gamesPlayed);
}

// A null record, one of another type or one without a player blanks every field and restores the
// plain colour. That matters because a row may have shown another player before and would keep
// those texts.
void OnlineRankingRenderer::setData(const std::any* record, std::size_t index) {
  ListItemRenderer::setData(record, index);
  const auto* row = record ? std::any_cast<RankingRow>(record) : nullptr;
  // Guards every use of row and row->player below.
  const bool shown = row && row->player;
  _place->setText(shown ? formatNumber(row->place) + "." : "");
  _name->setText(shown ? row->player->name : "");
  _rating->setText(shown ? formatNumber(row->player->ranking) : "");
  _games->setText(shown ? gamesText(*row->player) : "");
  _background->setColor(shown && row->own ? OWN_ROW_COLOR : ROW_COLOR);
}

void OnlineRankingRenderer::update() {
  ListItemRenderer::update();
  const double w = actualWidth();
  const double h = actualHeight();
  _background->setWidth(w);
  _background->setHeight(h);
  // Takes the left and right edge of a column, not its width. The width never falls below 1, even
  // in a row that has no size yet.
  auto place = [&](const platform::display::TextFieldPtr& field, double left, double right) {
    field->setPosition(left, 0);
    field->setWidth(std::max(1.0, right - left));
    field->setHeight(h);
  };
  // In a row 1000 wide the columns run from 0 to 100, 130 to 580, 590 to 740 and 760 to 970.
  // OnlineRankingsBox::update repeats the offsets 0.16, 0.15 and 0.02 for its headings, so a
  // change here must be made there too.
  place(_place, 0, w * PLACE_END);
  place(_name, w * NAME_START, w * (RATING_END - 0.16));
  place(_rating, w * (RATING_END - 0.15), w * RATING_END);
  place(_games, w * (RATING_END + 0.02), w * GAMES_END);
}

}  // namespace tessilon
