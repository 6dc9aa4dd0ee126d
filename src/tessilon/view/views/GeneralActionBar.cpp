/*
 * Fills one scrolling column with menu entries and tiles of figures, and reports a chosen entry
 * through events of the bar. createChildren makes the scroller first and then appends entries and
 * tiles in the order in which they appear, since makeEntry and makeTile add to it straight away.
 * The setters store their value and refresh the matching part if it has been built, so figures may
 * arrive before the menu is created; createChildren reads the stored values. Changing one
 * therefore means keeping the member, the setter and the line in createChildren in step.
 */
#include "tessilon/view/views/GeneralActionBar.h"

#include "platform/ui/LayoutGroup.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getCalendarWeek.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::Event;
using platform::display::TextField;

GeneralActionBar::GeneralActionBar() : TessilonSprite("GeneralActionBar") {
  // made now, so the figures set before the menu first shows are kept
  _powerBar = std::make_shared<PowerBar>();
}

// Needs _buttonContainer, to which the new button is appended, so the order of the calls is the
// order on screen. The event pointer is captured as it is and must stay valid as long as the
// button; the callers pass TessilonEvent constants.
std::shared_ptr<MenuButton> GeneralActionBar::makeEntry(const std::string& label,
                                                        const platform::display::TexturePtr& icon,
                                                        const char* event,
                                                        platform::display::TexturePtr shadow) {
  // The white font: the green one is the entry picture's own colour and cannot be read on it.
  auto button = std::make_shared<MenuButton>(
      bitmapProvider->menuButtonSkin(), bitmapProvider->getSizedFont(40), icon, label, std::move(shadow));
  button->addEventListener(Event::TRIGGERED, [this, event](Event& e) {
    // Comes before the scroll test, so a release that chooses nothing does not bubble on as
    // TRIGGERED either.
    e.stopPropagation();
    // a release that ends a scroll chooses nothing
    if (_buttonContainer && _buttonContainer->isScrolling()) return;
    // The menu is told to hide first, so a listener of the entry's own event runs after the hide
    // listeners.
    dispatchEventWith(TessilonEvent::GENERAL_MENU_HIDE);
    dispatchEventWith(event);
  });
  _buttonContainer->addItem(button);
  return button;
}

// Appends the tile at the current end of the column, so it has to be called right after the entry
// it belongs to. The caller adds the figures.
platform::display::SpritePtr GeneralActionBar::makeTile() {
  auto tile = std::make_shared<platform::display::Sprite>();
  // The tile only informs; it is not a target for touches.
  tile->setTouchable(false);
  auto background = platform::display::Image::make(bitmapProvider->menuButtonDetailsBackground());
  // Added first, so that whatever the caller adds is drawn over it.
  tile->addChild(background);
  _buttonContainer->addItem(tile);
  return tile;
}

// Returns a field without a parent, and the caller adds it to a tile; x and y are measured in that
// tile. The text starts empty and aligned to the top.
platform::display::TextFieldPtr GeneralActionBar::makeText(double w, double h, double x, double y, int size,
                                                           bool bold) {
  auto text = std::make_shared<TextField>(w, h, "", bitmapProvider->getGreenFont(size), size, 0xFFFFFF, bold);
  text->setPosition(x, y);
  text->setVAlign(platform::display::VAlign::Top);
  text->setTouchable(false);
  return text;
}

