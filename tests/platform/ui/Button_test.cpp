/*
 * Sends scripted touches through the fixture's stage to a button and checks what it dispatches and
 * which skin it shows. A table of touch scripts fixes when a press counts as a trigger. Single
 * tests then cover skins, disabling, cancelled touches, toggling and the layout of icon and label.
 * The fixture records trigger and change events in one list, so their relative order can be
 * compared. At the end a Check is tested the same way, as a box that flips on each tap.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/ui/Check.h"
#include "platform/ui/ControlEvent.h"

namespace tessilon::platform::ui {
namespace {

// A button of 80 x 40 at (100, 100), with a skin for each state, and what it dispatched.
class ButtonTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    button = Button::make();
    button->setSkin(Button::State::Up, upSkin);
    button->setSkin(Button::State::Down, pressed);
    button->setSkin(Button::State::Disabled, disabled);
    // Up is the one state that gets a selected skin; the toggle test relies on this to see what a
    // selected button shows while pressed.
    button->setSelectedSkin(Button::State::Up, selected);
    button->setPosition(100, 100);
    stage->addChild(button);
    button->addEventListener(display::Event::TRIGGERED,
                             [this](display::Event&) { events.emplace_back("triggered"); });
    button->addEventListener(display::Event::CHANGE,
                             [this](display::Event&) { events.emplace_back("change"); });
  }
  [[nodiscard]] int triggers() const {
    return static_cast<int>(std::count(events.begin(), events.end(), std::string("triggered")));
  }

  // Same size, separate objects: a change of state leaves the button's box alone, and comparing
  // pointers tells which skin is shown.
  std::shared_ptr<display::Quad> upSkin = quad(80, 40), pressed = quad(80, 40), disabled = quad(80, 40),
                                 selected = quad(80, 40);
  ButtonPtr button;
  std::vector<std::string> events;
};

// One row of the script table. The script receives the running test, because it is built outside
// the fixture and drives the touches through it.
struct TouchScript {
  const char* name;
  std::function<void(ButtonTest&)> run;
  int triggers;
};

class ButtonScriptTest : public ButtonTest, public ::testing::WithParamInterface<TouchScript> {};

const TouchScript SCRIPTS[] = {
    {"tap inside", [](ButtonTest& t) { t.tap(140, 120); }, 1},
    {"release on the far edge inside",
     [](ButtonTest& t) {
       t.down(101, 101);
       // The far corner, 100 + 80 and 100 + 40, still counts as inside.
       t.up(180, 140);
     },
     1},
    {"slide out and release outside",
     [](ButtonTest& t) {
       t.down(140, 120);
       // 300 lies beyond the right edge at 180, so the finger has left the button while still
       // down.
       t.move(300, 120);
       t.up(300, 120);
     },
     0},
    {"slide out and back in, release inside",
     [](ButtonTest& t) {
       t.down(140, 120);
       t.move(300, 120);
       // Coming back inside restores the press, and it is the place of release that decides.
       t.move(150, 125);
       t.up(150, 125);
     },
     1},
    {"press beside it and slide in",
     [](ButtonTest& t) {
       // The touch begins outside, so sliding in and releasing over the button must not trigger
       // it.
       t.down(50, 50);
       t.move(140, 120);
       t.up(140, 120);
     },
     0},
    {"two taps",
     [](ButtonTest& t) {
       t.tap(140, 120);
       t.tap(110, 110);
     },
     2},
};

TEST_P(ButtonScriptTest, TriggersOnlyOnReleaseInside) {
  const TouchScript& script = GetParam();
  script.run(*this);
  EXPECT_EQ(triggers(), script.triggers) << script.name;
  // Whatever the script did, no press may be left behind once the finger is up.
  EXPECT_EQ(button->state(), Button::State::Up) << script.name;
  EXPECT_FALSE(button->isPressed()) << script.name;
}

// Names are built from the index because googletest does not accept the spaces in the script
// names.
INSTANTIATE_TEST_SUITE_P(Scripts, ButtonScriptTest, ::testing::ValuesIn(SCRIPTS),
                         [](const auto& info) { return "script" + std::to_string(info.index); });

TEST_F(ButtonTest, ShowsTheSkinOfItsState) {
  EXPECT_EQ(button->currentSkin(), upSkin);
  EXPECT_EQ(button->width(), 80);
  down(140, 120);
  EXPECT_EQ(button->currentSkin(), pressed);
  // The finger is still down here, but outside, and the button already looks released.
  move(400, 400);
  EXPECT_EQ(button->currentSkin(), upSkin) << "rolled out";
  up(400, 400);
  button->setEnabled(false);
  EXPECT_EQ(button->currentSkin(), disabled);
  button->setEnabled(true);
  EXPECT_EQ(button->currentSkin(), upSkin);
  // Five skin changes later there is still one skin child: the old skin is taken off when another
  // is shown.
  EXPECT_EQ(button->numChildren(), 2) << "one skin and the label";
}

TEST_F(ButtonTest, DisabledIgnoresTouchesAndDisablingEndsAPress) {
  button->setEnabled(false);
  tap(140, 120);
  EXPECT_EQ(triggers(), 0);

  button->setEnabled(true);
  down(140, 120);
  // Disabled in the middle of a press: the release lands inside, yet must not count.
  button->setEnabled(false);
  up(140, 120);
  EXPECT_EQ(triggers(), 0);
  EXPECT_FALSE(button->isPressed());

  button->setEnabled(true);
  // A button enabled again must react normally, with nothing left over from the interrupted press.
  tap(140, 120);
  EXPECT_EQ(triggers(), 1);
}

TEST_F(ButtonTest, ATakenTouchDoesNotTriggerAndTheNextOneDoes) {
  down(140, 120);
  display::Event cancel(ControlEvent::TOUCH_CANCEL);
  // Broadcast from the stage, so it reaches the button without being addressed to it.
  stage->broadcastEvent(cancel);
  EXPECT_FALSE(button->isPressed());
  move(141, 121);
  EXPECT_FALSE(button->isPressed()) << "the rest of the taken touch is ignored";
  up(140, 120);
  EXPECT_EQ(triggers(), 0);
  // A new touch starts afresh; ignoring the old one must not outlast its release.
  tap(140, 120);
  EXPECT_EQ(triggers(), 1);
}

TEST_F(ButtonTest, ToggleFlipsAfterTriggerAndShowsItsSelectedSkin) {
  button->setToggle(true);
  tap(140, 120);
  EXPECT_TRUE(button->isSelected());
  // The trigger is dispatched before the change, within the same tap.
  EXPECT_EQ(events, (std::vector<std::string>{"triggered", "change"}));
  EXPECT_EQ(button->currentSkin(), selected);
  down(140, 120);
  EXPECT_EQ(button->currentSkin(), selected) << "no selected down skin: the selected up skin";
  up(140, 120);
  EXPECT_FALSE(button->isSelected());
  EXPECT_EQ(button->currentSkin(), upSkin);

  // Already unselected after the second tap. The four events are two taps with a trigger and a
  // change each.
  button->setSelected(false);
  EXPECT_EQ(events.size(), 4u) << "no change, no event";
}

TEST_F(ButtonTest, LaysIconAndLabelOutInsideThePadding) {
  auto icon = quad(20, 20);
  button->setIcon(Button::State::Up, icon);
  button->setText("ab");
  button->label()->setFontName("plain");
  button->label()->setFontSize(10);
  button->setGap(4);
  // The font was changed on the label itself, not through the button, so the layout is requested
  // explicitly.
  button->invalidate();
  // "ab" is 11 wide and 12 high; icon + gap + label = 35 wide, centred in 80 x 40.
  EXPECT_EQ(button->label()->actualWidth(), 11);
  // (80 - 35) / 2 = 22.5 for the icon; the label follows 20 + 4 further right at 46.5. Across, (40
  // - 20) / 2 = 10 and (40 - 12) / 2 = 14.
  EXPECT_EQ(icon->x(), (80 - 35) / 2.0);
  EXPECT_EQ(icon->y(), 10);
  EXPECT_EQ(button->label()->x(), (80 - 35) / 2.0 + 24);
  EXPECT_EQ(button->label()->y(), 14);
  EXPECT_FALSE(icon->touchable());
  EXPECT_EQ(stage->hitTest({122, 112}, true), button.get()) << "one touch target";
}

using CheckTest = testing::UiFixture;

TEST_F(CheckTest, TapFlipsTheBoxAndReportsTheChange) {
  auto unchecked = quad(30, 30), checked = quad(30, 30);
  auto check = Check::make(unchecked, checked);
  check->setText("ab");
  check->label()->setFontName("plain");
  stage->addChild(check);
  int changes = 0;
  check->addEventListener(display::Event::CHANGE, [&](display::Event&) { ++changes; });
  EXPECT_EQ(check->currentIcon(), unchecked);
  // The check was never positioned, so (10, 10) falls in its 30 x 30 box.
  tap(10, 10);
  EXPECT_TRUE(check->isSelected());
  EXPECT_EQ(check->currentIcon(), checked);
  EXPECT_EQ(checked->x(), 0) << "the box on the left";
  EXPECT_GT(check->label()->x(), 30);
  tap(10, 10);
  EXPECT_FALSE(check->isSelected());
  // One change per tap, for checking as well as for unchecking.
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tessilon::platform::ui
