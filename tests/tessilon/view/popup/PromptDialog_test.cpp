#include "tessilon/view/components/popup/PromptDialog.h"

#include <gtest/gtest.h>

#include "tessilon/view/ScreenFixture.h"

namespace tessilon::test {
namespace {

class PromptDialogTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    dialog = std::make_shared<PromptDialog>();
    dialog->setPosition(480, 320);
  }
  void TearDown() override {
    if (dialog) dialog->removeFromParent();
    dialog.reset();
    ScreenFixture::TearDown();
  }
  void press(const platform::display::DisplayObject& button) {
    const auto b = button.getBounds(nullptr);
    tap({b.x + b.width / 2, b.y + b.height / 2});
  }
  std::shared_ptr<PromptDialog> dialog;
};

TEST_F(PromptDialogTest, ARecordSetBeforeTheStageIsShownAndItsHandlersAreCalled) {
  auto prompt = std::make_shared<PromptDialogVO>();
  prompt->message = "Log out now?";
  prompt->icon = bitmap->buttonIconColorRewards();
  prompt->acceptButtonLabel = "LOG OUT";
  prompt->acceptButtonIcon = bitmap->buttonIconColorNew();
  int accepted = 0, cancelled = 0;
  prompt->acceptButtonHandler = [&](PromptDialogVO& p) {
    EXPECT_EQ(&p, prompt.get());
    ++accepted;
  };
  prompt->cancelButtonHandler = [&](PromptDialogVO&) { ++cancelled; };
  dialog->setData(prompt);
  stage->addChild(dialog);

  EXPECT_EQ(dialog->message()->text(), "Log out now?");
  EXPECT_EQ(dialog->acceptButton()->text(), "LOG OUT");
  EXPECT_TRUE(dialog->acceptIcon()->visible());
  EXPECT_EQ(dialog->icon()->texture(), prompt->icon);
  press(*dialog->acceptButton());
  press(*dialog->cancelButton());
  press(*dialog->cancelButton());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(dialog->parent(), stage.get()) << "the dialog never hides itself";
}

TEST_F(PromptDialogTest, ARecordWithoutHandlersOrIconReplacesTheLastOne) {
  stage->addChild(dialog);
  auto first = std::make_shared<PromptDialogVO>();
  first->acceptButtonIcon = bitmap->buttonIconColorNew();
  int calls = 0;
  first->acceptButtonHandler = [&](PromptDialogVO&) { ++calls; };
  dialog->setData(first);
  auto second = std::make_shared<PromptDialogVO>();
  dialog->setData(second);
  EXPECT_FALSE(dialog->acceptIcon()->visible());
  EXPECT_EQ(dialog->acceptButton()->text(), "");
  press(*dialog->acceptButton());
  press(*dialog->cancelButton());
  EXPECT_EQ(calls, 0) << "the old record's handler is gone";
}

}  // namespace
}  // namespace tessilon::test
