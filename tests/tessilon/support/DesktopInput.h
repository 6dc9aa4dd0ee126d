/*
 * Builds SDL events by hand so that a test can click, type and scroll without a window. The small
 * methods fill in an SDL_Event and end in deliver, which translates it through the viewport and
 * routes it; click, clickOn and wheel are put together from them. NoWindowHost takes the place of
 * the window's text entry and records whether it is switched on.
 */
#pragma once

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/render/SdlInput.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInputHost.h"

namespace tessilon::test {

/// The window side of text entry without a window.
class NoWindowHost final : public platform::ui::TextInputHost {
 public:
  void startTextInput(const platform::display::Rectangle&, platform::ui::KeyboardKind) override { on = true; }
  void stopTextInput() override { on = false; }
  // Reads are always empty, since setClipboardText drops what it is given.
  std::string clipboardText() override { return {}; }
  void setClipboardText(const std::string&) override {}
  bool on = false;
};

/// The mouse and keyboard as SDL reports them, through the program's input edge: keys
/// to the focused text input, the mouse to the touch processor of the stage.
class DesktopInput {
 public:
  DesktopInput(platform::display::Stage& stage, platform::display::TouchProcessor& mouse)
      : _stage(stage), _mouse(mouse) {}

  void deliver(const SDL_Event& event) {
    // An event without a translation ends here. Keys are tried first: what routeKeys takes does
    // not reach the touch processor.
    const auto input = platform::render::SdlInput::translate(event, viewport);
    if (!input) return;
    if (platform::render::SdlInput::routeKeys(*input, platform::ui::FocusManager::shared(), _stage)) return;
    platform::render::SdlInput::route(*input, _mouse);
  }
  void mouseButton(Uint32 type, platform::display::Point p) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL2 mouse events hold whole pixels, so the fraction is cut off: 10.7 becomes 10.
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    deliver(e);
  }
  void mouseMove(platform::display::Point p, bool pressed) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    // The held button travels in the state mask. A drag is mouseButton down, mouseMove with
    // pressed true, then mouseButton up.
    e.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
    deliver(e);
  }
  void click(platform::display::Point p) {
    mouseMove(p, false);
    mouseButton(SDL_MOUSEBUTTONDOWN, p);
    mouseButton(SDL_MOUSEBUTTONUP, p);
  }
  void clickOn(const platform::display::DisplayObject& object) {
    const auto b = object.getBounds(nullptr);
    // Aims at the middle: bounds at x 100 with width 40 give 120.
    click({b.x + b.width / 2, b.y + b.height / 2});
  }
  void typeText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text longer than SDL's fixed buffer is cut, with the last byte kept for the terminator.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    deliver(e);
  }
  void pressKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    deliver(e);
  }
  /// A turn of the mouse wheel over a point (positive: away from the player).
  void wheel(platform::display::Point p, int steps) {
    // The wheel event below is given no position, so the pointer is moved to the point first.
    mouseMove(p, false);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    deliver(e);
  }

  // Read by deliver for each event, so a test may change it between events.
  platform::render::Viewport viewport = platform::render::Viewport::fit(960, 640, 960, 640, 960);

 private:
  // Both are borrowed and must outlive this object.
  platform::display::Stage& _stage;
  platform::display::TouchProcessor& _mouse;
};

}  // namespace tessilon::test
