/*
 * Drives a text input through scripted touches, typed text and edit keys, then checks its text,
 * caret, selection, clip and events. Taps go through the fixture's touch processor, while typing
 * and keys go to the focus manager, which hands them to the field with the focus and switches the
 * recorded host on and off. Fields built by make() share one focus manager and one event list, so
 * a test with two fields sees their events interleaved.
 */
#include "platform/ui/TextInput.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInputHost.h"

namespace tessilon::platform::ui {
namespace {

// The window side, recorded: whether text input is on, where, and a clipboard.
class FakeHost final : public TextInputHost {
 public:
  void startTextInput(const display::Rectangle& r, KeyboardKind k) override {
    active = true;
    area = r;
    kind = k;
  }
  void stopTextInput() override { active = false; }
  std::string clipboardText() override { return clipboard; }
  void setClipboardText(const std::string& text) override { clipboard = text; }

  bool active = false;
  display::Rectangle area;
  KeyboardKind kind = KeyboardKind::Default;
  std::string clipboard;
};

// An input of 200 x 30 at (100, 100) with the fixture's font at its own size (a and b
// advance 6), padding 5 all round, and the events it dispatched.
class TextInputTest : public testing::UiFixture {
 public:
  void SetUp() override {
    // Registers the font "plain", which make() then asks for by name, so it runs before the field
    // is built.
    UiFixture::SetUp();
    input = make();
    input->setPosition(100, 100);
    stage->addChild(input);
  }
  TextInputPtr make() {
    auto field = TextInput::make();
    field->setFocusManager(&focus);
    field->setFont("plain", 10, 0x000000);
    field->setPadding(5, 5, 5, 5);
    field->setSize(200, 30);
    for (const char* type :
         {display::Event::CHANGE, TextInput::ENTER, TextInput::FOCUS_IN, TextInput::FOCUS_OUT}) {
      field->addEventListener(type, [this, type](display::Event&) { events.emplace_back(type); });
    }
    return field;
  }
  void type(const std::string& text) { focus.textTyped(text); }
  void key(EditKey k, bool shift = false) { focus.keyDown({k, shift}); }

  FakeHost host;
  // Declared after host, whose address it takes, so the host is built first and destroyed later.
  FocusManager focus{&host};
  TextInputPtr input;
  std::vector<std::string> events;
};

TEST_F(TextInputTest, TapFocusesAndStartsTextInputTypingThenReachesTheField) {
  EXPECT_FALSE(host.active);
  type("ab");
  EXPECT_EQ(input->text(), "");  // no focus: typing goes nowhere
  input->setKeyboardKind(KeyboardKind::Email);
  // The box spans 100 to 300 across and 100 to 130 down, so this point lies inside it.
  tap(150, 115);
  ASSERT_TRUE(input->hasFocus());
  EXPECT_TRUE(host.active);
  EXPECT_EQ(host.kind, KeyboardKind::Email);
  // The host gets the text area in stage coordinates, not the whole box: 100 + 5 padding is 105,
  // and 200 - 5 - 5 leaves a width of 190.
  EXPECT_DOUBLE_EQ(host.area.x, 105);
  EXPECT_DOUBLE_EQ(host.area.y, 105);
  EXPECT_DOUBLE_EQ(host.area.width, 190);
  type("ab");
  type("\xC3\xA4");
  EXPECT_EQ(input->text(), "ab\xC3\xA4");
  // One change for each typed chunk, not for each character: "ab" gives one, the two-byte letter
  // the other. The "ab" typed without focus left no event.
  EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "change"}));
}

TEST_F(TextInputTest, PressElsewhereTakesTheFocusAndStopsTextInput) {
  input->setFocus();
  ASSERT_TRUE(host.active);
  auto other = quad(50, 50);
  other->setPosition(500, 500);
  stage->addChild(other);
  // Tells the manager directly which object was pressed; no touch passes through the stage here.
  focus.pointerDown(input.get());  // a press on the field keeps it
  EXPECT_TRUE(input->hasFocus());
  focus.pointerDown(other.get());
  EXPECT_FALSE(input->hasFocus());
  EXPECT_FALSE(host.active);
  EXPECT_EQ(events.back(), "focusOut");
}

