/*
 * Turns SDL events into input values and hands those to the touch processor or to the focused text
 * field. translate() keeps no state; route() and routeKeys() tell by their result whether the
 * event was taken. A pointer press matters to both: routeKeys() returns false for it even after
 * telling the focus manager, so the caller can still give it to route().
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/ui/FocusManager.h"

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

// Control is looked at first: with C it gives Copy, while with Left it falls through to the second
// switch and acts as plain Left. A key without an editing meaning gives nullopt.
std::optional<ui::EditKey> editKeyOf(const KeyDown& key) {
  if (key.control) {
    // Compares the platform's key code, because letters have no Key value and arrive as Other.
    switch (key.code) {
      case SDLK_a:
        return ui::EditKey::SelectAll;
      case SDLK_c:
        return ui::EditKey::Copy;
      case SDLK_x:
        return ui::EditKey::Cut;
      case SDLK_v:
        return ui::EditKey::Paste;
      default:
        break;
    }
  }
  switch (key.key) {
    case Key::Backspace:
      return ui::EditKey::Backspace;
    case Key::Delete:
      return ui::EditKey::Delete;
    case Key::Left:
      return ui::EditKey::Left;
    case Key::Right:
      return ui::EditKey::Right;
    case Key::Home:
      return ui::EditKey::Home;
    case Key::End:
      return ui::EditKey::End;
    case Key::Enter:
      return ui::EditKey::Enter;
    case Key::Escape:
      return ui::EditKey::Escape;
    case Key::Tab:
      return ui::EditKey::Tab;
    case Key::Other:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<InputEvent> SdlInput::translate(const SDL_Event& event, const Viewport& viewport) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Applies to presses and releases alike, so letting go of the right button cannot end a
      // touch begun with the left.
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const auto p = viewport.toLogical(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) return PointerDown{p.x, p.y};
      return PointerUp{p.x, p.y};
    }
    case SDL_MOUSEMOTION: {
      const auto p = viewport.toLogical(event.motion.x, event.motion.y);
      // `state` is a mask of the buttons held during the motion, so other buttons held at the same
      // time do not matter.
      return PointerMoved{p.x, p.y, (event.motion.state & SDL_BUTTON_LMASK) != 0};
    }
    case SDL_MOUSEWHEEL: {
      const auto p = viewport.toLogical(event.wheel.mouseX, event.wheel.mouseY);
      // A flipped wheel reports both axes with the opposite sign: -1.5 becomes 1.5, as an ordinary
      // wheel would report it.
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
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          return Exposed{};
        default:
          return std::nullopt;
      }
    case SDL_QUIT:
      return Quit{};
    case SDL_KEYDOWN: {
      const auto mod = event.key.keysym.mod;
      // The two masks cover the left and the right key alike.
      return KeyDown{keyOf(event.key.keysym.sym), event.key.keysym.sym, (mod & KMOD_SHIFT) != 0,
                     (mod & KMOD_CTRL) != 0};
    }
    case SDL_TEXTINPUT:
      // The text is copied out of the event's own buffer, so the value outlives the event.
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
  } else if (const auto* wheel = std::get_if<Wheel>(&event)) {
    touches.scroll({wheel->x, wheel->y}, wheel->dx, wheel->dy);
  } else if (std::holds_alternative<FocusLost>(event)) {
    // Cancels the touch but still returns false, as the event is not pointer input and the caller
    // may have its own use for it.
    touches.cancel();
    return false;
  } else {
    return false;
  }
  return true;
}

bool SdlInput::routeKeys(const InputEvent& event, ui::FocusManager& focus, display::Stage& stage) {
  if (const auto* down = std::get_if<PointerDown>(&event)) {
    // The focus manager is told what lies under the pointer, not the position itself.
    focus.pointerDown(stage.hitTest({down->x, down->y}, true));
    return false;
  }
  if (const auto* key = std::get_if<KeyDown>(&event)) {
    const auto edit = editKeyOf(*key);
    if (!edit) return focus.focus() != nullptr;  // a focused field swallows other keys
    // Control is already folded into the edit key; only shift still has to travel along.
    return focus.keyDown({*edit, key->shift});
  }
  if (const auto* text = std::get_if<TextInput>(&event)) return focus.textTyped(text->text);
  return false;
}

}  // namespace tessilon::platform::render
