/*
 * Lets the player type a nickname and shows beneath the field what will really be stored of it. A
 * proposed name waits behind a flag until the next layout pass puts it into the field; from then
 * on each change of the text recomputes the two lines below. Those lines and the dispatched event
 * both go through NicknameUtil, so the preview and the name sent agree. Layout stacks everything
 * in one centred column.
 */
#include "tessilon/view/online/OnlineNameInputBox.h"

#include "platform/display/BitmapFont.h"
#include "platform/display/Image.h"
#include "platform/ui/TextEditBuffer.h"
#include "tessilon/model/online/NicknameUtil.h"
#include "tessilon/util/Log.h"
#include "tessilon/view/TessilonSprite.h"
#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

namespace {
constexpr double TITLE_HEIGHT = 100;
constexpr double INPUT_WIDTH = 420;
constexpr double INPUT_HEIGHT = 72;
constexpr double GAP = 20;
constexpr double LINE_HEIGHT = 34;
constexpr double LINE_WIDTH = 800;
constexpr std::uint32_t INPUT_COLOR = 0x333333;
constexpr std::uint32_t PROMPT_COLOR = 0xaaaaaa;
constexpr std::uint32_t STORED_COLOR = 0x3f7a12;   ///< dark green: readable on the white box
constexpr std::uint32_t WARNING_COLOR = 0xb8520f;  ///< dark orange, also readable on white
}  // namespace

OnlineNameInputBox::OnlineNameInputBox() : _input(platform::ui::TextInput::make()) {
  // Any text may be typed: the line under the field shows what is stored of it.
  _input->setMaxChars(MAX_TYPED_CHARS);
  _input->setPromptColor(PROMPT_COLOR);
  _input->addEventListener(platform::display::Event::CHANGE,
                           [this](platform::display::Event&) { showStoredName(); });
  _input->addEventListener(platform::ui::TextInput::ENTER, [this](platform::display::Event&) { select(); });
}

std::string OnlineNameInputBox::restrictInput(const std::string& text) {
  return NicknameUtil::fromText(text).name;
}

void OnlineNameInputBox::setPlayerName(const std::string& name) {
  _playerName = name;
  _proposalPending = true;
  invalidate();
}

void OnlineNameInputBox::initialize() {
  // The bitmap provider may be null; the field then goes without skin and font, while the rest of
  // the screen is still built.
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
  _stored = addText(LINE_WIDTH, LINE_HEIGHT, 28, false, STORED_COLOR);
  _notKept = addText(LINE_WIDTH, LINE_HEIGHT, 26, false, WARNING_COLOR);
  _ok = OnlineButton::make("OK", nullptr, 200);
  _ok->setHorizontalAlign(platform::ui::Button::HorizontalAlign::Center);
  _ok->label()->setHAlign(platform::display::HAlign::Center);
  _ok->addEventListener(platform::display::Event::TRIGGERED, [this](platform::display::Event& e) {
    // The button's own event ends here, so the parents of this screen hear of the choice through
    // the pop-up event from select().
    e.stopPropagation();
    select();
  });
  addChild(_ok);
}

void OnlineNameInputBox::update() {
  // Clearing the flag makes the proposal a one-time write: later layouts, such as after a resize,
  // leave the player's typing alone. A new setPlayerName() replaces it, even with the same name.
  if (_proposalPending) {
    _proposalPending = false;
    // the proposal as it was written (a score name, an account name), so the line
    // below shows the player what becomes of it
    const auto chars = platform::display::BitmapFont::decodeUtf8(_playerName);
    // Cutting happens on decoded characters, not bytes, so a multi-byte UTF-8 letter is never
    // split at the limit of 24.
    _input->setText(platform::ui::encodeUtf8(chars.substr(0, MAX_TYPED_CHARS)));
    showStoredName();
  }
  // one centred column
  const double w = actualWidth();
  const double total = TITLE_HEIGHT + GAP + INPUT_HEIGHT + 2 * LINE_HEIGHT + GAP + OnlineButton::HEIGHT;
  // The fixed parts add up to 280 plus the button height. On a screen lower than that the column
  // starts at 0 and runs over the bottom rather than the top.
  double y = std::max(0.0, (actualHeight() - total) / 2);
  _title->setPosition((w - _title->width()) / 2, y);
  y += TITLE_HEIGHT + GAP;
  _input->setPosition((w - INPUT_WIDTH) / 2, y);
  y += INPUT_HEIGHT;
  _stored->setPosition((w - LINE_WIDTH) / 2, y);
  y += LINE_HEIGHT;
  _notKept->setPosition((w - LINE_WIDTH) / 2, y);
  y += LINE_HEIGHT + GAP;
  _ok->setPosition((w - _ok->actualWidth()) / 2, y);
}

void OnlineNameInputBox::showStoredName() {
  // The change listener exists from construction on, but the lines only from initialize() on.
  if (!_stored) return;
  const auto nickname = NicknameUtil::fromText(_input->text());
  using platform::mvc::Body;
  // An untouched field leaves the line blank; the hint appears when something was typed and
  // nothing of it remains.
  _stored->setText(nickname.name.empty() ? (_input->text().empty() ? "" : NOTHING_KEPT)
                                         : Log::format(STORED_AS, {Body(nickname.name)}));
  std::string notKept;
  for (const auto& character : nickname.dropped) {
    notKept += (notKept.empty() ? "" : ", ") + NicknameUtil::describe(character);
  }
  std::string line = notKept.empty() ? "" : Log::format(NOT_KEPT, {Body(notKept)});
  // Two dropped characters described as A and B plus a cut give "Cannot be kept: A, B; Cut to 14
  // characters".
  if (nickname.cut) line += (line.empty() ? "" : "; ") + std::string(CUT);
  _notKept->setText(line);
}

void OnlineNameInputBox::select() {
  _input->clearFocus();
  // The nickname may be empty here and is dispatched all the same, so the listener has to deal
  // with that case.
  dispatchPopUpEvent(PopUpEvent::NAME_SELECTED, platform::mvc::Body(restrictInput(_input->text())));
}

}  // namespace tessilon
