/*
 * Shows the missions as a sorted list, or one of them in detail, and reports the player's choices
 * as POPUP_SELECT events. setMissions sorts and stores; createChildren builds the parts once and
 * then feeds the stored missions and counts through setMissions and showList. A touch on a row
 * first records where it landed, then the list's change event leads listChanged either to send the
 * mission or to open showDetails. The list index, _listItems and _missions share one order, which
 * every lookup by row relies on. Setters called before the parts exist just store their values.
 */
#include "tessilon/view/components/popup/AchievementsPopUpContent.h"

#include <algorithm>
#include <any>

#include "platform/display/TouchEvent.h"
#include "tessilon/util/formatNumber.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/components/renderers/MissionItemRenderer.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/views/ScreenJuggler.h"

namespace tessilon {

using platform::display::Event;
using platform::display::HAlign;
using platform::display::Image;
using platform::display::Rectangle;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::mvc::Body;

namespace {

constexpr double HEADER_WIDTH = 430;
constexpr double MORE_SLOTS_X = 466;
constexpr double MORE_SLOTS_Y = 9;
constexpr double MORE_SLOTS_WIDTH = 420;
constexpr double CHECK_X = 180;
// Below the list body, which ends at 70 + 360 = 430. The taller details body ends at 70 + 436 =
// 506 and would cover the switch, so showDetails hides it.
constexpr double CHECK_Y = 455;
constexpr double TOGGLE_WIDTH = 420;
constexpr double STAR_ROW_Y = 62;
// Alpha of stars not reached yet, and the floor for the star in progress, so a mission at 0 still
// shows its whole row.
constexpr double LOW_STAR_ALPHA = 0.1;

// list order groups
int group(const IMission& m) {
  // Tested first: a completed mission goes to the end even if it cannot be paused.
  if (m.isCompleted()) return 3;
  if (!m.canBePaused()) return 0;
  return m.active() ? 1 : 2;
}

}  // namespace

AchievementsPopUpContent::AchievementsPopUpContent() : PopUpContent("AchievementsPopUpContent") {}

AchievementsPopUpContent::~AchievementsPopUpContent() = default;

double AchievementsPopUpContent::share(const IMission& mission) {
  const double required = mission.requiredValue();
  // Written as a negated comparison so that a negative or NaN requirement is caught along with 0.
  if (!(required > 0)) return 1;  // nothing to reach: reached (and never 0 / 0)
  // Not limited to 1: 15 of 10 gives 1.5. Callers that need a ratio up to 1, such as the star
  // alpha, clamp it.
  return mission.currentValue() / required;
}

std::vector<MissionPtr> AchievementsPopUpContent::sorted(const std::vector<MissionPtr>& missions) {
  std::vector<MissionPtr> copy;
  for (const auto& m : missions) {
    // Null entries are dropped here, so group and the later users of _missions can dereference
    // without a check.
    if (m) copy.push_back(m);
  }
  // Must be the stable sort: outside the inactive group the comparison calls members of a group
  // equal, and their given order has to survive.
  std::stable_sort(copy.begin(), copy.end(), [](const MissionPtr& a, const MissionPtr& b) {
    const int ga = group(*a), gb = group(*b);
    if (ga != gb) return ga < gb;
    // Level, share and requirement matter for inactive missions alone. At equal level, 5 of 10
    // (0.5) comes before 8 of 20 (0.4), while 10 of 20 comes before 5 of 10 because the shares tie
    // and the larger requirement wins.
    if (ga != 2) return false;
    if (a->level() != b->level()) return a->level() > b->level();
    const double sa = share(*a), sb = share(*b);
    if (sa != sb) return sa > sb;
    return a->requiredValue() > b->requiredValue();
  });
  return copy;
}

std::string AchievementsPopUpContent::title() const { return getString("popup.achievements.title"); }

// ---------------------------------------------------------------- build

void AchievementsPopUpContent::createChildren() {
  PopUpContent::createChildren();
  // Without a provider nothing is built; _list and _navigator stay null, which is what the other
  // methods test before touching any part.
  if (!bitmapProvider) return;
  const auto& p = *bitmapProvider;

  _headerButton = std::make_shared<ExtendedButton>(p.headerMenuSelectedButton(), " ");
  _headerButton->background()->setWidth(HEADER_WIDTH);
  _headerButton->setFontName(p.getSizedFont(32));
  _headerButton->setFontSize(32);
  _headerButton->setFontColor(0xFFFFFF);
  _headerButton->setTextBounds({12, 0, HEADER_WIDTH - 24, _headerButton->background()->height()});
  _headerButton->setScaleWhenDown(1);
  auto back = Image::make(p.backButtonIcon());
  back->setTouchable(false);
  back->setName("backIcon");
  back->setPosition(14, (_headerButton->background()->height() - back->height()) / 2);
  back->setVisible(false);
  _headerButton->contents()->addChild(back);
  // The same button is a plain caption over the list and the way back over the details, so the
  // press acts in the details state alone.
  _headerButton->addEventListener(Event::TRIGGERED, [this](Event& event) {
    event.stopPropagation();
    if (_displayState == STATE_DETAILS) showList();
  });
  addChild(_headerButton);

  // the skin's ends stay as drawn while its middle takes the width
  _moreSlotsButton = std::make_shared<ExtendedButton>(p.moreMissionsButtonRounded(),
                                                      getString("popup.missions.button.activate"));
  const double skinHeight = _moreSlotsButton->background()->height();
  // The middle 130 of the skin, from x 70, stretches to the button's width.
  auto skin = std::make_shared<platform::display::Scale9Image>(p.moreMissionsButtonRounded(),
                                                               Rectangle{70, 0, 130, skinHeight});
  skin->setWidth(MORE_SLOTS_WIDTH);
  skin->setHeight(skinHeight);
  skin->setTouchable(false);
  _moreSlotsButton->background()->setWidth(MORE_SLOTS_WIDTH);
  // The button's own background would be distorted by the stretch, so it is made invisible but
  // keeps the full width; the scale-9 skin goes in at index 0, behind the label.
  _moreSlotsButton->background()->setAlpha(0);
  _moreSlotsButton->contents()->addChildAt(skin, 0);
  _moreSlotsButton->setFontName(p.getSizedFont(28));
  _moreSlotsButton->setFontSize(28);
  _moreSlotsButton->setFontColor(0xFFFFFF);
  _moreSlotsButton->setTextBounds({64, 0, MORE_SLOTS_WIDTH - 80, skinHeight - 4});
  // Centres the skin on a band 52 high starting at MORE_SLOTS_Y: a skin 60 high is placed at 9 - 4
  // = 5, and both centres lie at 35.
  _moreSlotsButton->setPosition(MORE_SLOTS_X, MORE_SLOTS_Y - (skinHeight - 52) / 2);
  _moreSlotsButton->addEventListener(Event::TRIGGERED, [this](Event& event) {
    event.stopPropagation();
    select(Body());
  });
  addChild(_moreSlotsButton);

  _bodyBackground = Image::make(p.getColoredPixel("ffffff"));
  _bodyBackground->setPosition(0, BODY_Y);
  _bodyBackground->setWidth(WIDTH);
  addChild(_bodyBackground);

  _list = platform::ui::List::make(ScreenJuggler::shared());
  _list->setSelectable(true);
  // The factory captures its own copy of the provider pointer instead of this object.
  auto provider = bitmapProvider;
  _list->setItemRendererFactory([provider] { return std::make_shared<MissionItemRenderer>(provider); });
  _list->setLayout(std::make_shared<platform::ui::VerticalVirtualLayout>(MissionItemRenderer::HEIGHT));
  _list->setSize(WIDTH, LIST_HEIGHT);
  // Notes at the start of a touch whether it lies in the row's play/pause band: x 850 does, x 820
  // and x 400 do not. listChanged reads the flag, so it has to be set before the selection
  // changes.
  _list->addListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& event) {
    const auto* touch = event.getTouch(*_list, TouchPhase::Began);
    if (!touch) return;
    const double x = touch->getLocation(*_list).x;
    _overToggleButton = x > ROW_BAND_START && x < WIDTH;
  });
  _list->addEventListener(Event::CHANGE, [this](Event&) { listChanged(); });
  buildDetails();

  _navigator = platform::ui::ScreenNavigator::make(ScreenJuggler::shared());
  _navigator->setPosition(0, BODY_Y);
  _navigator->setSize(WIDTH, LIST_HEIGHT);
  // Both screens are built once and handed out again on each visit, so showDetails can fill the
  // details before they slide in.
  _navigator->addScreen("missions", [this] { return _list; });
  _navigator->addScreen("details", [this] { return _details; });
  addChild(_navigator);

  _bodyOverlay =
      std::make_shared<platform::display::Scale9Image>(p.popUpRewardsBoxOverlay(), Rectangle{20, 20, 20, 20});
  // The overlay lies above the navigator; if it took touches, the list and the details button
  // beneath would get none.
  _bodyOverlay->setTouchable(false);
  _bodyOverlay->setPosition(0, BODY_Y);
  _bodyOverlay->setWidth(WIDTH);
  addChild(_bodyOverlay);

  auto unchecked = Image::make(p.checkBoxDefaultSkin());
  auto checked = Image::make(p.checkBoxSelectedSkin());
  _checkBox = platform::ui::Check::make(unchecked, checked);
  _checkBox->setText(getString("popup.missions.checkbox.warn"));
  _checkBox->label()->setFontName(p.getGreenFont(36));
  _checkBox->label()->setFontSize(36);
  _checkBox->label()->setColor(0xFFFFFF);
  _checkBox->setPosition(CHECK_X, CHECK_Y);
  // The stored value goes in before the listener is attached, so building the switch does not
  // report a choice.
  _checkBox->setSelected(_warnInactiveMissions);
  _checkBox->addEventListener(Event::CHANGE, [this](Event& event) {
    event.stopPropagation();
    _warnInactiveMissions = _checkBox->isSelected();
    select(Body(_warnInactiveMissions));
  });
  addChild(_checkBox);

  setBodyHeight(LIST_HEIGHT);
  // Shown without a transition, so that the showList call below finds the list already active and
  // starts no slide.
  _navigator->showScreen("missions", platform::ui::ScreenNavigator::Direction::None);
  initialized = true;
  // Missions set before the list existed were merely stored; this passes them through again to
  // fill the rows.
  setMissions(std::vector<MissionPtr>(_missions));
  showList();
}

