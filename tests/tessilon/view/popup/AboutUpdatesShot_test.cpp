#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tessilon/model/constants/Constants.h"
#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/components/popup/AboutPopUpContent.h"
#include "tessilon/view/popup/PopUpFixture.h"

// The about and the updates screens drawn offscreen, compared with
// tests/tessilon/reference/popup/*.png. TESSILON_UPDATE_REFERENCES=1 writes the frames
// as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/popup";

class AboutUpdatesShotTest : public PopUpFixture, protected OffscreenWindow {
 protected:
  void SetUp() override {
    savedVersion = Constants::system().version;
    Constants::system().version = "1.6.0";  // the notes name it; the same picture on every build
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    PopUpFixture::SetUp();
  }
  void TearDown() override {
    auto& facade = TessilonFacade::instance();
    for (const char* name : {"AboutMediator", "UpdatesMediator"}) {
      if (facade.hasMediator(name)) facade.removeMediator(name);
    }
    PopUpFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
    Constants::system().version = savedVersion;
  }
  void expectLikeReference(const std::string& name) {
    renderer->renderFrame(*stage);
    const auto frame = renderer->readPixels();
    renderer->present();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(everyShownTextDraws(*stage));
    const auto reference = REFERENCES / (name + ".png");
    if (updateReferencePicture(*stage, *frame, reference)) GTEST_SKIP() << "wrote " << reference;
    EXPECT_TRUE(
        matchesReferencePicture(*stage, *frame, reference, {.clearlyOffPixels = 200, .meanDifference = 0.1}));
  }

  std::string savedVersion;
};

TEST_F(AboutUpdatesShotTest, TheAboutScreenShowsItsTextAndBothButtons) {
  send("ACTION_DISPLAY_ABOUT");
  animate(1);
  expectLikeReference("about_960x640");
}

// A text longer than its box (the release text fits; a longer one stands in), scrolled a
// little, shows the floating bar at its right edge: a thumb as long as the part in view,
// a little way down.
TEST_F(AboutUpdatesShotTest, TheScrolledAboutTextShowsItsScrollBar) {
  send("ACTION_DISPLAY_ABOUT");
  animate(1);
  const auto& text = frame->aboutContent()->text();
  text->setText(text->text() + "\n\n" + text->text() + "\n\n" + text->text());
  ASSERT_GT(text->maxVerticalScrollPosition(), 0) << "the about text is longer than its box";
  text->scrollBy(120);
  animate(0.2);
  ASSERT_TRUE(text->scrollBar()->isShown());
  expectLikeReference("about_scrolled_960x640");
}

TEST_F(AboutUpdatesShotTest, TheUpdatesScreenShowsTheNotesAndTheReward) {
  send("DISPLAY_UPDATE_DIALOG");
  animate(2);  // the reward images have landed
  expectLikeReference("updates_960x640");
}

}  // namespace
}  // namespace tessilon::test
