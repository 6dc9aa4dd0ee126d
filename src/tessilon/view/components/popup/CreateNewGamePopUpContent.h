#pragma once

#include <array>
#include <string>

#include "platform/display/TextField.h"
#include "tessilon/view/components/popup/WheelPopUpContent.h"

namespace tessilon {

/// The new game screen: the wheel with the names and explanations of the chosen game
/// type and rule mode beside it. Start dispatches "popupSelect" (bubbling) with a
/// GameMetaVO of the selection.
class CreateNewGamePopUpContent : public WheelPopUpContent {
 public:
  CreateNewGamePopUpContent();
  ~CreateNewGamePopUpContent() override;

  [[nodiscard]] std::string title() const override;
  void setSelectedGameType(std::int32_t type) override;
  void setSelectedGameMode(std::int32_t mode) override;

  /// Type title, type description, mode title, mode description.
  [[nodiscard]] std::array<std::string, 4> texts() const;

 protected:
  void createChildren() override;
  [[nodiscard]] std::string startButtonText() const override;
  [[nodiscard]] platform::display::TexturePtr startButtonIcon() const override;
  [[nodiscard]] platform::display::TexturePtr activateButtonIcon() const override;
  void startButtonTriggered() override;

 private:
  void showType();
  void showMode();

  std::array<platform::display::TextFieldPtr, 4> _texts;
};

}  // namespace tessilon
