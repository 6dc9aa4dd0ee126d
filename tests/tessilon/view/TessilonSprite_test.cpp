/*
 * Checks how a view is built, updated and reached through its display interface. A probe view
 * counts builds and updates: values given off the stage wait for the one build, later ones go
 * through applyData. The other tests use the probe, or a view based on a control, to check how
 * global points are cut to whole numbers, how children are reordered, and that calls through the
 * interface act on the view itself.
 */
#include "tessilon/view/TessilonSprite.h"

#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Body.h"
#include "platform/ui/Control.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {
namespace {

using platform::display::Point;
using platform::display::Quad;

// A view with one value: counts its builds and updates, and shows what it was given.
class ProbeView : public TessilonSprite {
 public:
  ProbeView() : TessilonSprite("ProbeView") {}
  int builds = 0;
  int updates = 0;
  int shown = -1;
  // Before the build the value is only stored, because createChildren reads it from there;
  // afterwards it is applied at once. Applying it earlier would raise the update count that the
  // first test expects to stay 0.
  void setValue(int value) {
    _value = value;
    if (initialized) applyData();
  }

 protected:
  void createChildren() override {
    TessilonSprite::createChildren();
    ++builds;
    addChild(std::make_shared<Quad>(10, 10));
    shown = _value;
    // Set once the child exists, so that setValue takes the applyData path only on a finished
    // view.
    initialized = true;
  }
  void applyData() override {
    ++updates;
    shown = _value;
  }

 private:
  int _value = 0;
};

TEST(TessilonSprite, BuildsOnceOnFirstStageAdditionWithDataGivenBefore) {
  auto stage = std::make_shared<platform::display::Stage>(960, 640);
  auto view = std::make_shared<ProbeView>();
  view->setValue(5);
  EXPECT_FALSE(view->isInitialized());
  EXPECT_EQ(view->updates, 0);
  stage->addChild(view);
  EXPECT_EQ(view->builds, 1);
  EXPECT_EQ(view->shown, 5) << "built from the stored value";
  EXPECT_EQ(view->updates, 0) << "no applyData before the build";
  // Leaving the stage and coming back must not build again, or the view would hold two quads.
  view->removeFromParent();
  stage->addChild(view);
  EXPECT_EQ(view->builds, 1);
  EXPECT_EQ(view->numChildren(), 1);
  view->setValue(8);
  EXPECT_EQ(view->updates, 1);
  EXPECT_EQ(view->shown, 8);
}

TEST(TessilonSprite, GlobalOriginAndCenterCutTheHalfSizes) {
  auto stage = std::make_shared<platform::display::Stage>(960, 640);
  struct Case {
    double width, height, x, y;
    Point origin, center;
  };
  // Half sizes lose their fraction before they are added: 91 / 2 = 45.5 becomes 45, so the centre
  // is 100 + 45 = 145, and 80.9 / 2 = 40.45 becomes 40. For the 1 x 1 box the half is 0 and the
  // centre equals the origin.
  for (const Case& c : {Case{91, 80, 100, 40, {100, 40}, {145, 80}}, Case{91.5, 80.9, 0, 0, {0, 0}, {45, 40}},
                        Case{1, 1, 7, 9, {7, 9}, {7, 9}}}) {
    auto view = std::make_shared<ProbeView>();
    auto box = std::make_shared<Quad>(c.width, c.height);
    view->addChild(box);
    view->setPosition(c.x, c.y);
    stage->addChild(view);
    // The box went in before the stage addition and has index 0, the quad from createChildren
    // index 1. Left in place, the 10 x 10 quad would set the size in the 1 x 1 case.
    view->removeChildAt(1);  // the probe's own child
    const IDisplayObject& asView = *view;
    EXPECT_EQ(asView.globalOrigin(), c.origin) << c.width << " x " << c.height;
    EXPECT_EQ(asView.globalCenter(), c.center) << c.width << " x " << c.height;
  }
}

TEST(TessilonSprite, BringToFrontMovesAChildToTheTop) {
  // This view never reaches a stage, so the probe adds no quad of its own and the indices start at
  // 0.
  auto view = std::make_shared<ProbeView>();
  auto a = view->addChild(std::make_shared<Quad>(1, 1));
  auto b = view->addChild(std::make_shared<Quad>(1, 1));
  auto c = view->addChild(std::make_shared<Quad>(1, 1));
  view->bringToFront(c.get());
  EXPECT_EQ(view->getChildIndex(c.get()), 2) << "the last child stays last";
  EXPECT_EQ(view->getChildIndex(a.get()), 0);
  view->bringToFront(a.get());
  EXPECT_EQ(view->getChildIndex(a.get()), 2);
  EXPECT_EQ(view->getChildIndex(b.get()), 0);
  // An object that is not a child is ignored rather than added.
  auto stranger = std::make_shared<Quad>(1, 1);
  view->bringToFront(stranger.get());
  EXPECT_EQ(view->numChildren(), 3);
}

TEST(TessilonSprite, TravelsAsABodyAndIsReachedThroughItsInterface) {
  auto view = std::make_shared<ProbeView>();
  const platform::mvc::Body body(view);
  auto asView = body.as<IDisplayObject>();
  ASSERT_TRUE(asView);
  EXPECT_EQ(asView->displayObject().get(), view.get());
  int heard = 0;
  const auto id = asView->addEventListener("probe", [&](platform::display::Event&) { ++heard; });
  // Dispatched on the view, heard by a listener added through the interface; after removal by id
  // the second dispatch leaves the count at 1.
  view->dispatchEventWith("probe");
  EXPECT_TRUE(asView->hasEventListener("probe"));
  EXPECT_TRUE(asView->removeEventListener(id));
  view->dispatchEventWith("probe");
  EXPECT_EQ(heard, 1);
  asView->setX(12);
  EXPECT_EQ(view->x(), 12);
}

// A view made of a component-set control keeps the control's sizing behind the interface.
class ControlView : public DisplayObjectAdapter<platform::ui::Control> {};

TEST(DisplayObjectAdapter, AControlViewSizesThroughTheInterface) {
  auto stage = std::make_shared<platform::display::Stage>(960, 640);
  auto view = std::make_shared<ControlView>();
  stage->addChild(view);
  IDisplayObject& asView = *view;
  asView.setWidth(330);
  asView.setHeight(640);
  asView.setX(10);
  EXPECT_EQ(asView.width(), 330);
  EXPECT_EQ(asView.scaleX(), 1) << "sized, not scaled";
  // The width is stored as a size, so the centre is 10 + 330 / 2 = 175 while the scale stays 1.
  EXPECT_EQ(asView.globalCenter(), (Point{175, 320}));
  EXPECT_EQ(asView.getBounds(nullptr), (platform::display::Rectangle{10, 0, 330, 640}));
  EXPECT_EQ(asView.stage(), stage.get());
}

}  // namespace
}  // namespace tessilon
