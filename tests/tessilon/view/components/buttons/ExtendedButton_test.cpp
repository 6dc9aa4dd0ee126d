/*
 * Presses, drags and releases a finger on a button standing on a stage, and checks when it
 * triggers, what it draws and how it treats its label. The fixture builds a new tree for each
 * test, stage over holder over button, and listens on the holder, so a counted trigger has also
 * bubbled. Tests send stage coordinates through down, move, up and tap, then read the button's
 * state or the trigger count. A press has to begin with down on the button, since moving back over
 * it does not press it.
 */
#include "tessilon/view/components/buttons/ExtendedButton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/display/Event.h"
#include "platform/ui/ControlEvent.h"
#include "platform/ui/ScrollContainer.h"
#include "tessilon/support/CatalogueFixture.h"

namespace tessilon {
namespace {

using platform::display::Event;
using platform::display::Rectangle;

// A 100 x 80 button at (200, 100) inside a holder that counts the bubbling triggers.
class ExtendedButtonTest : public testing::CatalogueFixture {
 public:
  // Runs the base set-up first, as add and stage below are inherited from it.
  void SetUp() override {
    CatalogueFixture::SetUp();
    upTexture = add("test/up", 100, 80);
    downTexture = add("test/down", 100, 80);
    button = std::make_shared<ExtendedButton>(upTexture);
    button->setPosition(200, 100);
    holder->addChild(button);
    stage->addChild(holder);
    holder->addEventListener(Event::TRIGGERED, [this](Event& e) {
      // Comparing the target keeps triggers that bubble up from other children of the holder out
      // of the count.
      if (e.target() == button.get()) ++triggers;
    });
  }
  platform::display::TexturePtr upTexture, downTexture;
  std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
  ExtendedButtonPtr button;
  int triggers = 0;
};

TEST_F(ExtendedButtonTest, MakingWithoutAnUpTextureFails) {
  // A try block instead of EXPECT_THROW lets the test check the message as well as the type. FAIL
  // is reached when the constructor returns normally.
  try {
    ExtendedButton broken(nullptr);
    FAIL() << "made without a texture";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Texture cannot be null");
  }
}

TEST_F(ExtendedButtonTest, ReleaseTriggersUnlessThePressSlidBeyondTheMargin) {
  struct Case {
    const char* name;
    double releaseX, releaseY;
    int triggers;
  };
  // The button spans x 200..300 and y 100..180; the margin is measured from there, not
  // from the contents shrunk by the press (0.8 on an action button, 0.9 on a menu entry).
  const Case cases[] = {
      {"in place", 250, 140, 1},
      {"40 beyond the right edge", 340, 140, 1},
      {"48 beyond the right edge", 348, 140, 1},
      {"60 beyond the right edge", 360, 140, 0},
      {"40 above", 250, 60, 1},
      {"48 above", 250, 52, 1},
      {"60 above", 250, 40, 0},
      {"48 beyond the left edge", 152, 140, 1},
      {"60 beyond the left edge", 140, 140, 0},
      {"45 below", 250, 225, 1},
      {"55 below", 250, 235, 0},
  };
  // At scale 0.8 the pressed contents span x 210..290, so a release at 348 is 58 beyond them but
  // 48 beyond the button, and must still trigger. Repeating the table at three scales shows that
  // the shrinking does not move the limit, which lies somewhere between 48 and 55.
  for (const double scale : {1.0, 0.9, 0.8}) {
    button->setScaleWhenDown(scale);
    for (const Case& c : cases) {
      // One button and one listener serve the whole table, so the count starts again for each
      // case.
      triggers = 0;
      down(250, 140);
      move(c.releaseX, c.releaseY);
      up(c.releaseX, c.releaseY);
      EXPECT_EQ(triggers, c.triggers) << c.name << " at scale " << scale;
      EXPECT_FALSE(button->isDown()) << c.name;
    }
  }
}

TEST_F(ExtendedButtonTest, MovingBackDoesNotPressAgain) {
  down(250, 140);
  // 400 is 100 beyond the right edge at 300, so this move ends the press, and coming back inside
  // finds nothing to resume.
  move(400, 140);
  move(250, 140);
  EXPECT_FALSE(button->isDown());
  up(250, 140);
  EXPECT_EQ(triggers, 0);
}

TEST_F(ExtendedButtonTest, APressShrinksTheContentsAboutTheirCentreAndShowsTheDownTexture) {
  EXPECT_DOUBLE_EQ(button->scaleWhenDown(), 0.9) << "no down texture";
  down(250, 140);
  EXPECT_TRUE(button->isDown());
  EXPECT_DOUBLE_EQ(button->contents()->scaleX(), 0.9);
  // Centring leaves half of the lost size on each side: (100 - 90) / 2 = 5 across and (80 - 72) /
  // 2 = 4 down.
  EXPECT_DOUBLE_EQ(button->contents()->x(), 5);
  EXPECT_DOUBLE_EQ(button->contents()->y(), 4);
  up(250, 140);
  EXPECT_DOUBLE_EQ(button->contents()->scaleX(), 1);
  EXPECT_EQ(button->contents()->x(), 0);

  auto withDown = std::make_shared<ExtendedButton>(upTexture, "", downTexture);
  withDown->setPosition(500, 100);
  stage->addChild(withDown);
  EXPECT_DOUBLE_EQ(withDown->scaleWhenDown(), 1);
  down(550, 140);
  EXPECT_EQ(withDown->background()->texture(), downTexture);
  auto other = add("test/other", 100, 80);
  // The new up texture is kept during the press and appears at the release; had it been dropped,
  // the last check would find upTexture.
  withDown->setUpState(other);
  EXPECT_EQ(withDown->background()->texture(), downTexture) << "not in the up state: no switch";
  withDown->setDownState(other);
  EXPECT_EQ(withDown->background()->texture(), other) << "in the down state: at once";
  up(550, 140);
  EXPECT_EQ(withDown->background()->texture(), other);
}

TEST_F(ExtendedButtonTest, DisabledFadesAndIgnoresTouchesUntilEnabledAgain) {
  button->setEnabled(false);
  EXPECT_DOUBLE_EQ(button->contents()->alpha(), 0.5);
  tap(250, 140);
  EXPECT_EQ(triggers, 0);
  EXPECT_FALSE(button->isDown());
  button->setEnabled(true);
  EXPECT_DOUBLE_EQ(button->contents()->alpha(), 1);
  tap(250, 140);
  EXPECT_EQ(triggers, 1);

  // The tap above left triggers at 1, so a final 1 means this interrupted press added nothing,
  // although the button is enabled again before the finger lifts.
  down(250, 140);
  button->setEnabled(false);
  EXPECT_FALSE(button->isDown()) << "disabling lets the press go";
  button->setEnabled(true);
  up(250, 140);
  EXPECT_EQ(triggers, 1);
}

TEST_F(ExtendedButtonTest, AScrollThatTakesTheTouchLetsThePressGo) {
  down(250, 140);
  Event cancel(platform::ui::ControlEvent::TOUCH_CANCEL);
  // A broadcast travels down to the descendants, so the button hears the cancel without being its
  // target. The up that follows has no press left to complete.
  holder->broadcastEvent(cancel);
  EXPECT_FALSE(button->isDown());
  up(250, 140);
  EXPECT_EQ(triggers, 0);
}

TEST_F(ExtendedButtonTest, AnEmptyTextTakesTheLabelAwayAndALaterTextBringsItBackInPlace) {
  EXPECT_EQ(button->text(), "");
  EXPECT_EQ(button->fontName(), "Verdana");
  EXPECT_EQ(button->fontSize(), 12);
  EXPECT_EQ(button->fontColor(), 0u);
  EXPECT_FALSE(button->fontBold());
  EXPECT_EQ(button->textHAlign(), platform::display::HAlign::Center);
  EXPECT_EQ(button->textVAlign(), platform::display::VAlign::Center);
  EXPECT_EQ(button->textBounds(), (Rectangle{0, 0, 100, 80})) << "the up texture's rectangle";

  // The bounds are set before there is a label and must outlast its removal: the later text gets
  // the same rectangle.
  button->setTextBounds({10, 20, 60, 30});
  button->setText("PASS");
  ASSERT_TRUE(button->textField());
  EXPECT_EQ(button->textField()->parent(), button->contents().get());
  EXPECT_TRUE(button->textField()->autoScale()) << "shrinks to fit";
  EXPECT_FALSE(button->textField()->touchable());
  button->setText("");
  // The text field object survives an empty text and merely loses its parent, so it can still be
  // dereferenced here.
  EXPECT_FALSE(button->textField()->parent());
  EXPECT_EQ(button->text(), "");
  button->setText("FOLD");
  EXPECT_EQ(button->textField()->parent(), button->contents().get());
  EXPECT_EQ(button->textField()->bounds(), (Rectangle{10, 20, 60, 30}));

  button->setFontColor(0xc0daa5);
  button->setFontBold(true);
  EXPECT_EQ(button->fontColor(), 0xc0daa5u);
  EXPECT_TRUE(button->fontBold());
}

TEST_F(ExtendedButtonTest, IsOneTouchTargetTheSizeOfItsBackground) {
  button->setText("PASS");
  // The hit must be the button itself, not its label or background. At 301 the point is just past
  // the right edge, which shows that the release margin does not widen the area where a press can
  // start.
  EXPECT_EQ(stage->hitTest({250, 140}, true), button.get());
  EXPECT_EQ(stage->hitTest({299, 179}, true), button.get());
  EXPECT_NE(stage->hitTest({301, 140}, true), button.get());
}

TEST_F(ExtendedButtonTest, InAScrollingListADragDoesNotTriggerTheEntryUnderTheFinger) {
  // Ten entries of 100 x 80 in a list 240 high at (0, 300); the finger starts on the second.
  auto list = platform::ui::ScrollContainer::make();
  list->viewPort()->setLayout(platform::ui::LayoutGroup::Layout::Vertical);
  int entryTriggers = 0;
  for (int i = 0; i < 10; ++i) {
    auto entry = std::make_shared<ExtendedButton>(upTexture);
    entry->addEventListener(Event::TRIGGERED, [&](Event&) { ++entryTriggers; });
    list->addItem(entry);
  }
  list->setSize(100, 240);
  list->setPosition(0, 300);
  stage->addChild(list);
  // 420 is 120 below the list's top, inside the second entry (80..160). The drag covers 40, less
  // than the release margin, so it must be the scrolling that prevents the trigger.
  down(50, 420);
  for (double y = 415; y >= 380; y -= 5) move(50, y);
  EXPECT_TRUE(list->isScrolling());
  up(50, 380);
  EXPECT_EQ(entryTriggers, 0) << "released over an entry while the list scrolled";
  // A plain tap afterwards shows that the ended drag leaves the entries usable, and that one tap
  // triggers one entry.
  tap(50, 420);
  EXPECT_EQ(entryTriggers, 1);
}

}  // namespace
}  // namespace tessilon
