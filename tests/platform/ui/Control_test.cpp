/*
 * Checks when a Control builds its children and how its size is settled, using a subclass that
 * counts its steps. Setters store a value and call invalidate(); updates hold back until the first
 * arrival on the stage has run initialize() once. Later setters update at once.
 */
#include "platform/ui/Control.h"

#include "UiFixture.h"
#include "platform/display/Sprite.h"

namespace tessilon::platform::ui {
namespace {

// Counts its steps and builds one child from the value stored at that moment.
class CountingControl : public Control {
 public:
  int initializations = 0;
  int updates = 0;
  int value = 0;
  // Starts at -1, which differs from the initial value 0, so an update that never ran can be told
  // from one that showed 0.
  int shown = -1;  ///< the value the children show
  void setValue(int v) {
    value = v;
    invalidate();
  }

 protected:
  void initialize() override {
    ++initializations;
    // The 10 x 10 child gives the control its measured size, and running this twice would show up
    // as a second child.
    addChild(std::make_shared<display::Quad>(10, 10));
  }
  void update() override {
    ++updates;
    shown = value;
  }
};

using ControlTest = testing::UiFixture;

TEST_F(ControlTest, InitialisesOnceOnFirstStageAdditionWithTheStoredValues) {
  auto control = std::make_shared<CountingControl>();
  control->setValue(7);
  EXPECT_FALSE(control->isInitialized());
  EXPECT_EQ(control->updates, 0) << "a setter before the stage only stores";

  // Added to a container that is not on the stage yet: still nothing.
  auto holder = std::make_shared<display::Sprite>();
  holder->addChild(control);
  EXPECT_EQ(control->initializations, 0);

  // The control arrives here through its parent, not by its own addition; that has to initialise
  // it too, with the 7 stored earlier.
  stage->addChild(holder);
  EXPECT_TRUE(control->isInitialized());
  EXPECT_EQ(control->initializations, 1);
  EXPECT_EQ(control->shown, 7);

  // Leaves and returns in two ways, first along with its holder, then on its own.
  holder->removeFromParent();
  stage->addChild(holder);
  control->removeFromParent();
  stage->addChild(control);
  EXPECT_EQ(control->initializations, 1) << "re-additions build nothing again";
  EXPECT_EQ(control->numChildren(), 1);

  control->setValue(9);
  EXPECT_EQ(control->shown, 9) << "once initialised a setter updates at once";
}

TEST_F(ControlTest, ExplicitSizeIsTheBoxAndIsClampedToMinimumAndMaximum) {
  auto control = std::make_shared<CountingControl>();
  stage->addChild(control);
  EXPECT_EQ(control->width(), 10) << "measured from the children";
  control->setSize(120, 40);
  control->setPosition(5, 6);
  // The position moves the box and the explicit size fills it, whatever the 10 x 10 child
  // measures.
  EXPECT_EQ(control->bounds(), (display::Rectangle{5, 6, 120, 40}));
  EXPECT_EQ(control->scaleX(), 1) << "a width sizes, it does not scale";

  struct Case {
    double width, min, max, expected;
  };
  for (const Case& c :
       {Case{248, 250, 250, 250}, Case{300, 0, 250, 250}, Case{10, 20, 1000, 20}, Case{99, 0, 1000, 99}}) {
    control->setMinWidth(c.min);
    control->setMaxWidth(c.max);
    // The limits win over the asked width: 248 in [250, 250] becomes 250, 300 under a maximum of
    // 250 becomes 250, and 10 over a minimum of 20 becomes 20. 99 in [0, 1000] stays.
    control->setWidth(c.width);
    EXPECT_EQ(control->actualWidth(), c.expected) << c.width << " in [" << c.min << ", " << c.max << "]";
  }
  control->setMinWidth(0);
  control->setMaxWidth(1e9);
  // With the explicit width gone, the control measures its child again.
  control->clearExplicitWidth();
  EXPECT_EQ(control->actualWidth(), 10);
}

}  // namespace
}  // namespace tessilon::platform::ui
