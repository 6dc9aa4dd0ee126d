/*
 * Runs a ScreenNavigator through first shows, slides, reversals and interrupted slides, and also
 * tests ToggleButton and ScrollingText on the same fixture. Screens come from factories that count
 * their calls, and slides move only when a test advances the juggler, so positions can be read at
 * the start, in the middle and at the end.
 */
#include "platform/ui/ScreenNavigator.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollingText.h"
#include "platform/ui/ToggleButton.h"

namespace tessilon::platform::ui {
namespace {

class ScreenNavigatorTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    nav = ScreenNavigator::make(juggler);
    nav->setSize(300, 200);
    nav->setPosition(10, 10);
    for (const char* id : {"a", "b"}) {
      // The lambda outlives the loop, so it copies id; the pointer stays valid because it refers
      // to a string literal.
      nav->addScreen(id, [this, id] {
        ++made;
        auto screen = Label::make(id, "plain", 10);
        return screen;
      });
    }
    stage->addChild(nav);
    nav->addEventListener(ScreenNavigator::TRANSITION_COMPLETE, [this](display::Event&) { ++completes; });
  }
  ScreenNavigatorPtr nav;
  int made = 0;
  int completes = 0;
};

TEST_F(ScreenNavigatorTest, SlidesTheNewScreenInAndTheOldOutInsideItsClip) {
  nav->showScreen("a");
  const auto a = nav->activeScreen();
  EXPECT_DOUBLE_EQ(a->x(), 0);  // the first screen needs no slide
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(nav->clipRect());
  EXPECT_DOUBLE_EQ(nav->clipRect()->width, 300);

  nav->showScreen("b");
  const auto b = nav->activeScreen();
  EXPECT_TRUE(nav->isTransitioning());
  EXPECT_DOUBLE_EQ(b->x(), 300);  // starts right of the box
  juggler->advance(ScreenNavigator::TRANSITION_SECONDS / 2);
  EXPECT_GT(b->x(), 0);
  EXPECT_LT(b->x(), 300);
  EXPECT_NEAR(a->x(), b->x() - 300, 1e-9);  // they move together
  // Together with the half above this is one and a half times the duration, so the slide must stop
  // at 0 and not run past it.
  juggler->advance(ScreenNavigator::TRANSITION_SECONDS);
  EXPECT_DOUBLE_EQ(b->x(), 0);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(completes, 2);

  nav->showScreen("a", ScreenNavigator::Direction::Back);
  EXPECT_EQ(nav->activeScreen(), a);  // kept, not made again
  EXPECT_DOUBLE_EQ(a->x(), -300);     // back: from the left
  EXPECT_EQ(made, 2);
  // a new request mid-slide ends the running one first
  nav->showScreen("b");
  // Showing b while a was still sliding in from -300 puts a at its end position at once, without a
  // juggler step; only then does the new slide start from there.
  EXPECT_EQ(a->x(), 0);
  juggler->advance(1);
  EXPECT_EQ(nav->activeScreenId(), "b");
  EXPECT_EQ(nav->numChildren(), 1);
}

TEST_F(ScreenNavigatorTest, UnknownOrShownScreensChangeNothing) {
  nav->showScreen("a");
  nav->showScreen("a");
  nav->showScreen("zzz");
  EXPECT_EQ(nav->activeScreenId(), "a");
  // The one completion is from the first call; a repeated or unknown id dispatches nothing.
  EXPECT_EQ(completes, 1);
}

TEST_F(ScreenNavigatorTest, ToggleButtonStaysOnAsATabOrFlipsAsASwitch) {
  auto tab = ToggleButton::make();
  tab->setSkin(Button::State::Up, quad(50, 20));
  tab->setPosition(500, 500);
  stage->addChild(tab);
  int changes = 0;
  tab->addEventListener(display::Event::CHANGE, [&](display::Event&) { ++changes; });
  tap(510, 510);
  EXPECT_TRUE(tab->isSelected());
  tap(510, 510);
  EXPECT_FALSE(tab->isSelected());
  tab->setStayOnTap(true);
  tap(510, 510);
  tap(510, 510);
  EXPECT_TRUE(tab->isSelected());
  // On, off and on again are three changes; the fourth tap finds the button on and, with
  // stay-on-tap set, leaves it so.
  EXPECT_EQ(changes, 3);
}

TEST_F(ScreenNavigatorTest, ScrollingTextWrapsToItsWidthAndScrollsWhenTaller) {
  auto text = ScrollingText::make(juggler);
  text->setFont("plain", 10, 0);
  text->setSize(30, 24);  // five glyphs a line, two lines in view
  std::string words;
  // Two words fill a line of five glyphs, so ten words need about five lines and overflow the two
  // in view.
  for (int i = 0; i < 10; ++i) words += "ab ";
  text->setText(words);
  stage->addChild(text);
  EXPECT_LE(text->label()->actualWidth(), 30);
  EXPECT_GT(text->maxVerticalScrollPosition(), 0);
  text->scrollBy(1000);
  EXPECT_DOUBLE_EQ(text->verticalScrollPosition(), text->maxVerticalScrollPosition());
  // The shorter text fits, so the position has to fall back from the old end to 0 without a scroll
  // call.
  text->setText("ab");
  EXPECT_DOUBLE_EQ(text->maxVerticalScrollPosition(), 0);
  EXPECT_DOUBLE_EQ(text->verticalScrollPosition(), 0);
}

}  // namespace
}  // namespace tessilon::platform::ui