TEST_F(TextInputTest, OneFocusAtATime) {
  auto second = make();
  second->setPosition(100, 200);
  stage->addChild(second);
  input->setFocus();
  second->setFocus();
  EXPECT_FALSE(input->hasFocus());
  EXPECT_TRUE(second->hasFocus());
  // The old field's focusOut comes before the new field's focusIn, so a listener does not see two
  // fields focused at once.
  EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "focusOut", "focusIn"}));
  type("a");
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(second->text(), "a");
  EXPECT_DOUBLE_EQ(host.area.y, 205);
}

TEST_F(TextInputTest, LeavingTheStageGivesTheFocusUp) {
  input->setFocus();
  // Nobody tells the focus manager here: leaving the stage must by itself clear the focus and stop
  // the host.
  input->removeFromParent();
  EXPECT_FALSE(input->hasFocus());
  EXPECT_FALSE(host.active);
  EXPECT_EQ(focus.focus(), nullptr);
}

TEST_F(TextInputTest, EnterDispatchesAndEscapeGivesUpTheFocus) {
  input->setFocus();
  type("ab");
  key(EditKey::Enter);
  EXPECT_EQ(events.back(), "enter");
  EXPECT_TRUE(input->hasFocus());
  key(EditKey::Escape);
  EXPECT_FALSE(input->hasFocus());
  EXPECT_EQ(events.back(), "focusOut");
}

TEST_F(TextInputTest, TabHandsTheFocusOnInDrawingOrderAndKeepsWhatWasTyped) {
  // a form: input, a hidden input, a not editable one, and one inside a container
  auto hidden = make();
  hidden->setVisible(false);
  auto locked = make();
  locked->setEditable(false);
  auto group = std::make_shared<display::Sprite>();
  auto last = make();
  // One level down, so the search for the next field has to go into containers and not just along
  // the stage's children.
  group->addChild(last);
  for (const auto& child : std::vector<display::DisplayObjectPtr>{hidden, locked, group})
    stage->addChild(child);
  input->setFocus();
  type("kim@example.com");
  key(EditKey::Tab);
  ASSERT_TRUE(last->hasFocus()) << "hidden and not editable inputs are passed over";
  type("secret");
  EXPECT_EQ(input->text(), "kim@example.com");
  EXPECT_EQ(last->text(), "secret");
  EXPECT_TRUE(host.active) << "text input stays on between the two";
  key(EditKey::Tab);
  EXPECT_TRUE(input->hasFocus()) << "round to the first";
  // The focus is on the first field, so going back wraps round to the last.
  key(EditKey::Tab, true);
  EXPECT_TRUE(last->hasFocus()) << "Shift+Tab goes back";
  // alone on its stage, an input gives the focus up
  group->removeFromParent();
  // The hidden and the locked input are still on the stage, but neither can take the focus, so Tab
  // finds no other field.
  input->setFocus();
  key(EditKey::Tab);
  EXPECT_EQ(focus.focus(), nullptr);
  EXPECT_FALSE(host.active);
}

TEST_F(TextInputTest, CaretFollowsTheGlyphAdvances) {
  input->setText("abab");
  input->setFocus();
  EXPECT_TRUE(input->caretVisible());
  // setText left the caret behind the last glyph: 4 advances of 6 make 24, after the left padding
  // of 5.
  EXPECT_DOUBLE_EQ(input->caretX(), 5 + 24);
  key(EditKey::Left);
  key(EditKey::Left);
  EXPECT_EQ(input->caretIndex(), 2u);
  EXPECT_DOUBLE_EQ(input->caretX(), 5 + 12);
  key(EditKey::Home);
  EXPECT_DOUBLE_EQ(input->caretX(), 5);
  // With Shift the end where the caret stood, 0 after Home, stays fixed and the other moves to 4.
  key(EditKey::End, true);
  EXPECT_EQ(input->selectionBegin(), 0u);
  EXPECT_EQ(input->selectionEnd(), 4u);
  EXPECT_FALSE(input->caretVisible());  // the selection shows instead
}

