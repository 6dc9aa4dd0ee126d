/*
 * Feeds hand-made SDL events through two stages: translation into plain value types with stage
 * coordinates, then routing of those values to the touch processor or the focused field.
 * Translation needs only the event and a viewport, so no window is opened. Routing is checked by
 * its effects, such as the touch phases heard, scroll amounts and the field's text and selection,
 * as well as by its return value. For a pointer press, keys are routed first and touches second,
 * so focus can move before the touch is seen.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/ScrollEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInput.h"

namespace tessilon::platform::render {
namespace {

// A 960 x 640 stage in a 1920 x 1080 window: scale min(2, 1.6875) = 1.6875, with
// bars of (1920 - 1620) / 2 = 150 pixels left and right.
const Viewport VIEWPORT = Viewport::fit(960, 640, 1920, 1080, 1920);

// The coordinates are window points. With VIEWPORT the window is as wide in points as its output
// is in pixels, so the two units coincide here.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL puts the new width and height in data1 and data2 for a size change; the other window events
// used here leave both at 0.
SDL_Event window(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

TEST(Viewport, FitsUniformlyAndConvertsBothWays) {
  EXPECT_DOUBLE_EQ(VIEWPORT.scale, 1.6875);
  EXPECT_DOUBLE_EQ(VIEWPORT.offsetX, 150);
  EXPECT_DOUBLE_EQ(VIEWPORT.offsetY, 0);
  // The point is built backwards from the answer: 100 * 1.6875 + 150 = 318.75 across and 40 *
  // 1.6875 = 67.5 down must come back as (100, 40).
  const auto logical = VIEWPORT.toLogical(150 + 1.6875 * 100, 1.6875 * 40);
  EXPECT_DOUBLE_EQ(logical.x, 100);
  EXPECT_DOUBLE_EQ(logical.y, 40);
  const auto back = VIEWPORT.toPixels(logical);
  EXPECT_DOUBLE_EQ(back.x, 150 + 1.6875 * 100);
  // A high-density output: twice the pixels per window point.
  const Viewport dense = Viewport::fit(960, 640, 1920, 1280, 960);
  // The scale is min(1920 / 960, 1280 / 640) = 2 without bars. The input is in window points, so
  // 480 becomes pixel 960 and then 960 / 2 = 480 on the stage.
  EXPECT_DOUBLE_EQ(dense.toLogical(480, 320).x, 480);
  // A zero-sized window does not divide by zero.
  EXPECT_DOUBLE_EQ(Viewport::fit(960, 640, 0, 0, 0).scale, 1);
}

TEST(SdlInput, TranslatesEventsIntoPlainValues) {
  // SDL gives whole mouse positions, so 319 less the 150 bar is 169, or about 100.15 on the stage.
  // The result is therefore compared within a small tolerance.
  const auto down = SdlInput::translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150 + 169, 0), VIEWPORT);
  ASSERT_TRUE(down && std::holds_alternative<PointerDown>(*down));
  EXPECT_NEAR(std::get<PointerDown>(*down).x, 169 / 1.6875, 1e-9);
  // Only the left button is a pointer press; the right one translates to an empty optional, so
  // callers must test the result before reading it.
  EXPECT_FALSE(SdlInput::translate(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), VIEWPORT));
  EXPECT_TRUE(std::holds_alternative<PointerUp>(
      *SdlInput::translate(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), VIEWPORT)));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 150;
  // A motion event carries a mask of the buttons held, and this is where the pressed flag comes
  // from. At x = 150 the pointer is on the stage's left edge.
  motion.motion.state = SDL_BUTTON_LMASK;
  const auto moved = std::get<PointerMoved>(*SdlInput::translate(motion, VIEWPORT));
  EXPECT_TRUE(moved.pressed);
  EXPECT_DOUBLE_EQ(moved.x, 0);

  const auto resized = SdlInput::translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1136, 640), VIEWPORT);
  EXPECT_EQ(std::get<Resized>(*resized).width, 1136);
  EXPECT_TRUE(
      std::holds_alternative<FocusLost>(*SdlInput::translate(window(SDL_WINDOWEVENT_FOCUS_LOST), VIEWPORT)));
  EXPECT_TRUE(std::holds_alternative<FocusGained>(
      *SdlInput::translate(window(SDL_WINDOWEVENT_FOCUS_GAINED), VIEWPORT)));
  EXPECT_TRUE(
      std::holds_alternative<Minimized>(*SdlInput::translate(window(SDL_WINDOWEVENT_MINIMIZED), VIEWPORT)));
  EXPECT_TRUE(
      std::holds_alternative<Restored>(*SdlInput::translate(window(SDL_WINDOWEVENT_RESTORED), VIEWPORT)));
  for (auto event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
    EXPECT_TRUE(std::holds_alternative<Exposed>(*SdlInput::translate(window(event), VIEWPORT)))
        << static_cast<int>(event);
  }
  // An event that has no plain counterpart gives an empty optional.
  EXPECT_FALSE(SdlInput::translate(window(SDL_WINDOWEVENT_MOVED), VIEWPORT));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(std::holds_alternative<Quit>(*SdlInput::translate(quit, VIEWPORT)));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  key.key.keysym.mod = KMOD_LSHIFT;
  const auto pressed = std::get<KeyDown>(*SdlInput::translate(key, VIEWPORT));
  EXPECT_EQ(pressed.key, Key::Backspace);
  EXPECT_TRUE(pressed.shift);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // These two bytes are one UTF-8 character, and they must arrive together and unchanged.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA4");
  EXPECT_EQ(std::get<TextInput>(*SdlInput::translate(text, VIEWPORT)).text, "\xC3\xA4");
}

TEST(SdlInput, RoutesPointerInputToTouchesAndEndsThemOnFocusLoss) {
  display::Stage stage(960, 640);
  auto target = std::make_shared<display::Quad>(100, 100);
  stage.addChild(target);
  std::vector<display::TouchPhase> phases;
  // The listener logs only touches that concern the target, so the order of the phases can be
  // compared at the end.
  target->addListener<display::TouchEvent>(display::TouchEvent::TOUCH, [&](display::TouchEvent& e) {
    if (auto* t = e.getTouch(*target)) phases.push_back(t->phase);
  });
  display::TouchProcessor touches(stage);
  EXPECT_TRUE(SdlInput::route(PointerDown{50, 50}, touches));
  EXPECT_TRUE(SdlInput::route(PointerMoved{60, 50, true}, touches));
  // Losing focus returns false, yet it ends the touch still held down: the log below closes with
  // Ended although no PointerUp was sent.
  EXPECT_FALSE(SdlInput::route(FocusLost{}, touches));
  EXPECT_FALSE(SdlInput::route(Quit{}, touches));
  EXPECT_EQ(phases, (std::vector<display::TouchPhase>{display::TouchPhase::Began, display::TouchPhase::Moved,
                                                      display::TouchPhase::Ended}));
}

TEST(SdlInput, TheWheelAndTwoFingerScrollReachTheObjectUnderThePointer) {
  struct Case {
    const char* name;
    float preciseX, preciseY;
    bool flipped;
    double dx, dy;
  };
  const Case cases[] = {
      {"a wheel step away from the user", 0, 1, false, 0, 1},
      {"a wheel step towards the user", 0, -1, false, 0, -1},
      {"a touchpad's fraction", 0, 0.25f, false, 0, 0.25},
      {"a horizontal scroll", 1.5f, 0, false, 1.5, 0},
      {"natural scrolling", 0, 1, true, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = c.preciseX;
    wheel.wheel.preciseY = c.preciseY;
    // SDL reports flipped scrolling with the sign reversed, so translation has to negate it: a raw
    // 1 is heard as -1.
    wheel.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    // Both axes land at 84 / 1.6875, about 49.8 on the stage, which is inside the 100 x 100
    // target.
    wheel.wheel.mouseX = 150 + 84;
    wheel.wheel.mouseY = 84;
    const auto translated = SdlInput::translate(wheel, VIEWPORT);
    ASSERT_TRUE(translated && std::holds_alternative<Wheel>(*translated));

    // A new stage and log for each case keep an earlier scroll from being counted in the size
    // check.
    display::Stage stage(960, 640);
    auto target = std::make_shared<display::Quad>(100, 100);
    stage.addChild(target);
    std::vector<std::pair<double, double>> heard;
    target->addListener<display::ScrollEvent>(display::ScrollEvent::WHEEL, [&](display::ScrollEvent& e) {
      heard.emplace_back(e.deltaX(), e.deltaY());
    });
    display::TouchProcessor touches(stage);
    EXPECT_TRUE(SdlInput::route(*translated, touches));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_DOUBLE_EQ(heard[0].first, c.dx);
    EXPECT_DOUBLE_EQ(heard[0].second, c.dy);
  }
}

// Keys and typed text reach the focused field; control letters are the clipboard keys;
// a press outside the field takes its focus before the touch is handled.
TEST(SdlInput, RoutesKeysAndTextToTheFocusedField) {
  auto stage = std::make_shared<display::Stage>(960, 640);
  ui::FocusManager focus;
  auto field = ui::TextInput::make();
  field->setFocusManager(&focus);
  field->setSize(200, 30);
  stage->addChild(field);
  // Letters arrive as Key::Other and are told apart by the SDL key code in the second value.
  auto key = [](Key k, std::int32_t code, bool shift, bool control) {
    return KeyDown{k, code, shift, control};
  };

  EXPECT_FALSE(SdlInput::routeKeys(TextInput{"x"}, focus, *stage));  // nobody has the focus
  EXPECT_FALSE(SdlInput::routeKeys(key(Key::Other, SDLK_q, false, false), focus, *stage));
  field->setFocus();
  EXPECT_TRUE(SdlInput::routeKeys(TextInput{"ab"}, focus, *stage));
  // Typing "ab" leaves the caret at 2. Shift with Left moves it to 1 and keeps the anchor, so the
  // selection begins at 1.
  EXPECT_TRUE(SdlInput::routeKeys(key(Key::Left, SDLK_LEFT, true, false), focus, *stage));
  EXPECT_EQ(field->selectionBegin(), 1u);
  EXPECT_TRUE(SdlInput::routeKeys(key(Key::Other, SDLK_a, false, true), focus, *stage));
  EXPECT_EQ(field->selectionBegin(), 0u);
  EXPECT_EQ(field->selectionEnd(), 2u);
  EXPECT_TRUE(SdlInput::routeKeys(key(Key::Other, SDLK_x, false, true), focus, *stage));
  EXPECT_EQ(field->text(), "ab");  // no clipboard: a cut would lose the text
  EXPECT_TRUE(SdlInput::routeKeys(key(Key::Other, SDLK_q, false, false), focus, *stage));  // swallowed
  // The refused cut left both letters selected, so a single backspace empties the field.
  EXPECT_TRUE(SdlInput::routeKeys(key(Key::Backspace, SDLK_BACKSPACE, false, false), focus, *stage));
  EXPECT_EQ(field->text(), "");

  EXPECT_FALSE(SdlInput::routeKeys(PointerDown{10, 10}, focus, *stage));  // on the field
  EXPECT_TRUE(field->hasFocus());
  // The press takes the focus away but still returns false, because the touch processor has yet to
  // receive it.
  EXPECT_FALSE(SdlInput::routeKeys(PointerDown{500, 500}, focus, *stage));
  EXPECT_FALSE(field->hasFocus());
}

}  // namespace
}  // namespace tessilon::platform::render
