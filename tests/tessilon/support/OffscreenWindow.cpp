/*
 * Opens a hidden SDL window of the given size and puts a texture factory on its renderer,
 * reporting failure as text rather than throwing.
 */
#include "tessilon/support/OffscreenWindow.h"

namespace tessilon::test {

std::string OffscreenWindow::openWindow(int width, int height) {
  platform::render::SdlRenderer::Options options;
  options.windowWidth = width;
  options.windowHeight = height;
  options.hidden = true;
  std::string error;
  renderer = platform::render::SdlRenderer::create(options, &error);
  if (!renderer) return error.empty() ? "no renderer" : error;
  if (renderer->driverName() == "software") {
    // Leaves `renderer` null on a refusal too, just as a failed create() does.
    renderer.reset();
    return "only the software renderer is available; the pictures are drawn by GL";
  }
  renderer->setLogicalSize(width, height);
  factory = std::make_unique<platform::assets::RendererTextureFactory>(*renderer);
  return "";
}

}  // namespace tessilon::test
