#pragma once

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "platform/ui/TextInput.h"
#include "tessilon/view/online/OnlineBox.h"

namespace tessilon {

/// The nickname screen ("name"): a title, the nickname field, the line that shows the
/// nickname that will be stored and what of the typed text cannot be kept, and OK. The
/// field takes what the player types; OK and Enter dispatch "nameSelected" with the
/// nickname of the line (NicknameUtil), so what is shown is what is sent.
class OnlineNameInputBox : public OnlineBox {
 public:
  static constexpr const char* ALLOWED_CHARACTERS = "abcdefghijklmnopqrstuvwxyz1234567890";
  static constexpr std::size_t MAX_CHARS = 14;  ///< of the stored nickname
  /// Typing may go past MAX_CHARS: umlauts grow when written out, and a cut is reported
  /// on the line below rather than made silently in the field.
  static constexpr std::size_t MAX_TYPED_CHARS = 24;
  static constexpr const char* TITLE =
      "Please enter your unique online nickname!\n[max. 14 a-z letters and 0-9 numbers only]";
  static constexpr const char* PROMPT = "Your Nickname";
  static constexpr const char* STORED_AS = "Saved as: {0}";
  static constexpr const char* NOTHING_KEPT = "Please use letters or digits.";
  static constexpr const char* NOT_KEPT = "Cannot be kept: {0}";
  static constexpr const char* CUT = "Cut to 14 characters";

  OnlineNameInputBox();

  [[nodiscard]] const std::string& playerName() const { return _playerName; }
  /// The proposal; the field shows it (reduced) from the screen's next layout on.
  void setPlayerName(const std::string& name);
  /// The nickname that `text` is stored as (NicknameUtil).
  [[nodiscard]] static std::string restrictInput(const std::string& text);

  [[nodiscard]] const platform::ui::TextInputPtr& nameInput() const { return _input; }
  [[nodiscard]] const OnlineButtonPtr& okButton() const { return _ok; }
  [[nodiscard]] const platform::display::TextFieldPtr& titleField() const { return _title; }
  /// "Saved as: ..." for the field's text.
  [[nodiscard]] const platform::display::TextFieldPtr& storedField() const { return _stored; }
  /// What cannot be kept, or "" when everything typed is kept.
  [[nodiscard]] const platform::display::TextFieldPtr& notKeptField() const { return _notKept; }

 protected:
  void initialize() override;
  void update() override;

 private:
  void select();
  /// The two lines under the field follow its text.
  void showStoredName();

  std::string _playerName;
  bool _proposalPending = false;  ///< the field still has to take the proposal
  platform::ui::TextInputPtr _input;
  OnlineButtonPtr _ok;
  platform::display::TextFieldPtr _title, _stored, _notKept;
};

}  // namespace tessilon