// Builds the details screen once, with empty texts that showDetails fills. Needs bitmapProvider,
// which createChildren has checked before calling.
void AchievementsPopUpContent::buildDetails() {
  const auto& p = *bitmapProvider;
  _details = std::make_shared<platform::display::Sprite>();
  _detailsTitle = platform::ui::Label::make("", p.getGreenFont(48), 48, 0xFFFFFF);
  _detailsTitle->setHAlign(HAlign::Center);
  _detailsTitle->setSize(WIDTH, 60);
  _detailsTitle->setPosition(0, 4);
  _details->addChild(_detailsTitle);
  // All MAX_STARS stars are made up front; showDetails hides those above a mission's highest level
  // and moves the rest.
  for (int i = 0; i < MAX_STARS; ++i) {
    _stars[i] = Image::make(p.getLevelStar(i + 1));
    _stars[i]->setTouchable(false);
    _stars[i]->setY(STAR_ROW_Y);
    _details->addChild(_stars[i]);
  }
  _detailsProgress = std::make_shared<LabeledProgressBar>(p);
  _detailsProgress->setPosition((WIDTH - LabeledProgressBar::WIDTH) / 2, 146);
  _details->addChild(_detailsProgress);
  _description = platform::ui::Label::make("", p.getSizedFont(32), 32, 0x666666);
  _description->setWordWrap(true);
  _description->setHAlign(HAlign::Center);
  _description->setSize(WIDTH - 80, 130);
  _description->setPosition(40, 196);
  _details->addChild(_description);
  _reward = platform::ui::Label::make("", p.getGreenFont(32), 32, 0xFFFFFF);
  _reward->setHAlign(HAlign::Center);
  _reward->setSize(WIDTH, 40);
  _reward->setPosition(0, 322);
  _details->addChild(_reward);
  _toggleButton = std::make_shared<ExtendedButton>(p.playMissionButton(), " ");
  _toggleButton->setFontName(p.getGreenFont(32));
  _toggleButton->setFontSize(32);
  _toggleButton->setFontColor(0xFFFFFF);
  const double disc = _toggleButton->background()->height();
  // the disc is the button's face; the label runs beside it over the rest of its width
  _toggleButton->setTextBounds({disc + 10, 0, TOGGLE_WIDTH - disc - 10, disc});
  // Makes the label press like the disc. With a disc 60 high the label runs from x 70 to 420, and
  // the area accepts x from 0 up to 420 and y from 0 up to 60, both ends exclusive.
  _toggleButton->setHitArea([disc](platform::display::Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < TOGGLE_WIDTH && p.y < disc;
  });
  _toggleButton->setPosition((WIDTH - TOGGLE_WIDTH) / 2, 366);
  _toggleButton->addEventListener(Event::TRIGGERED, [this](Event& event) {
    event.stopPropagation();
    if (_selectedMission) select(Body(_selectedMission));
  });
  _details->addChild(_toggleButton);
}

