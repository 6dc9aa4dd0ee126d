#pragma once

#include <string>

#include "platform/render/Viewport.h"
#include "platform/ui/TextInputHost.h"

namespace tessilon::platform::render {

/// Text entry through SDL: its text input (with the input method's composition window
/// placed at the field) and its clipboard. Text input starts off, so keys do not open
/// a composition window while no field has the focus.
class SdlTextInputHost final : public ui::TextInputHost {
 public:
  /// `viewport` maps the stage to the window; it must outlive the host.
  explicit SdlTextInputHost(const Viewport& viewport);
  ~SdlTextInputHost() override;

  void startTextInput(const display::Rectangle& area, ui::KeyboardKind kind) override;
  void stopTextInput() override;
  [[nodiscard]] std::string clipboardText() override;
  void setClipboardText(const std::string& text) override;

 private:
  const Viewport& _viewport;
};

}  // namespace tessilon::platform::render
