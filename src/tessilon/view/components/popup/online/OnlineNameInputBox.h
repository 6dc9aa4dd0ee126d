#pragma once

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "platform/ui/TextInput.h"
#include "tessilon/view/components/popup/online/OnlineBox.h"

namespace tessilon {

/// The nickname screen ("name"): a title, the nickname field (at most 14 of a-z and
/// 0-9) and OK. Every change of the field is reduced to the allowed characters; OK and
/// Enter dispatch "nameSelected" with the reduced text.
class OnlineNameInputBox : public OnlineBox {
 public:
  static constexpr const char* ALLOWED_CHARACTERS = "abcdefghijklmnopqrstuvwxyz1234567890";
  static constexpr std::size_t MAX_CHARS = 14;
  static constexpr const char* TITLE =
      "Please enter your unique online nickname!\n[max. 14 a-z letters and 0-9 numbers only]";
  static constexpr const char* PROMPT = "Your Nickname";

  OnlineNameInputBox();

  [[nodiscard]] const std::string& playerName() const { return _playerName; }
  /// The proposal; the field shows it (reduced) from the screen's next layout on.
  void setPlayerName(const std::string& name);
  /// Keeps the allowed characters in their order and drops everything else.
  [[nodiscard]] static std::string restrictInput(const std::string& text);

  [[nodiscard]] const platform::ui::TextInputPtr& nameInput() const { return _input; }
  [[nodiscard]] const OnlineButtonPtr& okButton() const { return _ok; }
  [[nodiscard]] const platform::display::TextFieldPtr& titleField() const { return _title; }

 protected:
  void initialize() override;
  void update() override;

 private:
  void select();

  std::string _playerName;
  bool _proposalPending = false;  ///< the field still has to take the proposal
  platform::ui::TextInputPtr _input;
  OnlineButtonPtr _ok;
  platform::display::TextFieldPtr _title;
};

}  // namespace tessilon
