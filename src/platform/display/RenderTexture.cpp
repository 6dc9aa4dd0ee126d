/*
 * Paints display objects into a texture by giving the backend a callback, which receives a painter
 * for that target. Creation goes through a factory that turns a bad size or a failed target into
 * null, while the constructor takes its source as given. Drawing and clearing both finish by
 * marking everything damaged.
 */
#include "platform/display/RenderTexture.h"

#include "platform/display/DisplayObject.h"

namespace tessilon::platform::display {

RenderTexturePtr RenderTexture::create(RenderTargetBackend& backend, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto source = backend.createRenderTarget(width, height);
  if (!source) return nullptr;
  return std::make_shared<RenderTexture>(backend, std::move(source));
}

RenderTexture::RenderTexture(RenderTargetBackend& backend, std::shared_ptr<TextureSource> source)
    : Texture(std::move(source)), _backend(&backend) {}

void RenderTexture::draw(DisplayObject& object, std::optional<Matrix> matrix, double alpha) {
  if (!object.visible()) return;
  _backend->drawInto(*source(), [&](Painter& painter) {
    if (!matrix) {
      object.render(painter, RenderState{Matrix{}, alpha, BlendMode::Normal});
      return;
    }
    // No parent supplies a blend mode here, and a RenderState must not carry Auto.
    const BlendMode blend = object.blendMode() == BlendMode::Auto ? BlendMode::Normal : object.blendMode();
    const double combined = alpha * object.alpha();
    // Calling draw() directly leaves the object's own transform out. A combined alpha such as 0.02
    // * 0.04 = 0.0008 is skipped as invisible.
    if (combined > 0.001) object.draw(painter, RenderState{*matrix, combined, blend});
  });
  DisplayObject::markAllDamaged();  // whatever shows this texture shows new pixels
}

void RenderTexture::clear(std::uint32_t color, double alpha) {
  _backend->clearTarget(*source(), color, alpha);
  DisplayObject::markAllDamaged();
}

}  // namespace tessilon::platform::display
