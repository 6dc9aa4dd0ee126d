/*
 * Lays out a search row above a scrolling list of players and turns Enter in the field or a tap on
 * the button into one request that carries the field's text. The request leaves as a pop-up event;
 * the players to show come in separately through setPlayerList(). Setters may be called before the
 * view is initialised: they store their value, and initialize() applies it once the children
 * exist.
 */
#include "tessilon/view/lobby/OnlineSearchBox.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"
#include "tessilon/view/lobby/OnlinePlayerRenderer.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

namespace {
constexpr double SEARCH_BUTTON_WIDTH = 88;
constexpr double ROW_GAP = 2;
constexpr double INSET = 2;
constexpr std::uint32_t INPUT_COLOR = 0x333333;
constexpr std::uint32_t PROMPT_COLOR = 0xaaaaaa;
}  // namespace

// The field is made here, so searchField() is never null, while the button, the list and the empty
// text stay null until initialize() has run.
OnlineSearchBox::OnlineSearchBox() : _field(platform::ui::TextInput::make()) {
  _field->setPromptColor(PROMPT_COLOR);
  _field->addEventListener(platform::ui::TextInput::ENTER, [this](platform::display::Event&) { search(); });
}

void OnlineSearchBox::initialize() {
  const auto& p = *TessilonSprite::bitmapProvider;
  _back = addBackButton("Opponents", PopUpEvent::CONFIGURE_NEW_GAME);
  _field->setBackgroundSkin(platform::display::Image::make(p.popUpGameEndInput()));
  _field->setFont(p.getSizedFont(30), 30, INPUT_COLOR);
  _field->setPrompt(PROMPT);
  _field->setPadding(12, 14, 12, 14);
  addChild(_field);
  _search = platform::ui::Button::make();
  _search->setSkin(platform::ui::Button::State::Up,
                   platform::display::Image::make(p.accessoryButtonGreenSkin()));
  _search->setIcon(platform::ui::Button::State::Up,
                   platform::display::Image::make(p.buttonIconWhiteOnlineSearch()));
  _search->setPadding(0, 0, 0, 0);
  _search->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event& e) {
    e.stopPropagation();
    search();
  });
  addChild(_search);

  // The size of 1 by 1 is only a start value; update() stretches the quad to the list area.
  _listBackground = std::make_shared<platform::display::Quad>(1, 1, 0x999999);
  _listBackground->setTouchable(false);
  addChild(_listBackground);
  _list = platform::ui::List::make(ScreenJuggler::shared());
  _list->setItemRendererFactory([this] { return OnlinePlayerRenderer::make(_viewer); });
  _list->setLayout(
      std::make_shared<platform::ui::VerticalVirtualLayout>(OnlineItemRenderer::HEIGHT, ROW_GAP));
  _list->setSelectable(false);
  addChild(_list);
  _empty = addText(1, 1, 32);
  _empty->setText(EMPTY_TEXT);
  _empty->setVisible(_none);
  _list->setItems(std::vector<std::any>(_players.begin(), _players.end()));
  showSearchField(_fieldShown);
}

void OnlineSearchBox::update() {
  const double w = actualWidth();
  const double h = actualHeight();
  _field->setPosition(FIELD_X, (TOP_HEIGHT - 72) / 2);
  // With a width of 640 the field gets 640 - 88 - 338 - 10 = 204: it ends at 542, 10 before the
  // button's column, which starts at 552. The lower bound of 1 keeps the size positive in a narrow
  // box.
  _field->setSize(std::max(1.0, w - SEARCH_BUTTON_WIDTH - FIELD_X - 10), 72);
  _search->setPosition(w - SEARCH_BUTTON_WIDTH + (SEARCH_BUTTON_WIDTH - _search->actualWidth()) / 2,
                       (TOP_HEIGHT - _search->actualHeight()) / 2);
  const double listHeight = std::max(0.0, h - LIST_Y);
  _listBackground->setPosition(0, LIST_Y);
  _listBackground->setWidth(w);
  _listBackground->setHeight(listHeight);
  _list->setPosition(INSET, LIST_Y + INSET);
  _list->setSize(std::max(0.0, w - 2 * INSET), std::max(0.0, listHeight - 2 * INSET));
  _empty->setPosition(20, LIST_Y + 20);
  _empty->setWidth(std::max(1.0, w - 40));
  _empty->setHeight(120);
}

void OnlineSearchBox::showSearchField(bool value) {
  _fieldShown = value;
  // The button does not exist yet before initialize(), which calls this again with the stored
  // value.
  if (!isInitialized()) return;
  _field->setVisible(value);
  _search->setVisible(value);
  if (!value) _field->clearFocus();
}

// Null and an empty list differ: null shows the "no player" text, an empty list shows no rows and
// no text. The vector is copied, so the caller may drop its own afterwards.
void OnlineSearchBox::setPlayerList(const std::vector<OnlinePlayerPtr>* list) {
  _none = list == nullptr;
  _players = list ? *list : std::vector<OnlinePlayerPtr>{};
  if (!isInitialized()) return;
  _list->setItems(std::vector<std::any>(_players.begin(), _players.end()));
  _list->setVerticalScrollPosition(0);
  _empty->setVisible(_none);
}

void OnlineSearchBox::redrawPlayer(const OnlinePlayerPtr& player) {
  if (!isInitialized() || !player) return;
  const auto at = std::find(_players.begin(), _players.end(), player);
  if (at == _players.end()) return;
  // The index in _players is also the row's index in the list, because both are always filled
  // together and in the same order. Keep it so if either is ever sorted or filtered.
  const auto index = static_cast<std::size_t>(at - _players.begin());
  if (auto row = _list->rendererAt(index)) row->setData(&_list->items()[index], index);
}

void OnlineSearchBox::search() {
  _field->clearFocus();
  dispatchPopUpEvent(PopUpEvent::ONLINE_SEARCH_PLAYER, platform::mvc::Body(_field->text()));
}

}  // namespace tessilon
