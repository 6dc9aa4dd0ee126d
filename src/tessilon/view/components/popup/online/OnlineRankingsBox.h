#pragma once

#include "platform/display/TextField.h"
#include "tessilon/view/components/popup/online/OnlineBox.h"

namespace tessilon {

/// The rankings screen ("rankings"): for now only the way back to the lobby and a
/// word that the rankings are not offered yet.
class OnlineRankingsBox : public OnlineBox {
 public:
  static constexpr const char* TEXT = "The online rankings are not available yet.";

  OnlineRankingsBox();
  [[nodiscard]] const OnlineButtonPtr& backButton() const { return _back; }
  [[nodiscard]] const platform::display::TextFieldPtr& textField() const { return _text; }

 protected:
  void initialize() override;
  void update() override;

 private:
  OnlineButtonPtr _back;
  platform::display::TextFieldPtr _text;
};

}  // namespace tessilon
