#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TESSILON_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSILON_LEAK_CHECKS 1
#endif
#endif
#if defined(TESSILON_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <string>

#include "platform/assets/RendererTextureFactory.h"
#include "platform/render/SdlRenderer.h"

namespace tessilon::test {

/// A hidden GL window whose frames can be read back, with a texture factory on it so
/// that assets load with pixels. Picture fixtures take it as a second base.
class OffscreenWindow {
 protected:
  /// Opens the window at a logical size; "" or why it could not. A software renderer
  /// is refused: the pictures are the GL renderer's.
  std::string openWindow(int width, int height);
  /// Textures go before the renderer that made them.
  void closeWindow() {
    factory.reset();
    renderer.reset();
  }

#if defined(TESSILON_LEAK_CHECKS)
  // Mesa keeps allocations past its unloading, out of reach of any suppression.
  __lsan::ScopedDisabler _mesaLeaks;
#endif
  std::unique_ptr<platform::render::SdlRenderer> renderer;
  std::unique_ptr<platform::assets::RendererTextureFactory> factory;
};

}  // namespace tessilon::test
