#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tessilon/support/OffscreenWindow.h"
#include "tessilon/support/ReferencePicture.h"
#include "tessilon/support/SourceTree.h"
#include "tessilon/view/components/popup/LoginPopUpContent.h"
#include "tessilon/view/mediators/EffectLayerMediator.h"
#include "tessilon/view/popup/PopUpFixture.h"

// The login screen drawn offscreen as a player meets it: the account choice, the empty
// e-mail form, the form filled in (the password masked), the banner of a check that
// failed and the question before a new password is asked for, compared with
// tests/tessilon/reference/login/*.png.
// TESSILON_UPDATE_REFERENCES=1 writes the frames as the new references instead.
namespace tessilon::test {
namespace {

using namespace platform;
using Button = LoginPopUpContent::Button;

const std::filesystem::path REFERENCES = sourceTree() / "tests/tessilon/reference/login";

enum class State { Choice, EmptyForm, Typed, Error, ForgotPassword };

struct Shot {
  const char* name;
  State state;
};

class LoginScreenShotTest : public PopUpFixture,
                            protected OffscreenWindow,
                            public ::testing::WithParamInterface<Shot> {
 protected:
  void SetUp() override {
    ASSERT_EQ(openWindow(960, 640), "");
    textures = factory.get();
    PopUpFixture::SetUp();
    if (HasFatalFailure()) return;
    // the banners of the checks
    TessilonFacade::instance().registerMediator(
        BaseMediator::make<EffectLayerMediator>(root->effectLayer(), root));
  }
  void TearDown() override {
    if (registered(EffectLayerMediator::NAME))
      TessilonFacade::instance().removeMediator(EffectLayerMediator::NAME);
    if (registered("LoginMediator")) TessilonFacade::instance().removeMediator("LoginMediator");
    PopUpFixture::TearDown();
    stage.reset();
    bitmap.reset();
    closeWindow();
  }
};

TEST_P(LoginScreenShotTest, LooksAsThePlayerMeetsIt) {
  const Shot& shot = GetParam();
  create(GameType::SINGLE_PLAYER, 0);
  animate(1);
  send("DISPLAY_LOGIN_DIALOG");
  animate(2);
  auto content = frame->loginContent();
  if (shot.state != State::Choice) {
    tapOn(*content->accountButton(Button::User));
    animate(1);
  }
  if (shot.state == State::Typed || shot.state == State::Error || shot.state == State::ForgotPassword) {
    content->emailInput()->setText(shot.state == State::Error ? "kim@example" : "kim.lee@example.com");
    content->passwordInput()->setText("hunter2");
  }
  if (shot.state == State::ForgotPassword) {
    tapOn(*content->forgotPasswordButton());
    animate(1.2);  // the prompt has come in
  }
  if (shot.state == State::Error) {
    tapOn(*content->loginButton());
    animate(1.2);  // the banner stands
  }

  renderer->renderFrame(*stage);
  const auto picture = renderer->readPixels();
  renderer->present();
  ASSERT_TRUE(picture);
  const auto reference = REFERENCES / (std::string(shot.name) + ".png");
  if (updateReferencePicture(*stage, *picture, reference)) GTEST_SKIP() << "wrote " << reference;
  EXPECT_TRUE(matchesReferencePicture(*stage, *picture, reference));
}

INSTANTIATE_TEST_SUITE_P(Login, LoginScreenShotTest,
                         ::testing::Values(Shot{"account_choice", State::Choice},
                                           Shot{"form_empty", State::EmptyForm},
                                           Shot{"form_typed", State::Typed}, Shot{"form_error", State::Error},
                                           Shot{"forgot_password", State::ForgotPassword}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessilon::test