// ---------------------------------------------------------------- data

void AchievementsPopUpContent::setMissions(const std::vector<MissionPtr>& missions) {
  _missions = sorted(missions);
  if (!_list) return;
  // Cleared before the rows are replaced, since an old index would point at another mission in the
  // new order.
  _list->setSelectedIndex(std::nullopt);
  _listItems.clear();
  for (const auto& m : _missions) _listItems.emplace_back(m);
  _list->setItems(_listItems);
}

void AchievementsPopUpContent::setWarnInactiveMissions(bool value) {
  _warnInactiveMissions = value;
  if (_checkBox) _checkBox->setSelected(value);
}

// Also needed after setNumActiveMissions and setNumMissionSlots: they just store their values, and
// showList is what writes them into the header. It returns from the details to the list as well.
void AchievementsPopUpContent::update() {
  if (_list && _list->selectedIndex()) {
    // the row's record is the same mission; giving the items again redraws its state
    _list->setItems(_listItems);
  }
  showList();
}

// One event type carries all choices, and the body tells them apart: empty for more slots, a bool
// for the reminder switch, a mission for play or pause.
void AchievementsPopUpContent::select(const Body& data) {
  dispatchEventWith(TessilonEvent::POPUP_SELECT, true, data);
}

// ---------------------------------------------------------------- states

