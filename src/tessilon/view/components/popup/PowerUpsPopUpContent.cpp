/*
 * Shows a shop with two tabs, helpers and features: a list on the left, the chosen item's details
 * and an activate button on the right. Both tabs share one list and one set of detail fields,
 * which showTab refills and select writes. Pressing activate only dispatches POPUP_SELECT; the
 * purchase shows up when a lower balance and then a fresh list come in through the setters. Data
 * set before the build is kept and drawn at its end.
 */
#include "tessilon/view/components/popup/PowerUpsPopUpContent.h"

#include <algorithm>

#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/renderers/PowerUpItemRenderer.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::TextField;
using platform::display::TextFieldPtr;
using platform::display::VAlign;
using platform::mvc::Body;

namespace {
constexpr std::uint32_t GREY = 0x666666;
constexpr std::uint32_t WARNING = 0xdd8237;
constexpr std::uint32_t DONE = 0x4d8a16;  ///< the green of a finished purchase
constexpr double TAB_WIDTH = 215;
constexpr double TAB_HEIGHT = 70;
constexpr double PAD = 15;  ///< inside a box's rim

}  // namespace

PowerUpsPopUpContent::PowerUpsPopUpContent() : PopUpContent("PowerUpsPopUpContent") {}

PowerUpsPopUpContent::~PowerUpsPopUpContent() = default;

std::string PowerUpsPopUpContent::title() const { return getString("popup.rewards.title"); }

// The base call ends the timed display event.
void PowerUpsPopUpContent::cleanUpOnClose() {
  PopUpContent::cleanUpOnClose();
  _bought = nullptr;  // a helper closes the screen: nothing to answer at the next showing
}

// Only the white fill; the rim is a separate overlay image added later, so that it lies over
// whatever is in the box.
void PowerUpsPopUpContent::addBox(double x, double y) {
  auto white = std::make_shared<platform::display::Quad>(BOX_WIDTH, BOX_HEIGHT, 0xffffff);
  white->setPosition(x, y);
  white->setTouchable(false);
  addChild(white);
}

void PowerUpsPopUpContent::createChildren() {
  PopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  // tabs
  auto tab = [&](const char* key, double x, bool features) {
    // Every tab starts with the unselected skin; showTab at the end of the build gives the open
    // one its selected look.
    auto button = std::make_shared<ExtendedButton>(p.popUpRewardsToggleButtonUnselected(), getString(key));
    button->setFontSize(36);
    button->setPosition(x, 0);
    button->setTextBounds({0, 0, TAB_WIDTH - 5, TAB_HEIGHT - 6});
    button->addEventListener(platform::display::Event::TRIGGERED,
                             [this, features](platform::display::Event& e) {
                               e.stopPropagation();
                               _bought = nullptr;  // the player moves on
                               if (features) {
                                 displayRewards();
                               } else {
                                 displayPowerUps();
                               }
                             });
    addChild(button);
    return button;
  };
  _helpersTab = tab("popup.rewards.button.helpers", 0, false);
  _featuresTab = tab("popup.rewards.button.features", TAB_WIDTH, true);

  // the list box
  addBox(0, LIST_Y);
  _list = platform::ui::List::make(ScreenJuggler::shared());
  _list->setItemRendererFactory([] { return PowerUpItemRenderer::make(); });
  // The layout is given one fixed height for all rows, so it can place a row from its index alone.
  _list->setLayout(std::make_shared<platform::ui::VerticalVirtualLayout>(PowerUpItemRenderer::HEIGHT));
  // Inset by 4 on each side, hence the size smaller by 8, so that the rows stay within the rim.
  _list->setPosition(4, LIST_Y + 4);
  _list->setSize(BOX_WIDTH - 8, BOX_HEIGHT - 8);
  _list->addEventListener(platform::display::Event::CHANGE, [this](platform::display::Event&) {
    // Set while the code itself fills the list or moves the selection, so that only a player's
    // choice goes on from here.
    if (_selecting) return;
    const auto index = _list->selectedIndex();
    const auto& items = shownList();
    // No selection, or an index beyond the current items, counts as no item.
    const PowerUpPtr chosen = index && *index < items.size() ? items[*index] : nullptr;
    if (chosen == _selected) return;  // the list repeating what select() set
    _bought = nullptr;
    select(chosen);
  });
  addChild(_list);
  auto listFrame = std::make_shared<platform::display::Scale9Image>(
      p.popUpRewardsBoxOverlay(), platform::display::Rectangle{20, 20, 20, 20});
  listFrame->setPosition(0, LIST_Y);
  listFrame->setWidth(BOX_WIDTH);
  listFrame->setHeight(BOX_HEIGHT);
  // The rim is drawn over the list, so it must let touches through to the rows.
  listFrame->setTouchable(false);
  addChild(listFrame);

  // the details box
  addBox(DETAILS_X, LIST_Y);
  auto detailsFrame = std::make_shared<platform::display::Scale9Image>(
      p.popUpRewardsBoxOverlay(), platform::display::Rectangle{20, 20, 20, 20});
  detailsFrame->setPosition(DETAILS_X, LIST_Y);
  detailsFrame->setWidth(BOX_WIDTH);
  detailsFrame->setHeight(BOX_HEIGHT);
  detailsFrame->setTouchable(false);
  addChild(detailsFrame);
  const double left = DETAILS_X + PAD;
  const double width = BOX_WIDTH - 2 * PAD;
  _title = makeText(left, LIST_Y + 14, width, 50, p.getGreenFont(48), 48, 0xffffff);
  _description = makeText(left, LIST_Y + 70, width, 140, p.getSizedFont(32), 32, GREY, {.wrap = true});
  // makeText centres vertically by default; a description of several lines has to start at the
  // top.
  _description->setVAlign(VAlign::Top);
  _costIcon = platform::display::Image::make(p.popUpRewardsDetailsCostsIcon());
  _costIcon->setPosition(left, LIST_Y + 232);
  _costIcon->setTouchable(false);
  // Begins 12 to the right of the icon and is narrower by the same amount, so its right edge lines
  // up with the other labels.
  _price = makeText(left + _costIcon->width() + 12, LIST_Y + 215, width - _costIcon->width() - 12, 70,
                    p.getGreenFont(64), 64, 0xffffff);
  _missing = makeText(left, LIST_Y + 290, width, 40, p.getSizedFont(26), 26, WARNING);
  for (const auto& field : {_title, _description, _price, _missing}) addChild(field);
  addChild(_costIcon);
  _activate = std::make_shared<ExtendedButton>(p.popUpRewardsActivateButton(),
                                               getString("popup.rewards.button.activate"));
  _activate->setFontName(p.getSizedFont(40));
  _activate->setFontSize(40);
  _activate->setFontColor(0xffffff);  // the green font would not read on the orange skin
  // centred at the foot of the details box
  _activate->setPosition(DETAILS_X + (BOX_WIDTH - _activate->width()) / 2,
                         LIST_Y + BOX_HEIGHT - _activate->height() - 20);
  _activate->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event& e) {
    e.stopPropagation();
    activate();
  });
  addChild(_activate);
  // over the details box's rim, so its balance is never hidden
  _powerBar = std::make_shared<PowerBar>();
  _powerBar->setPosition(620, 7);
  addChild(_powerBar);
  initialized = true;
  // A negative level means none is known yet, so the bar is left as built.
  if (_level >= 0) _powerBar->setLevel(_level);
  _powerBar->setPoints(_points);
  // Opens the tab asked for before the build, or the initial one, with whatever items have
  // arrived.
  showTab(_state, nullptr);
}

