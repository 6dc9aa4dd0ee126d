#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon::platform::display {
class Texture;
}

namespace tessilon {

/// A yes/no prompt for the effects layer: sent as the body of
/// "SHOW_PROMPT_DIALOG_EFFECT"; the handlers decide what follows.
class PromptDialogVO : public platform::mvc::Record {
 public:
  using Handler = std::function<void(PromptDialogVO& prompt)>;

  std::string message;                               ///< the prompt text
  std::shared_ptr<platform::display::Texture> icon;  ///< picture shown with the text
  std::string acceptButtonLabel;
  std::shared_ptr<platform::display::Texture> acceptButtonIcon;  ///< none hides the button's picture
  Handler acceptButtonHandler;                                   ///< none: pressing does nothing
  Handler cancelButtonHandler;                                   ///< none: pressing does nothing
  platform::mvc::Body data;                                      ///< free data for the handlers
};

using PromptDialogPtr = std::shared_ptr<PromptDialogVO>;

}  // namespace tessilon