TEST_F(TextInputTest, PressPlacesTheCaretAtTheNearestGapAndDragSelects) {
  input->setText("abab");
  // glyph gaps at 105, 111, 117, 123, 129 on the stage
  down(100 + 5 + 13, 115);
  // 13 into the text is 1 away from the gap at 12 and 5 from the one at 18, so index 2 wins.
  EXPECT_EQ(input->caretIndex(), 2u);
  move(100 + 5 + 23, 115);
  up(100 + 5 + 23, 115);
  // The press fixed one end at 2; the drag to 23 is nearest the gap at 24, index 4.
  EXPECT_EQ(input->selectionBegin(), 2u);
  EXPECT_EQ(input->selectionEnd(), 4u);
  down(100 + 150, 115);  // past the text: the end
  up(100 + 150, 115);
  EXPECT_EQ(input->caretIndex(), 4u);
  // A selection kept from the drag would still begin at 2, so the new press has dropped it.
  EXPECT_EQ(input->selectionBegin(), 4u);
}

TEST_F(TextInputTest, CopyCutAndPasteThroughTheHostClipboard) {
  input->setText("abba");
  input->setFocus();
  // The end is exclusive: 1 to 3 covers the two letters b.
  input->selectRange(1, 3);
  key(EditKey::Copy);
  EXPECT_EQ(host.clipboard, "bb");
  key(EditKey::Cut);
  EXPECT_EQ(input->text(), "aa");
  host.clipboard = "x\ny\xC3\xA4";
  key(EditKey::Paste);
  // The cut left the caret between the two a's, so the paste lands there. The literal is split
  // because a hex escape swallows the hex digits after it, and a is one.
  EXPECT_EQ(input->text(),
            "axy\xC3\xA4"
            "a");  // the line break does not enter
  key(EditKey::SelectAll);
  key(EditKey::Backspace);
  EXPECT_EQ(input->text(), "");
}

