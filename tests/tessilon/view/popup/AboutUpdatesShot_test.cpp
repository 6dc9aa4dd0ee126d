#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <string>

#include "platform/assets/RendererTextureFactory.h"
#include "platform/render/SdlRenderer.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/support/VisibleText.h"
#include "tessilon/view/popup/PopUpFixture.h"

// The about and the updates screens drawn offscreen, compared with
// tests/tessilon/reference/popup/*.png. TESSILON_UPDATE_REFERENCES=1 writes the frames
// as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/popup";

class AboutUpdatesShotTest : public PopUpFixture {
 protected:
#if defined(__SANITIZE_ADDRESS__)
  // Mesa keeps allocations past its unloading.
  __lsan::ScopedDisabler _mesaLeaks;
#endif
  void SetUp() override {
    savedVersion = Constants::SYSTEM.version;
    Constants::SYSTEM.version = "1.6.0";  // the notes name it; the same picture on every build
    render::SdlRenderer::Options options;
    options.windowWidth = 960;
    options.windowHeight = 640;
    options.hidden = true;
    std::string error;
    renderer = render::SdlRenderer::create(options, &error);
    ASSERT_TRUE(renderer) << error;
    renderer->setLogicalSize(960, 640);
    factory = std::make_unique<assets::RendererTextureFactory>(*renderer);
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
    factory.reset();
    renderer.reset();
    Constants::SYSTEM.version = savedVersion;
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
  std::unique_ptr<render::SdlRenderer> renderer;
  std::unique_ptr<assets::RendererTextureFactory> factory;
};

TEST_F(AboutUpdatesShotTest, TheAboutScreenShowsItsTextAndBothButtons) {
  send("ACTION_DISPLAY_ABOUT");
  animate(1);
  expectLikeReference("about_960x640");
}

TEST_F(AboutUpdatesShotTest, TheUpdatesScreenShowsTheNotesAndTheReward) {
  send("DISPLAY_UPDATE_DIALOG");
  animate(2);  // the reward images have landed
  expectLikeReference("updates_960x640");
}

}  // namespace
}  // namespace tessilon::test