// The flag tells an empty list from one that never came: showTab treats the two differently. Only
// an open helpers tab is redrawn; otherwise the items wait for the next switch.
void PowerUpsPopUpContent::setHelpers(std::vector<PowerUpPtr> items) {
  _helpers = std::move(items);
  _hasHelpers = true;
  if (initialized) {
    _helpersTab->setEnabled(true);
    if (_state == HELPERS_STATE) showTab(HELPERS_STATE, nullptr);
  }
}

void PowerUpsPopUpContent::setFeatures(std::vector<PowerUpPtr> items) {
  _features = std::move(items);
  _hasFeatures = true;
  if (initialized) {
    // Unlike the helpers tab, this one cannot be opened while it has nothing to offer.
    _featuresTab->setEnabled(!_features.empty());
    if (_state == FEATURES_STATE) showTab(FEATURES_STATE, nullptr);
  }
}

void PowerUpsPopUpContent::setLevel(std::int32_t level) {
  _level = level;
  if (initialized) _powerBar->setLevel(level);
}

// After a purchase the new balance has to arrive before the refreshed list: showTab compares it
// with the balance before the purchase and then forgets the purchase.
void PowerUpsPopUpContent::setPoints(std::int32_t points) {
  _points = points;
  if (initialized) _powerBar->setPoints(points);
}

// The global centre of the power bar, or of the whole screen while the bar is not built.
IDisplayObject::Point PowerUpsPopUpContent::powerBarCenter() const {
  return _powerBar ? _powerBar->globalCenter() : globalCenter();
}

IDisplayObject::Point PowerUpsPopUpContent::costIconCenter() const {
  if (!_costIcon) return globalCenter();
  return _costIcon->localToGlobal({_costIcon->width() / 2, _costIcon->height() / 2});
}

// Before the build only the tab is remembered; createChildren opens it later.
void PowerUpsPopUpContent::displayPowerUps(const PowerUpPtr& preset) {
  _state = HELPERS_STATE;
  if (initialized) showTab(HELPERS_STATE, preset);
}

void PowerUpsPopUpContent::displayRewards(const PowerUpPtr& preset) {
  _state = FEATURES_STATE;
  if (initialized) showTab(FEATURES_STATE, preset);
}

