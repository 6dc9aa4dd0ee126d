/*
 * Builds three record rows beside the wheel and refills them when the selection, the provider or
 * the slot changes. A new selection or provider runs through showProviderSlot, which asks for the
 * matching slot, then setHighscore, which stores it, and applySlot, which writes the texts. Data
 * may arrive before the children exist: it is kept in fields, and createChildren replays it at its
 * end. Button presses leave as POPUP_SELECT events whose body tells the listener which button it
 * was.
 */
#include "tessilon/view/components/popup/HighscorePopUpContent.h"

#include <chrono>

#include "platform/display/Event.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getCalendarWeek.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"

namespace tessilon {

using platform::display::HAlign;
using platform::display::Image;
using platform::display::TextField;
using platform::display::TextFieldPtr;
using platform::display::VAlign;
using platform::mvc::Body;

namespace {
constexpr std::uint32_t GREY = 0x666666;

}  // namespace

HighscorePopUpContent::HighscorePopUpContent() : WheelPopUpContent("HighscorePopUpContent") {}

HighscorePopUpContent::~HighscorePopUpContent() = default;

std::string HighscorePopUpContent::title() const { return getString("popup.highscore.title"); }
std::string HighscorePopUpContent::startButtonText() const { return getString("popup.highscore.beatscore"); }
platform::display::TexturePtr HighscorePopUpContent::startButtonIcon() const {
  return bitmapProvider->buttonIconWhiteNewGame();
}
platform::display::TexturePtr HighscorePopUpContent::activateButtonIcon() const {
  return bitmapProvider->buttonIconWhiteActivateReward();
}

void HighscorePopUpContent::createChildren() {
  WheelPopUpContent::createChildren();
  const auto& p = *bitmapProvider;
  _box = std::make_shared<platform::display::Sprite>();
  _box->setPosition(BOX_X, BOX_Y);
  // The whole box ignores touches, which is why the leaderboard button further down is added to
  // the screen itself and not to this box.
  _box->setTouchable(false);
  addChild(_box);
  const char* titles[3] = {"popup.highscore.world.title", "popup.highscore.weekly.title",
                           "popup.highscore.local.title"};
  for (std::size_t i = 0; i < 3; ++i) {
    auto& row = _rows[i];
    // Row tops inside the box are 0, 114 and 228, from a height of 108 plus a gap of 6.
    const double top = static_cast<double>(i) * (ROW_HEIGHT + ROW_GAP);
    auto background = Image::make(p.popUpHighscoreBackground());
    background->setPosition(0, top);
    background->setWidth(ROW_WIDTH);
    background->setHeight(ROW_HEIGHT);
    _box->addChild(background);
    // the weekly row's points sit right of the week leaf
    const double pointsX = i == 1 ? 78 : 16;
    row.title =
        makeText(16, top + 6, ROW_WIDTH - 32, 22, p.getGreenFont(18), 18, 0xffffff, {.align = HAlign::Left});
    row.title->setText(getString(titles[i]));
    row.points = makeText(pointsX, top + 26, 250 - pointsX, 44, p.getGreenFont(40), 40, 0xffffff,
                          {.align = HAlign::Left});
    row.name = makeText(16, top + 72, 234, 28, p.getSizedFont(26), 26, GREY, {.align = HAlign::Left});
    row.star = Image::make(p.popUpHighscoreStar());
    row.star->setWidth(60);
    row.star->setHeight(60);
    row.star->setPosition(262, top + 26);
    // Same 60 x 60 area as the star. The field is added after the star, so the number is drawn on
    // top of it.
    row.level = makeText(262, top + 26, 60, 60, p.getSizedFont(30), 30, 0xffffff, {.align = HAlign::Center});
    for (const auto& field : {row.title, row.points, row.name}) _box->addChild(field);
    _box->addChild(row.star);
    _box->addChild(row.level);
    // The own record has no medal: its pointer stays null, and code that touches medals has to
    // allow for that.
    if (i < 2) {
      row.medal = Image::make(p.popUpHighscoreMedal());
      row.medal->setPosition(ROW_WIDTH - 52, top + 4);
      _box->addChild(row.medal);
    }
  }
  _week = std::make_shared<CalendarWeekIcon>();
  // The week comes from the system clock, as milliseconds since the epoch, at the moment the
  // children are built.
  _week->setWeek(getCalendarWeek(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count()));
  // y is 108 + 6 + 26 = 140, level with the weekly points, which start at x 78 to leave room for
  // the icon at 16.
  _week->setPosition(16, ROW_HEIGHT + ROW_GAP + 26);
  _box->addChild(_week->displayObject());

  _gameCenter = std::make_shared<ExtendedButton>(p.popUpHighscoreGameCenterButton(),
                                                 getString("popup.highscore.gamecenter"));
  _gameCenter->setFontName(p.getGreenFont(32));
  _gameCenter->setFontSize(32);
  _gameCenter->setPosition(BOX_X, BOX_Y + 3 * (ROW_HEIGHT + ROW_GAP));
  _gameCenter->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event& e) {
    e.stopPropagation();
    dispatchEventWith(TessilonEvent::POPUP_SELECT, false, Body(false));
  });
  // Applies an availability that was set before the button existed.
  _gameCenter->setVisible(_gameCenterAvailable);
  addChild(_gameCenter);
  // Must be set before the calls below, because applySlot returns at once without it. Setting the
  // current type again fetches the provider's slot. The last call is still needed without a
  // provider: a slot handed over earlier through setHighscore would otherwise not reach the rows.
  initialized = true;
  setSelectedGameType(selectedGameType());
  applySlot();
}