void GeneralActionBar::createChildren() {
  TessilonSprite::createChildren();
  const auto& p = *bitmapProvider;
  _buttonContainer = platform::ui::ScrollContainer::make(ScreenJuggler::shared());
  _buttonContainer->viewPort()->setLayout(platform::ui::LayoutGroup::Layout::Vertical);
  _buttonContainer->viewPort()->setGap(0);
  // Uses the height stored by setScrollerHeight, which may have been called before the scroller
  // existed.
  _buttonContainer->setSize(WIDTH, _scrollerHeight);
  addChild(_buttonContainer);

  _messagesButton = makeEntry(getString("button.action.messages", {_numberOfMessages}),
                              p.buttonIconWhiteChat(), TessilonEvent::MESSAGES_CLICKED);
  _newGameButton =
      makeEntry(getString("button.action.new"), p.buttonIconWhiteNewGame(), TessilonEvent::NEW_GAME_CLICKED);
  _newGameDetails = makeTile();
  _gameModeIcon = platform::display::Image::make(p.getGameModeIcon(_gameMode));
  _gameModeIcon->setPosition(56, 12);
  _gameTypeIcon = platform::display::Image::make(p.getGameTypeIcon(_gameType));
  _gameTypeIcon->setPosition(115, 12);
  auto worldIcon = platform::display::Image::make(p.newRecordEffectIconWorld());
  worldIcon->setPosition(213, 15);
  _worldRecordField = makeText(121, 34, 197, 64, 32, true);
  // Only a negative value means unknown, so a record of 0 is shown as a number.
  _worldRecordField->setText(_worldRecord < 0 ? "????" : formatNumber(_worldRecord));
  // A braced list needs one element type, so the image and text pointers are converted to the
  // common base pointer first.
  for (const platform::display::DisplayObjectPtr& part :
       {platform::display::DisplayObjectPtr(_gameModeIcon),
        platform::display::DisplayObjectPtr(_gameTypeIcon), platform::display::DisplayObjectPtr(worldIcon),
        platform::display::DisplayObjectPtr(_worldRecordField)}) {
    _newGameDetails->addChild(part);
  }

  _highscoreButton = makeEntry(getString("button.action.score"), p.buttonIconWhiteScores(),
                               TessilonEvent::HIGHSCORE_CLICKED);
  _highscoreDetails = makeTile();
  auto week = std::make_shared<CalendarWeekIcon>();
  // The week is taken from the wall clock once, while the tile is built.
  week->setWeek(getCalendarWeek(Clocks::wall().epochMs()));
  week->setPosition(86, 7);
  auto scoresWorldIcon = platform::display::Image::make(p.newRecordEffectIconWorld());
  scoresWorldIcon->setPosition(197, 14);
  _ownedWeeklyRecordField = makeText(121, 30, 51, 66, 28);
  _ownedWorldRecordField = makeText(121, 30, 176, 66, 28);
  _ownedWeeklyRecordField->setText(getString("menu.details.owned", {_weeklyOwned, _recordSlots}));
  _ownedWorldRecordField->setText(getString("menu.details.owned", {_worldOwned, _recordSlots}));
  _highscoreDetails->addChild(week);
  _highscoreDetails->addChild(scoresWorldIcon);
  _highscoreDetails->addChild(_ownedWeeklyRecordField);
  _highscoreDetails->addChild(_ownedWorldRecordField);

  _achievementsButton = makeEntry(getString("button.action.achievements"), p.buttonIconWhiteAwards(),
                                  TessilonEvent::ACHIEVEMENTS_CLICKED);
  _missionDetails = makeTile();
  auto caption = makeText(248, 29, 46, 16, 28);
  // Overrides the top alignment that makeText sets, because the caption is centred in its 29 high
  // box.
  caption->setVAlign(platform::display::VAlign::Center);
  caption->setText(getString("menu.details.activemissions"));
  _missionDetailsProgress = std::make_shared<LabeledProgressBar>(p);
  _missionDetailsProgress->setWidth(248);
  _missionDetailsProgress->setPosition(46, 45);
  // The maximum goes in before the value, here and in setActiveMissions, so that the value meets
  // the range it belongs to: for 2 of 3 missions the bar learns of the 3 first.
  _missionDetailsProgress->setMaximum(_missionSlots);
  _missionDetailsProgress->setValue(_activeMissions);
  _missionDetails->addChild(caption);
  _missionDetails->addChild(_missionDetailsProgress);

  _rewardsButton = makeEntry(getString("button.action.rewards"), p.buttonIconWhiteRewards(),
                             TessilonEvent::REWARDS_CLICKED);
  _rewardDetails = makeTile();
  // The bar exists since the constructor and already carries its figures; here it only gets its
  // place and parent.
  _powerBar->setPosition(95, 9);
  _rewardDetails->addChild(_powerBar);

  _infoButton =
      makeEntry(getString("button.action.info"), p.buttonIconWhiteInfo(), TessilonEvent::INFO_CLICKED);
  // Built even when the game is not offered, so that setSiblingGameOffered can show it later in
  // its place at the end of the column.
  _downloadZephrandButton =
      makeEntry(getString("button.action.zephrand"), p.buttonIconWhiteDownloadZephrand(),
                TessilonEvent::ZEPHRAND_CLICKED, p.menuButtonShadow());

  _downloadZephrandButton->setVisible(_siblingGameOffered);
  // These four entries have a stored enabled flag; messages, rewards and the sibling game have
  // none and keep the button's own default.
  _newGameButton->setEnabled(_newGameEnabled);
  _highscoreButton->setEnabled(_highscoreEnabled);
  _achievementsButton->setEnabled(_achievementsEnabled);
  _infoButton->setEnabled(_infoEnabled);
  initialized = true;
}

