/*
 * Checks the layout, text settings and tap behaviour of the square action buttons and the wide
 * menu buttons. Buttons are built from pictures registered with chosen sizes, so the expected
 * bounds can be worked out by hand. Layout is read from buttons that are on no stage; the star
 * overlay and tap tests add theirs to the fixture's stage, where flattening and touches take
 * effect.
 */
#include "tessilon/view/components/buttons/ActionButton.h"

#include <gtest/gtest.h>

#include "platform/display/Event.h"
#include "tessilon/support/CatalogueFixture.h"
#include "tessilon/view/components/buttons/MenuButton.h"

namespace tessilon {
namespace {

using platform::display::Rectangle;

using ActionButtonTest = testing::CatalogueFixture;

TEST_F(ActionButtonTest, IsBuiltAsTheActionColumnWantsIt) {
  struct Case {
    double iconWidth;
    double textureWidth, textureHeight;
    Rectangle icon;
  };
  // Each icon is centred on (51, 36). A given width scales the height with it, so 120 x 80 at
  // width 60 becomes 60 x 40 and starts at 51 - 30 = 21 and 36 - 20 = 16. A width of -1 keeps the
  // picture's size, and halves are kept: 51 - 25.5 = 25.5.
  const Case cases[] = {
      {60, 120, 80, {21, 16, 60, 40}},
      {-1, 50, 30, {26, 21, 50, 30}},
      {-1, 51, 31, {25.5, 20.5, 51, 31}},
  };
  const auto skin = add("buttons/action_button", 102, 102);
  for (const Case& c : cases) {
    const auto iconTexture = add("test/icon", c.textureWidth, c.textureHeight);
    ActionButton button(skin, "arch_white", iconTexture, "PASS", 24, c.iconWidth);
    EXPECT_EQ(button.icon()->bounds(), c.icon)
        << c.iconWidth << ", " << c.textureWidth << " x " << c.textureHeight;
    EXPECT_EQ(button.icon()->parent(), button.contents().get());
    EXPECT_FALSE(button.icon()->touchable());
  }
  const auto icon = add("test/icon", 40, 40);
  // Text size and icon width are left out here, so the checks below also fix the default size of
  // 24.
  ActionButton button(skin, "arch_white", icon, "UNDO");
  EXPECT_DOUBLE_EQ(button.scaleWhenDown(), 0.8);
  EXPECT_EQ(button.textBounds(), (Rectangle{9, 73, 86, 26}));
  EXPECT_EQ(button.text(), "UNDO");
  EXPECT_EQ(button.fontName(), "arch_white");
  EXPECT_EQ(button.fontSize(), 24);
  EXPECT_EQ(button.fontColor(), 0xffffffu);
  EXPECT_FALSE(button.fontBold());
  EXPECT_EQ(button.textHAlign(), platform::display::HAlign::Center);
}

TEST_F(ActionButtonTest, StarOverlayShowsOnceOnTopAndGoes) {
  const auto star = add("buttons/icons/color/star_overlay", 30, 30);
  auto button =
      std::make_shared<ActionButton>(add("test/skin", 102, 102), "arch_white", add("test/icon", 40, 40));
  stage->addChild(button);
  EXPECT_TRUE(button->contents()->isFlattened()) << "flattened once on the stage";
  button->setStarOverlayVsisible(true);
  // Repeated on purpose: asking for a star that is already shown must not add a second one.
  button->setStarOverlayVsisible(true);
  ASSERT_TRUE(button->starOverlay());
  int overlays = 0;
  // Each comparison adds 0 or 1, so the sum is how often the overlay occurs among the children.
  for (const auto& child : button->contents()->children()) overlays += child == button->starOverlay();
  EXPECT_EQ(overlays, 1);
  // The last child is drawn last, which puts the star above icon and label.
  EXPECT_EQ(button->contents()->getChildIndex(button->starOverlay().get()),
            button->contents()->numChildren() - 1);
  EXPECT_EQ((platform::display::Point{button->starOverlay()->x(), button->starOverlay()->y()}),
            (platform::display::Point{2, 2}));
  EXPECT_FALSE(button->starOverlay()->touchable());
  button->setStarOverlayVsisible(false);
  // Hiding only detaches the star; the button still hands out the object, so its parent can be
  // asked for.
  EXPECT_FALSE(button->starOverlay()->parent());
  EXPECT_FALSE(button->starOverlayVisible());
}

TEST_F(ActionButtonTest, ATapTriggersAndItIsReachedAsAButton) {
  auto button =
      std::make_shared<ActionButton>(add("test/skin", 102, 102), "arch_white", add("test/icon", 40, 40));
  button->setPosition(800, 100);
  stage->addChild(button);
  int triggers = 0;
  stage->addEventListener(platform::display::Event::TRIGGERED,
                          [&](platform::display::Event&) { ++triggers; });
  // The button spans 800 to 902 and 100 to 202, so this point hits it near the middle.
  tap(850, 150);
  EXPECT_EQ(triggers, 1) << "bubbles to the stage";
  const IButton& asButton = *button;
  EXPECT_EQ(asButton.globalOrigin(), (platform::display::Point{800, 100}));
  // Half of the 102 wide skin is 51, added to the origin on both axes.
  EXPECT_EQ(asButton.globalCenter(), (platform::display::Point{851, 151}));
}

using MenuButtonTest = testing::CatalogueFixture;

TEST_F(MenuButtonTest, IsBuiltAsTheDrawerMenuWantsIt) {
  // The shadow is 10 higher than the button's picture and has to be the lowest child, or it would
  // cover the skin, icon and label.
  const auto shadow = add("buttons/menu_button_shadow", 330, 110);
  MenuButton button(add("buttons/menu_button", 330, 100), "arch_green", add("test/icon", 60, 40), "SCORES",
                    shadow);
  // The label ends at 120 + 190 = 310, which leaves 20 of the 330 wide picture free.
  EXPECT_EQ(button.textBounds(), (Rectangle{120, 36, 190, 42})) << "a margin inside the picture's right edge";
  EXPECT_EQ(button.textHAlign(), platform::display::HAlign::Left);
  EXPECT_EQ(button.fontSize(), 40);
  EXPECT_TRUE(button.fontBold());
  EXPECT_EQ(button.fontColor(), 0xffffffu);
  EXPECT_DOUBLE_EQ(button.scaleWhenDown(), 0.9);
  // 50 - 60 / 2 = 20 and 50 - 40 / 2 = 30.
  EXPECT_EQ(button.icon()->bounds(), (Rectangle{20, 30, 60, 40})) << "natural size, centred on (50, 50)";
  ASSERT_TRUE(button.shadow());
  EXPECT_EQ(button.contents()->getChildIndex(button.shadow().get()), 0) << "under everything";

  // Text and shadow are optional. Without text the label may be absent or merely detached, and the
  // check accepts either.
  MenuButton plain(add("buttons/menu_button", 330, 100), "arch_green", add("test/icon", 60, 40));
  EXPECT_FALSE(plain.shadow());
  EXPECT_FALSE(plain.textField() && plain.textField()->parent()) << "no text, no label shown";
}

}  // namespace
}  // namespace tessilon
