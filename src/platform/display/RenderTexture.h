#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Matrix.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display {

class DisplayObject;

/// What a renderer offers for drawing into textures (implemented by the renderer).
class RenderTargetBackend {
 public:
  virtual ~RenderTargetBackend() = default;
  /// A texture source that can be drawn into, cleared to transparent; nullptr on failure.
  [[nodiscard]] virtual std::shared_ptr<TextureSource> createRenderTarget(int width, int height) = 0;
  /// Runs `drawing` with a painter whose target is `target` (pixel coordinates).
  virtual void drawInto(TextureSource& target, const std::function<void(Painter&)>& drawing) = 0;
  virtual void clearTarget(TextureSource& target, std::uint32_t color, double alpha) = 0;
};

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

/// A texture that display objects are drawn into; drawn itself with an Image. The
/// backend (the renderer) must outlive it.
class RenderTexture final : public Texture {
 public:
  /// nullptr when the backend cannot make a target of that size.
  [[nodiscard]] static RenderTexturePtr create(RenderTargetBackend& backend, int width, int height);
  RenderTexture(RenderTargetBackend& backend, std::shared_ptr<TextureSource> source);

  /// Draws an object into the texture: with its own transform, or with `matrix` in its
  /// place; its alpha is multiplied by `alpha`. Invisible objects draw nothing.
  void draw(DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, double alpha = 1);
  /// Fills the texture with a colour (0xRRGGBB) at an alpha; the default makes it transparent.
  void clear(std::uint32_t color = 0, double alpha = 0);

 private:
  RenderTargetBackend* _backend;  ///< not owned; outlives the texture
};

}  // namespace tessilon::platform::display
