/*
 * Lets the player enter a nickname and reports it as a popup event. Typed text, a proposed name
 * and the submitted name all pass through restrictInput, so the same character rule holds on each
 * path. A proposal is only stored when set and reaches the field in the next update, while OK and
 * Enter both end in select.
 */
#include "tessilon/view/components/popup/online/OnlineNameInputBox.h"

#include "platform/display/Image.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

namespace {
constexpr double TITLE_HEIGHT = 100;
constexpr double INPUT_WIDTH = 420;
constexpr double INPUT_HEIGHT = 72;
constexpr double GAP = 20;
constexpr std::uint32_t INPUT_COLOR = 0x333333;
constexpr std::uint32_t PROMPT_COLOR = 0xaaaaaa;
}  // namespace

OnlineNameInputBox::OnlineNameInputBox() : _input(platform::ui::TextInput::make()) {
  _input->setMaxChars(MAX_CHARS);
  _input->setRestrict("a-z0-9");
  _input->setPromptColor(PROMPT_COLOR);
  // The field is written only when the reduction changed something. Reducing twice gives the same
  // text, so a change event caused by setText finds nothing left to do and the cycle ends.
  _input->addEventListener(platform::display::Event::CHANGE, [this](platform::display::Event&) {
    const std::string reduced = restrictInput(_input->text());
    if (reduced != _input->text()) _input->setText(reduced);
  });
  _input->addEventListener(platform::ui::TextInput::ENTER, [this](platform::display::Event&) { select(); });
}

// Capitals are dropped, not lowered: "Max_7" becomes "ax7". The test goes byte by byte, and as no
// byte of a multi-byte UTF-8 character is in the ASCII list, such characters vanish whole. Length
// is not limited here; that is left to the field's setMaxChars.
std::string OnlineNameInputBox::restrictInput(const std::string& text) {
  const std::string_view allowed(ALLOWED_CHARACTERS);
  std::string out;
  for (const char c : text) {
    if (allowed.find(c) != std::string_view::npos) out += c;
  }
  return out;
}

void OnlineNameInputBox::setPlayerName(const std::string& name) {
  _playerName = name;
  _proposalPending = true;
  invalidate();
}

void OnlineNameInputBox::initialize() {
  const auto& p = TessilonSprite::bitmapProvider;
  _title = addText(800, TITLE_HEIGHT, 32);
  _title->setText(TITLE);
  if (p) {
    _input->setBackgroundSkin(platform::display::Image::make(p->popUpGameEndInput()));
    _input->setFont(p->getSizedFont(36), 36, INPUT_COLOR);
  }
  _input->setPrompt(PROMPT);
  _input->setPadding(12, 14, 12, 14);
  _input->setSize(INPUT_WIDTH, INPUT_HEIGHT);
  addChild(_input);
  _ok = OnlineButton::make("OK", nullptr, 200);
  _ok->setHorizontalAlign(platform::ui::Button::HorizontalAlign::Center);
  _ok->label()->setHAlign(platform::display::HAlign::Center);
  _ok->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event& e) {
    e.stopPropagation();
    select();
  });
  addChild(_ok);
}

void OnlineNameInputBox::update() {
  // The flag is cleared on first use, so later layouts, such as after a resize, do not overwrite
  // what the player has typed since.
  if (_proposalPending) {
    _proposalPending = false;
    _input->setText(restrictInput(_playerName));
  }
  // one centred column
  const double w = actualWidth();
  const double total = TITLE_HEIGHT + GAP + INPUT_HEIGHT + GAP + OnlineButton::HEIGHT;
  // On a screen lower than the column the start is held at 0, so the title stays in view and the
  // overflow falls at the bottom.
  double y = std::max(0.0, (actualHeight() - total) / 2);
  _title->setPosition((w - _title->width()) / 2, y);
  y += TITLE_HEIGHT + GAP;
  _input->setPosition((w - INPUT_WIDTH) / 2, y);
  y += INPUT_HEIGHT + GAP;
  _ok->setPosition((w - _ok->actualWidth()) / 2, y);
}

// The text is reduced once more before it is sent, so the event does not depend on the change
// listener having run. An empty name is dispatched too.
void OnlineNameInputBox::select() {
  _input->clearFocus();
  dispatchPopUpEvent(PopUpEvent::NAME_SELECTED, platform::mvc::Body(restrictInput(_input->text())));
}

}  // namespace tessilon
