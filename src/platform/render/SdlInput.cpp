#include "platform/render/SdlInput.h"

#include <SDL.h>

#include "platform/display/TouchProcessor.h"

namespace tessilon::platform::render {
namespace {

Key keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return Key::Other;
  }
}

}  // namespace

std::optional<InputEvent> SdlInput::translate(const SDL_Event& event, const Viewport& viewport) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const auto p = viewport.toLogical(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) return PointerDown{p.x, p.y};
      return PointerUp{p.x, p.y};
    }
    case SDL_MOUSEMOTION: {
      const auto p = viewport.toLogical(event.motion.x, event.motion.y);
      return PointerMoved{p.x, p.y, (event.motion.state & SDL_BUTTON_LMASK) != 0};
    }
    case SDL_MOUSEWHEEL: {
      const auto p = viewport.toLogical(event.wheel.mouseX, event.wheel.mouseY);
      const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      return Wheel{p.x, p.y, event.wheel.preciseX * flip, event.wheel.preciseY * flip};
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return Resized{event.window.data1, event.window.data2};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return FocusLost{};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return FocusGained{};
        case SDL_WINDOWEVENT_MINIMIZED:
          return Minimized{};
        case SDL_WINDOWEVENT_RESTORED:
          return Restored{};
        default:
          return std::nullopt;
      }
    case SDL_QUIT:
      return Quit{};
    case SDL_KEYDOWN: {
      const auto mod = event.key.keysym.mod;
      return KeyDown{keyOf(event.key.keysym.sym), event.key.keysym.sym, (mod & KMOD_SHIFT) != 0,
                     (mod & KMOD_CTRL) != 0};
    }
    case SDL_TEXTINPUT:
      return TextInput{event.text.text};
    default:
      return std::nullopt;
  }
}

bool SdlInput::route(const InputEvent& event, display::TouchProcessor& touches) {
  if (const auto* down = std::get_if<PointerDown>(&event)) {
    touches.pointerDown({down->x, down->y});
  } else if (const auto* moved = std::get_if<PointerMoved>(&event)) {
    touches.pointerMove({moved->x, moved->y});
  } else if (const auto* up = std::get_if<PointerUp>(&event)) {
    touches.pointerUp({up->x, up->y});
  } else if (std::holds_alternative<FocusLost>(event)) {
    touches.cancel();
    return false;
  } else {
    return false;
  }
  return true;
}

}  // namespace tessilon::platform::render