void HighscorePopUpContent::setSelectedGameType(std::int32_t type) {
  WheelPopUpContent::setSelectedGameType(type);
  showProviderSlot();
}

void HighscorePopUpContent::setSelectedGameMode(std::int32_t mode) {
  WheelPopUpContent::setSelectedGameMode(mode);
  showProviderSlot();
}

void HighscorePopUpContent::setHighscoreProvider(IHighscoreProvider* provider) {
  _provider = provider;
  showProviderSlot();
}

// Without a provider the current slot stays as it is, even when the selection has changed.
void HighscorePopUpContent::showProviderSlot() {
  if (_provider)
    setHighscore(_provider->getHighscore(selectedGameType(), selectedGameMode(), selectedCoinDeck()));
}

void HighscorePopUpContent::setHighscore(const HighscorePtr& slot) {
  _slot = slot;
  applySlot();
}

void HighscorePopUpContent::setGameCenterAvailable(bool available) {
  _gameCenterAvailable = available;
  if (_gameCenter) _gameCenter->setVisible(available);
}

// Writes the stored slot into the rows. A null slot counts as three missing records, and a missing
// record shows zero points, the placeholder name and "?" as its level.
void HighscorePopUpContent::applySlot() {
  if (!initialized) return;
  const std::array<HighscoreEntryPtr, 3> entries{_slot ? _slot->worldRecord : nullptr,
                                                 _slot ? _slot->weeklyRecord : nullptr,
                                                 _slot ? _slot->localRecord : nullptr};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& entry = entries[i];
    auto& row = _rows[i];
    row.points->setText(formatNumber(entry ? entry->points : 0));
    row.name->setText(entry && !entry->name.empty() ? entry->name : EMPTY_NAME);
    // Level 0 is treated as unknown and shows "?" too.
    row.level->setText(entry && entry->level != 0 ? std::to_string(entry->level) : "?");
    // Dereferencing the slot is fine here, since an entry can only be non-null when the slot is.
    // With no provider to ask, the medals stay hidden.
    if (row.medal) row.medal->setVisible(entry && _provider && _provider->isMyHighscore(*_slot, *entry));
  }
}

// Gives three empty strings before the children are built or for a row past the last.
std::array<std::string, 3> HighscorePopUpContent::rowTexts(std::size_t row) const {
  if (!initialized || row >= 3) return {};
  return {_rows[row].points->text(), _rows[row].name->text(), _rows[row].level->text()};
}

// The row limit comes before the medal is read, because row 2 has none.
bool HighscorePopUpContent::medalShown(std::size_t row) const {
  return initialized && row < 2 && _rows[row].medal->visible();
}

// Packs the selection as it stands at the moment of the press.
void HighscorePopUpContent::startButtonTriggered() {
  auto meta = std::make_shared<GameMetaVO>(selectedGameType(), selectedGameMode(), selectedCoinDeck());
  meta->setGameType(selectedGameType());
  dispatchEventWith(TessilonEvent::POPUP_SELECT, false, Body(meta));
}

}  // namespace tessilon