TEST_F(TextInputTest, PasswordShowsDotsAndIsNeverCopied) {
  input->setDisplayAsPassword(true);
  input->setText("secret");
  input->setFocus();
  EXPECT_EQ(input->textField()->text(), "******");  // the fixture's font has no dot
  // 8226 is the bullet, U+2022, whose UTF-8 bytes E2 80 A2 are expected six times below.
  display::TextField::registerBitmapFont(
      "dotted",
      display::BitmapFont::parse("info face=d size=10\ncommon lineHeight=12\npage id=0 file=p.png\n"
                                 "char id=8226 x=0 y=0 width=4 height=4 xoffset=0 yoffset=4 xadvance=5\n"));
  display::TextField::getBitmapFont("dotted")->setPageTexture(0, display::Texture::empty(16, 16));
  // Changing the font after the text was set must choose the password character again.
  input->setFont("dotted", 10, 0);
  EXPECT_EQ(input->textField()->text(),
            "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  EXPECT_DOUBLE_EQ(input->caretX(), 5 + 30);
  // The fixture's TearDown unregisters "plain" and no other font, so this test takes out its own.
  display::TextField::unregisterBitmapFont("dotted");
  host.clipboard = "before";
  key(EditKey::SelectAll);
  key(EditKey::Copy);
  key(EditKey::Cut);
  EXPECT_EQ(host.clipboard, "before");
  EXPECT_EQ(input->text(), "secret");  // a cut that copies nothing removes nothing
  // The refused cut kept the selection, so one Backspace empties the whole text.
  key(EditKey::Backspace);
  EXPECT_EQ(input->text(), "");
}

TEST_F(TextInputTest, PromptShowsOnlyWhileEmpty) {
  input->setPrompt("Your name");
  EXPECT_TRUE(input->promptField()->visible());
  EXPECT_EQ(input->promptField()->text(), "Your name");
  input->setFocus();
  type("a");
  EXPECT_FALSE(input->promptField()->visible());
  key(EditKey::Backspace);
  // The field still has the focus: the empty text alone brings the prompt back.
  EXPECT_TRUE(input->promptField()->visible());
}

// The font knows a, b and the blank: 40 of them advance 6 each, 240 points in a box of 190.
TEST_F(TextInputTest, APromptLongerThanTheBoxIsDrawnSmallerNotCut) {
  std::string prompt;
  for (int i = 0; i < 40; ++i) prompt += i % 2 ? "a" : "b";
  input->setPrompt(prompt);
  const auto& field = input->promptField();
  EXPECT_EQ(field->layout().chars.size(), 40u) << "every glyph drawn";
  // Fitting 240 into 190 takes a scale of about 0.79, so a size near 7.9 instead of 10.
  EXPECT_LT(field->usedFontSize(), 10);
  EXPECT_LE(field->textBounds().right(), 190 + 1e-9) << "inside the box less its padding";
  // The size is worked out anew for each prompt, so the earlier shrinking does not stick.
  input->setPrompt("ab");
  EXPECT_EQ(field->usedFontSize(), 10) << "a prompt that fits keeps its size";
}

TEST_F(TextInputTest, LimitAndRestrictionApplyToTypingAndPasting) {
  input->setMaxChars(3);
  input->setRestrict("a-z");
  input->setFocus();
  type(
      "aB\xC3\xA4"
      "bcd");
  // The restriction works before the limit: B and the two-byte letter drop out, leaving abcd, of
  // which three fit. Cutting to three characters first would have left just a.
  EXPECT_EQ(input->text(), "abc");
  EXPECT_EQ(events.size(), 2u);  // focusIn, one change
  type("a");
  EXPECT_EQ(events.size(), 2u);  // nothing changed: no change event
}

TEST_F(TextInputTest, LongTextScrollsSoTheCaretStaysInTheBox) {
  input->setFocus();
  type(std::string(60, 'a'));  // 360 wide in a box of 190
  // caretX is measured in the input after scrolling, so it stays between the paddings, 5 and 195,
  // though the text is 360 wide.
  EXPECT_GE(input->caretX(), 5);
  EXPECT_LE(input->caretX(), 195);
  key(EditKey::Home);
  EXPECT_DOUBLE_EQ(input->caretX(), 5);
}

// Where no text lies beyond an edge the clip reaches into the padding, so a glyph
// overhanging its advance is not cut; where text runs on past it, the clip holds there.
TEST_F(TextInputTest, TheClipReachesIntoThePaddingOnlyWhereNoTextLiesBeyond) {
  struct Case {
    const char* name;
    std::size_t length;
    bool toStart;
    double left, right;  ///< the clip's edges in the input
  };
  // Four letters are 24 wide and fit into 190, so both edges open to 0 and 200. Sixty are 360
  // wide: with the caret at the end, text lies beyond the left edge, which holds at 5; after Home
  // it lies beyond the right one, which holds at 195.
  for (const Case& c : {Case{"short", 4, false, 0, 200}, Case{"long, at its end", 60, false, 5, 200},
                        Case{"long, at its start", 60, true, 0, 195}}) {
    SCOPED_TRACE(c.name);
    input->setText("");
    input->setFocus();
    type(std::string(c.length, 'a'));
    if (c.toStart) key(EditKey::Home);
    const auto* content = input->textField()->parent();
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->clipRect());
    const auto clip = *content->clipRect();
    // The clip is relative to its container, so the container's x is added to get an edge in the
    // input.
    EXPECT_DOUBLE_EQ(content->x() + clip.x, c.left);
    EXPECT_DOUBLE_EQ(content->x() + clip.x + clip.width, c.right);
  }
}

TEST_F(TextInputTest, ANotEditableInputTakesNoFocus) {
  input->setEditable(false);
  // The same point that focuses an editable field in the first test.
  tap(150, 115);
  EXPECT_FALSE(input->hasFocus());
  EXPECT_FALSE(host.active);
}

}  // namespace
}  // namespace tessilon::platform::ui
