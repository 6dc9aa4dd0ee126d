/*
 * Renders one fixed scene of buttons, bars, icons and a check box in an offscreen window and
 * judges the pixels read back. SetUp opens the window, loads the packaged assets with its texture
 * factory and publishes the bitmap proxy as the views' picture source. buildScene then places
 * everything at fixed coordinates on a new stage, which the single test draws. TearDown lets go of
 * whatever holds textures before it closes the window, so new members that keep pictures have to
 * be released there too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventLoop.h"
#include "platform/ui/Check.h"
#include "tessilon/model/BitmapProxy.h"
#include "tessilon/support/BuildApplicationFolder.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/util/Assets.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/components/CalendarWeekIcon.h"
#include "tessilon/view/components/LabeledProgressBar.h"
#include "tessilon/view/components/PowerBar.h"
#include "tessilon/view/components/buttons/ActionButton.h"
#include "tessilon/view/components/buttons/MenuButton.h"
#include "tessilon/view/messages/MessageIcon.h"

// Draws the buttons and small widgets with the packaged pictures offscreen and compares
// the frame with tests/tessilon/reference/widgets_scene.png.
// TESSILON_UPDATE_REFERENCES=1 writes the frame as the new reference instead.
namespace tessilon {
namespace {

using namespace platform;

const std::filesystem::path REFERENCE = test::sourceTree() / "tests/tessilon/reference" / "widgets_scene.png";

// The window base supplies the texture factory and the renderer; the proxy and the stage are
// members because SetUp or buildScene fills them and TearDown must release them in a set order.
class WidgetsSceneTest : public ::testing::Test, protected test::OffscreenWindow {
 protected:
  void SetUp() override {
    test::useBuildApplicationFolder();
    ASSERT_EQ(openWindow(960, 640), "");

    // Clock and loop live only as long as SetUp, and the load callbacks write to its local
    // variables, so loading has to end before this method returns.
    runtime::ManualClock clock;
    runtime::EventLoop loop(clock);
    std::string failure;
    bool loaded = false;
    Assets::loadAssets(
        "", [&] { loaded = true; }, {}, [&](const std::string& message) { failure = message; },
        {.loop = &loop, .textures = factory.get(), .reader = {}});
    // Loading moves on only when the loop is stepped. The limit of 100 steps turns a load that
    // never reports back into a failed assertion instead of a hang, and a reported failure ends
    // the wait early.
    for (int step = 0; step < 100 && !loaded && failure.empty(); ++step) loop.step();
    ASSERT_TRUE(loaded) << failure;
    proxy = std::make_shared<BitmapProxy>();
    ASSERT_FALSE(proxy->initializeTextures(true));
    // The power bar, week icon and message icon are constructed without a proxy argument, so this
    // shared provider is set before buildScene makes them.
    TessilonSprite::bitmapProvider = proxy;
    TessilonLocale::setLocale("en_US");
  }
  // The static provider shares ownership of the proxy, so resetting the member alone would leave
  // the proxy and its textures alive after the window is gone.
  void TearDown() override {
    // GPU textures go before the renderer that made them.
    TessilonSprite::bitmapProvider = nullptr;
    TessilonLocale::setLocale("");
    stage.reset();
    proxy.reset();
    Assets::resetForTests();
    closeWindow();
  }

  // Adds the object to the stage after positioning it and returns its concrete type. Setters
  // called on the result therefore reach a view that is already on the stage.
  template <class T>
  std::shared_ptr<T> place(std::shared_ptr<T> object, double x, double y) {
    object->setPosition(x, y);
    stage->addChild(object);
    return object;
  }

  // The drawer menu's column on the left, the action column on the right.
  void buildScene() {
    stage = std::make_shared<display::Stage>(960, 640, 0x000000);
    // Plain areas are coloured pictures stretched to size. Later children are drawn over earlier
    // ones, so the full backdrop comes first and the 330 wide menu column second.
    auto backdrop = place(display::Image::make(proxy->getColoredPixel("f3f3f3")), 0, 0);
    backdrop->setWidth(960);
    backdrop->setHeight(640);
    auto menu = place(display::Image::make(proxy->getColoredPixel("62a21d")), 0, 0);
    menu->setWidth(330);
    menu->setHeight(640);

    // The white font: the green one is the menu picture's own colour and cannot be read on it.
    const auto menuFont = proxy->getSizedFont(40);
    place(std::make_shared<MenuButton>(proxy->menuButtonSkin(), menuFont, proxy->buttonIconWhiteChat(),
                                       "3 MESSAGES"),
          0, 0);
    place(std::make_shared<MenuButton>(proxy->menuButtonSkin(), menuFont, proxy->buttonIconWhiteScores(),
                                       "SCORES"),
          0, 100);
    // Placed before the week icon that lies on it; the same holds for the second details
    // background and the progress bar.
    place(display::Image::make(proxy->menuButtonDetailsBackground()), 0, 200);
    auto week = place(std::make_shared<CalendarWeekIcon>(), 86, 207);
    week->setWeek(52);
    place(std::make_shared<MenuButton>(proxy->menuButtonSkin(), menuFont, proxy->buttonIconWhiteAwards(),
                                       "MISSIONS"),
          0, 320);
    place(display::Image::make(proxy->menuButtonDetailsBackground()), 0, 420);
    auto missions = std::make_shared<LabeledProgressBar>(*proxy);
    // The bar keeps its own width of 250 whatever is set here. A value of 2 out of 4 leaves it
    // partly filled, so both the fill and the bare track are in the picture.
    missions->setWidth(248);
    missions->setMaximum(4);
    missions->setValue(2);
    place(missions, 46, 465);
    auto powerBar = place(std::make_shared<PowerBar>(), 500, 40);
    powerBar->setLevel(12);
    // Five digits bring the thousands separator of the en_US locale from SetUp into the picture.
    powerBar->setPoints(12345);
    auto badge = place(std::make_shared<MessageIcon>(), 460, 200);
    badge->setNumberOfMessages(3);

    const auto white = proxy->getSizedFont(24);
    place(std::make_shared<ActionButton>(proxy->actionButtonSkin(), white, proxy->buttonIconColorPass(),
                                         "PASS"),
          830, 40);
    // The action column shows a different look in each button: plain, with the star overlay,
    // disabled, and with an explicit icon width.
    auto undo = place(std::make_shared<ActionButton>(proxy->actionButtonSkin(), white,
                                                     proxy->buttonIconColorUndo(), "UNDO"),
                      830, 152);
    undo->setStarOverlayVsisible(true);
    auto fold = place(std::make_shared<ActionButton>(proxy->actionButtonSkin(), white,
                                                     proxy->buttonIconColorFold(), "FOLD"),
                      830, 264);
    fold->setEnabled(false);
    // Text size 24 and icon width 60 are passed here; the three buttons above leave both to the
    // defaults.
    place(std::make_shared<ActionButton>(proxy->actionButtonSkin(), white, proxy->buttonIconColorHint(),
                                         "HINT", 24, 60),
          830, 376);

    // A component-set check box with the catalogue's boxes.
    auto check = ui::Check::make(display::Image::make(proxy->checkBoxDefaultSkin()),
                                 display::Image::make(proxy->checkBoxSelectedSkin()));
    check->setText("Remind me of free mission slots");
    check->label()->setFontName(proxy->getGreenFont(28));
    check->label()->setFontSize(28);
    check->label()->setColor(0x3d6e12);
    check->setSelected(true);
    place(check, 400, 560);
  }

  std::shared_ptr<BitmapProxy> proxy;
  std::shared_ptr<display::Stage> stage;
};

TEST_F(WidgetsSceneTest, DrawsLikeTheReferencePicture) {
  buildScene();
  renderer->renderFrame(*stage);
  // The pixels are read before the frame is presented, because a back buffer need not keep its
  // contents after a swap.
  const auto frame = renderer->readPixels();
  renderer->present();
  ASSERT_TRUE(frame);

  // In update mode the frame has just become the reference and a comparison would prove nothing,
  // so the test ends here and is reported as skipped, not passed.
  if (test::updateReferencePicture(*stage, *frame, REFERENCE)) GTEST_SKIP() << "wrote " << REFERENCE;
  // A missing label or icon is far beyond the tolerance.
  EXPECT_TRUE(test::matchesReferencePicture(*stage, *frame, REFERENCE));
}

}  // namespace
}  // namespace tessilon