void GeneralActionBar::setNewGameEnabled(bool value) {
  _newGameEnabled = value;
  if (_newGameButton) _newGameButton->setEnabled(value);
}
void GeneralActionBar::setInfoEnabled(bool value) {
  _infoEnabled = value;
  if (_infoButton) _infoButton->setEnabled(value);
}
void GeneralActionBar::setHighscoreEnabled(bool value) {
  _highscoreEnabled = value;
  if (_highscoreButton) _highscoreButton->setEnabled(value);
}
void GeneralActionBar::setAchievementsEnabled(bool value) {
  _achievementsEnabled = value;
  if (_achievementsButton) _achievementsButton->setEnabled(value);
}

// The icon's size is readjusted after the texture is set, so that it follows the new picture and
// not the old one.
void GeneralActionBar::setGameMode(std::int32_t mode) {
  _gameMode = mode;
  if (_gameModeIcon) {
    _gameModeIcon->setTexture(bitmapProvider->getGameModeIcon(mode));
    _gameModeIcon->readjustSize();
  }
}

void GeneralActionBar::setGameType(std::int32_t type) {
  _gameType = type;
  if (_gameTypeIcon) {
    _gameTypeIcon->setTexture(bitmapProvider->getGameTypeIcon(type));
    _gameTypeIcon->readjustSize();
  }
}

void GeneralActionBar::setWorldRecord(std::int32_t points) {
  _worldRecord = points;
  if (_worldRecordField) _worldRecordField->setText(formatNumber(points));
}

// The count is part of the label, so the whole text is looked up again with the new number.
void GeneralActionBar::setNumberOfMessages(std::int32_t count) {
  _numberOfMessages = count;
  if (_messagesButton) _messagesButton->setText(getString("button.action.messages", {count}));
}

// The maximum is stored in the member that setWeeklyRecordsOwned also writes, but only the world
// field is redrawn here.
void GeneralActionBar::setWorldRecordsOwned(std::int32_t value, std::int32_t max) {
  _worldOwned = value;
  _recordSlots = max;
  if (_ownedWorldRecordField) _ownedWorldRecordField->setText(getString("menu.details.owned", {value, max}));
}

void GeneralActionBar::setWeeklyRecordsOwned(std::int32_t value, std::int32_t max) {
  _weeklyOwned = value;
  _recordSlots = max;
  if (_ownedWeeklyRecordField)
    _ownedWeeklyRecordField->setText(getString("menu.details.owned", {value, max}));
}

void GeneralActionBar::setActiveMissions(std::int32_t value, std::int32_t max) {
  _activeMissions = value;
  _missionSlots = max;
  if (_missionDetailsProgress) {
    _missionDetailsProgress->setMaximum(max);
    _missionDetailsProgress->setValue(value);
  }
}

// The entry is hidden, not removed from the column, so the layout has to be told that the space it
// needs has changed.
void GeneralActionBar::setSiblingGameOffered(bool value) {
  _siblingGameOffered = value;
  if (!_downloadZephrandButton) return;
  _downloadZephrandButton->setVisible(value);
  // the column closes up (or makes room) at once
  if (_buttonContainer) {
    _buttonContainer->viewPort()->invalidate();
    _buttonContainer->invalidate();
  }
}

// Only the height varies; the width stays at WIDTH. The call works before and after the scroller
// is built.
void GeneralActionBar::setScrollerHeight(double height) {
  _scrollerHeight = height;
  if (_buttonContainer) _buttonContainer->setSize(WIDTH, height);
}

}  // namespace tessilon