void AchievementsPopUpContent::setBodyHeight(double height) {
  _bodyHeight = height;
  if (!_navigator) return;
  _bodyBackground->setHeight(height);
  _navigator->setSize(WIDTH, height);
  _bodyOverlay->setHeight(height);
}

void AchievementsPopUpContent::showList() {
  _displayState = STATE_LIST;
  if (!_navigator) return;
  setBodyHeight(LIST_HEIGHT);
  _checkBox->setVisible(true);
  // With the selection cleared, pressing the same row again is a change once more and reaches
  // listChanged.
  _list->setSelectedIndex(std::nullopt);
  if (_navigator->activeScreenId() != "missions") {
    _navigator->showScreen("missions", platform::ui::ScreenNavigator::Direction::Back);
  }
  _headerButton->setText(
      getString("popup.missions.button.list", {Body(_numActiveMissions), Body(_numMissionSlots)}));
  _headerButton->setTextBounds({12, 0, HEADER_WIDTH - 24, _headerButton->background()->height()});
  if (auto back = _headerButton->contents()->getChildByName("backIcon")) back->setVisible(false);
}

void AchievementsPopUpContent::showDetails(const MissionPtr& mission) {
  if (!mission || !_navigator) return;
  _selectedMission = mission;
  setBodyHeight(DETAILS_HEIGHT);
  _checkBox->setVisible(false);
  _detailsTitle->setText(mission->title());
  _description->setText(mission->description());
  _reward->setText(getString("popup.missions.label.reward", {Body(formatNumber(mission->reward()))}));
  _detailsProgress->setMaximum(mission->requiredValue());
  _detailsProgress->setValue(mission->currentValue());

  const int maxLevel = std::clamp(mission->maxLevel(), 0, MAX_STARS);
  // The last star adds its own width instead of a spacing. With 5 levels and stars 60 wide the row
  // is 62 * 4 + 60 = 308, so it starts at 296; the cast keeps the start on a whole pixel.
  const double rowWidth = STAR_SPACING * (maxLevel - 1) + _stars[0]->width();
  const double x0 = static_cast<int>((WIDTH - rowWidth) / 2);
  for (int i = 0; i < MAX_STARS; ++i) {
    const int level = i + 1;
    _stars[i]->setVisible(level <= maxLevel);
    _stars[i]->setX(x0 + STAR_SPACING * i);
    // Stars below the current level are full, the current one shows the share reached, later ones
    // stay faint. At level 3 with 5 of 20 reached, stars 1 and 2 get 1, star 3 gets 0.25 and the
    // rest 0.1.
    double alpha = LOW_STAR_ALPHA;
    if (level < mission->level()) alpha = 1;
    if (level == mission->level()) alpha = std::clamp(share(*mission), LOW_STAR_ALPHA, 1.0);
    _stars[i]->setAlpha(alpha);
  }

  const bool active = mission->active();
  _toggleButton->setText(getString(active ? "popup.missions.button.pause" : "popup.missions.button.play"));
  _toggleButton->setUpState(active ? bitmapProvider->pauseMissionButton()
                                   : bitmapProvider->playMissionButton());
  // The same condition as for the row's band in listChanged; keep the two in step.
  _toggleButton->setVisible(mission->canBePaused() && !mission->isCompleted());

  _headerButton->setText(getString("popup.missions.button.back"));
  // Starts at 60 to leave room for the back icon; the right edge stays at 418, as in the list
  // state.
  _headerButton->setTextBounds({60, 0, HEADER_WIDTH - 72, _headerButton->background()->height()});
  if (auto back = _headerButton->contents()->getChildByName("backIcon")) back->setVisible(true);
  if (_navigator->activeScreenId() != "details") {
    _navigator->showScreen("details", platform::ui::ScreenNavigator::Direction::Forward);
  }
  _displayState = STATE_DETAILS;
}

void AchievementsPopUpContent::listChanged() {
  const auto index = _list->selectedIndex();
  // Clearing the selection can also end up here, with no index, and must not open anything.
  if (!index || *index >= _missions.size()) return;
  const MissionPtr mission = _missions[*index];
  // A press in the band never opens the details, even when the mission cannot be paused or is
  // completed; it is then just remembered as selected.
  if (_overToggleButton) {
    _selectedMission = mission;
    if (mission->canBePaused() && !mission->isCompleted()) select(Body(mission));
    return;
  }
  showDetails(mission);
}

}  // namespace tessilon