// Redraws everything that depends on the open tab: the tab skins, the rows, the selection and the
// details. The preset item is chosen if it is in the list, next the item just bought, otherwise
// the first one.
void PowerUpsPopUpContent::showTab(int state, const PowerUpPtr& preset) {
  _state = state;
  const auto& p = *bitmapProvider;
  const bool features = state == FEATURES_STATE;
  for (const auto& [button, shown] : {std::pair{_helpersTab, !features}, std::pair{_featuresTab, features}}) {
    button->setUpState(shown ? p.popUpRewardsToggleButtonSelected() : p.popUpRewardsToggleButtonUnselected());
    button->setFontName(shown ? p.getSizedFont(36) : p.getGreenFont(36));
    button->setFontColor(0xffffff);
  }
  // The helpers tab always switches: without helpers (no running match, not the
  // player's turn) its details say when they can be used.
  _helpersTab->setEnabled(true);
  _featuresTab->setEnabled(!_features.empty());
  // The items of this tab have not been set yet, so the details show dashes and the list is
  // emptied. The selection is cleared first, so a CHANGE that finds no item has nothing left to
  // do.
  if (!(features ? _hasFeatures : _hasHelpers)) {
    select(nullptr);
    _list->setItems({});
    return;
  }
  const auto& items = shownList();
  std::vector<std::any> rows(items.begin(), items.end());
  // the list's own CHANGE while it takes new rows is not the player's choice
  _selecting = true;
  _list->setItems(std::move(rows));
  _list->setVerticalScrollPosition(0);
  _selecting = false;
  // A list rebuilt after a purchase keeps the bought item when it is still offered (as
  // the tutorial offers the easy computer again) and says that the purchase worked,
  // rather than greeting the player with what another item still costs.
  const PowerUpPtr& wish = preset ? preset : _bought;
  PowerUpPtr wanted;
  if (!items.empty()) {
    // The search compares pointers, so a wish counts only if the new list holds that very object.
    wanted = wish && std::find(items.begin(), items.end(), wish) != items.end() ? wish : items.front();
  }
  select(wanted);
  // Has to follow select, which has just filled the description with dashes for the missing item.
  if (!features && items.empty()) _description->setText(getString("popup.rewards.nohelpers"));
  // only once the price was taken: a purchase the mediator turned down says nothing
  if (_bought && _points < _pointsBeforePurchase) {
    _missing->setColor(DONE);
    _missing->setText(getString("popup.rewards.activated", {Body(_bought->title)}));
  }
  _bought = nullptr;
}

// Makes the item current, marks its row and fills the details. An item that is not in the list is
// still described, but no row is marked; null clears the details and turns the button off.
void PowerUpsPopUpContent::select(const PowerUpPtr& item) {
  _selected = item;
  const auto& items = shownList();
  const auto at = item ? std::find(items.begin(), items.end(), item) : items.end();
  // Moving the list's selection can raise CHANGE, which must not be taken for a choice by the
  // player.
  _selecting = true;
  if (at == items.end()) {
    _list->setSelectedIndex(std::nullopt);
  } else {
    const auto index = static_cast<std::size_t>(at - items.begin());
    _list->setSelectedIndex(index);
    _list->scrollToIndex(index);
  }
  _selecting = false;
  if (!item) {
    _title->setText("-------");
    _description->setText("-------");
    _price->setText("----");
    _missing->setText("");
    _activate->setEnabled(false);
    return;
  }
  _title->setText(item->title);
  _description->setText(item->description);
  _price->setText(formatNumber(item->costs));
  // showTab may have left the field green after a purchase.
  _missing->setColor(WARNING);
  // A price equal to the balance can be paid. With 120 points, an item for 150 keeps the button
  // off and reports 30 missing.
  const bool affordable = item->costs <= _points;
  _missing->setText(
      affordable ? "" : getString("popup.rewards.missing", {Body(formatNumber(item->costs - _points))}));
  _activate->setText(getString("popup.rewards.button.activate"));
  _activate->setEnabled(affordable);
}

// Sends the purchase request and changes no points itself. The button stays off until select runs
// again and checks the price against the balance.
void PowerUpsPopUpContent::activate() {
  if (!_selected || !_activate->enabled()) return;
  // one press buys once: a second click before the list is refreshed finds the button off
  _activate->setEnabled(false);
  // Item and balance are noted before the event goes out, because a listener may refresh the list
  // during the dispatch and showTab then reads both.
  _bought = _selected;
  _pointsBeforePurchase = _points;
  dispatchEventWith(TessilonEvent::POPUP_SELECT, true, Body(_selected));
}

// Title, description, price and the line for missing points, in that order; empty before the
// build, when the fields do not exist.
std::vector<std::string> PowerUpsPopUpContent::detailTexts() const {
  if (!initialized) return {};
  return {_title->text(), _description->text(), _price->text(), _missing->text()};
}

}  // namespace tessilon
