#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/interfaces/IPromptDialog.h"

namespace tessilon {

/// One question with an accept and a cancel button, 486 x 241 with its pivot at its
/// centre. It never hides itself: each handler of the record decides what follows.
class PromptDialog : public TessilonSprite, public IPromptDialog {
 public:
  static constexpr double WIDTH = 486;
  static constexpr double HEIGHT = 241;
  static constexpr double ACCEPT_HEIGHT = 71;
  static constexpr double ACCEPT_PADDING_TOP = 6;
  static constexpr double ACCEPT_PADDING_SIDE = 18;
  static constexpr double ACCEPT_GAP = 18;  ///< between the icon and the label
  static constexpr double ACCEPT_PADDING_BOTTOM = 4;
  static constexpr double ACCEPT_FONT_SIZE = 36;  ///< for a label of one line

  PromptDialog();
  ~PromptDialog() override;

  [[nodiscard]] PromptDialogPtr data() const override { return _data; }
  void setData(PromptDialogPtr prompt) override;

  // parts, for tests
  [[nodiscard]] const platform::ui::ButtonPtr& acceptButton() const { return _accept; }
  [[nodiscard]] const platform::ui::ButtonPtr& cancelButton() const { return _cancel; }
  [[nodiscard]] const platform::display::TextFieldPtr& message() const { return _message; }
  [[nodiscard]] const platform::display::ImagePtr& icon() const { return _icon; }
  [[nodiscard]] const platform::display::ImagePtr& acceptIcon() const { return _acceptIcon; }

 protected:
  void createChildren() override;
  void applyData() override;

 private:
  PromptDialogPtr _data;
  std::shared_ptr<platform::display::Scale9Image> _background;
  platform::display::ImagePtr _icon;  ///< from the image pool
  platform::display::TextFieldPtr _message;
  platform::ui::ButtonPtr _accept;
  platform::display::ImagePtr _acceptIcon;
  platform::ui::ButtonPtr _cancel;
};

}  // namespace tessilon
