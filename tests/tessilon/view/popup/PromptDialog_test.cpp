/*
 * Feeds PromptDialog with records and checks what it shows, which handler a press calls, and
 * whether the labels stay within the accept button. The fixture creates the dialog but leaves
 * adding it to the stage to each test, because a record may arrive before or after that. Presses
 * are taps at stage positions, so they take the same route as a player's touch.
 */
#include "tessilon/view/components/popup/PromptDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tessilon/view/ScreenFixture.h"

namespace tessilon::test {
namespace {

class PromptDialogTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // A fatal assertion inside the base SetUp only returns from that function, so without this
    // check the code would carry on with a half-built fixture.
    if (HasFatalFailure()) return;
    dialog = std::make_shared<PromptDialog>();
    dialog->setPosition(480, 320);
  }
  void TearDown() override {
    // The dialog is still null if SetUp stopped early. It leaves its parent before the base
    // fixture takes the stage down.
    if (dialog) dialog->removeFromParent();
    dialog.reset();
    ScreenFixture::TearDown();
  }
  // Takes the button's bounds in stage coordinates and taps their middle, so the dialog's own
  // position needs no allowance.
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
  // The record is captured by reference. A copy of the shared pointer inside the record's own
  // handler would make the record own itself and keep it from being freed.
  prompt->acceptButtonHandler = [&](PromptDialogVO& p) {
    EXPECT_EQ(&p, prompt.get());
    ++accepted;
  };
  prompt->cancelButtonHandler = [&](PromptDialogVO&) { ++cancelled; };
  // The dialog is not on the stage yet, so the record has to be kept and still be in effect once
  // the dialog is added.
  dialog->setData(prompt);
  stage->addChild(dialog);

  EXPECT_EQ(dialog->message()->text(), "Log out now?");
  EXPECT_EQ(dialog->acceptButton()->text(), "LOG OUT");
  EXPECT_TRUE(dialog->acceptIcon()->visible());
  EXPECT_EQ(dialog->icon()->texture(), prompt->icon);
  press(*dialog->acceptButton());
  press(*dialog->cancelButton());
  // The second press shows that a handler is not used up by its first call.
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
  // A record left at its defaults: its empty label, missing icon and missing handlers must replace
  // those of the first, and pressing either button must do no harm.
  auto second = std::make_shared<PromptDialogVO>();
  dialog->setData(second);
  EXPECT_FALSE(dialog->acceptIcon()->visible());
  EXPECT_EQ(dialog->acceptButton()->text(), "");
  press(*dialog->acceptButton());
  press(*dialog->cancelButton());
  EXPECT_EQ(calls, 0) << "the old record's handler is gone";
}

TEST_F(PromptDialogTest, TheButtonsHoldTheirLabelsAndFillTheirCorner) {
  stage->addChild(dialog);
  const struct {
    const char* text;
    bool icon;
  } labels[] = {{"OK", true},
                {"LOGOUT", true},
                {"USE\n\"EXTRA UNDO\"", true},
                {"USE\n\"LEVEL UP\"", true},
                {"ONE\nTWO\nTHREE", true},
                {"Get a new password!", false},  // the login screen's, longer than the button at full size
                {"Get a new password!", true}};
  for (const auto& [text, icon] : labels) {
    SCOPED_TRACE(text);
    auto prompt = std::make_shared<PromptDialogVO>();
    prompt->message = "Sure?";
    prompt->acceptButtonLabel = text;
    if (icon) prompt->acceptButtonIcon = bitmap->promptUsePowerUpButtonIcon();
    dialog->setData(prompt);
    auto& label = *dialog->acceptButton()->label()->textField();
    const std::string shown = text;
    // Spaces and line breaks are left out because they put no character into the layout. USE and
    // "LEVEL UP" with its quotes give 3 + 6 + 3 = 12. Counting bytes works because the labels are
    // plain ASCII.
    const auto glyphs = static_cast<std::size_t>(
        std::count_if(shown.begin(), shown.end(), [](char c) { return c != ' ' && c != '\n'; }));
    EXPECT_EQ(label.layout().chars.size(), glyphs) << "every character of the label is drawn, none cut off";
    const auto& field = label;
    const auto drawn = const_cast<platform::display::TextField&>(field).textBounds();
    // The text bounds are in the field's own space, where any shrinking of the label does not
    // show. Both corners are carried to the stage so that they compare with the button's bounds
    // there.
    const auto topLeft = field.localToGlobal({drawn.x, drawn.y});
    const auto bottomRight = field.localToGlobal({drawn.right(), drawn.bottom()});
    const auto button = dialog->acceptButton()->getBounds(nullptr);
    EXPECT_GE(topLeft.y, button.y) << "the label's top stays on the button";
    EXPECT_LE(bottomRight.y, button.bottom()) << "and its bottom";
    EXPECT_LE(bottomRight.x, button.right());
  }
  // Measured inside the dialog this time, so the numbers compare with WIDTH wherever the dialog
  // stands.
  const auto accept = dialog->acceptButton()->getBounds(dialog.get());
  const auto cancel = dialog->cancelButton()->getBounds(dialog.get());
  EXPECT_GE(cancel.x, accept.right()) << "side by side";
  EXPECT_NEAR(cancel.right(), PromptDialog::WIDTH - 18, 1)
      << "the cancel button reaches the dialog's inner edge";
  EXPECT_NEAR(cancel.height, accept.height, 1);
}

}  // namespace
}  // namespace tessilon::test
