/*
 * Places the input method's window by turning a field's stage rectangle into window points, and
 * copies clipboard text to and from SDL.
 */
#include "platform/render/SdlTextInputHost.h"

#include <SDL.h>

#include <cmath>

namespace tessilon::platform::render {

SdlTextInputHost::SdlTextInputHost(const Viewport& viewport) : _viewport(viewport) { SDL_StopTextInput(); }

SdlTextInputHost::~SdlTextInputHost() { SDL_StopTextInput(); }

void SdlTextInputHost::startTextInput(const display::Rectangle& area, ui::KeyboardKind) {
  // The composition window goes under the field, in window points.
  const auto topLeft = _viewport.toPixels({area.x, area.y});
  const auto bottomRight = _viewport.toPixels({area.x + area.width, area.y + area.height});
  // toPixels yields output pixels, while the rectangle is in window points. With scale 2,
  // pixelRatio 2 and no offset, x 100 becomes pixel 200 and then point 100.
  const double ratio = _viewport.pixelRatio > 0 ? _viewport.pixelRatio : 1;
  SDL_Rect rect{static_cast<int>(std::lround(topLeft.x / ratio)),
                static_cast<int>(std::lround(topLeft.y / ratio)),
                static_cast<int>(std::lround((bottomRight.x - topLeft.x) / ratio)),
                static_cast<int>(std::lround((bottomRight.y - topLeft.y) / ratio))};
  SDL_SetTextInputRect(&rect);
  // The rectangle is set on each call, so moving between fields repositions it without restarting
  // active input.
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void SdlTextInputHost::stopTextInput() { SDL_StopTextInput(); }

std::string SdlTextInputHost::clipboardText() {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result(text);
  // SDL allocated the text, so it is released only after the copy.
  SDL_free(text);
  return result;
}

void SdlTextInputHost::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace tessilon::platform::render
