#pragma once

#include <memory>
#include <string>

#include "platform/display/Scale9Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollingText.h"
#include "tessilon/view/components/popup/PopUpContent.h"

namespace tessilon {

/// The about screen: a scrolling text about the game in a frame, a button that writes
/// feedback by mail (bottom left) and one that plays the tutorial again (bottom right).
/// The buttons dispatch "popupSelect" (not bubbling) with true and false. Not timed.
class AboutPopUpContent : public PopUpContent {
 public:
  static constexpr double BUTTON_ROW = 76;  ///< below the text frame
  static constexpr double TEXT_WIDTH = 870;
  static constexpr double TEXT_HEIGHT = 418;

  AboutPopUpContent();

  [[nodiscard]] std::string title() const override;
  void updateLayout(const Rectangle& area) override;

  // parts, for the mediator's tests and pictures
  [[nodiscard]] const platform::ui::ScrollingTextPtr& text() const { return _text; }
  [[nodiscard]] const platform::ui::ButtonPtr& feedbackButton() const { return _feedback; }
  [[nodiscard]] const platform::ui::ButtonPtr& restartButton() const { return _restart; }
  [[nodiscard]] const std::shared_ptr<platform::display::Scale9Image>& textFrame() const { return _frame; }

 protected:
  void createChildren() override;
  [[nodiscard]] bool tracksDisplayTime() const override { return false; }

 private:
  [[nodiscard]] platform::ui::ButtonPtr makeButton(const platform::display::TexturePtr& skin,
                                                   const std::string& label, bool choice);
  void applyLayout();

  std::shared_ptr<platform::display::Scale9Image> _frame;
  platform::ui::ScrollingTextPtr _text;
  platform::ui::ButtonPtr _feedback, _restart;
};

}  // namespace tessilon
