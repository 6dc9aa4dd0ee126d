#pragma once

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display {

class Image;
using ImagePtr = std::shared_ptr<Image>;

/// A texture on a quad, tinted by the quad's colour (white: unchanged). The natural size
/// is the texture's when the image is made or readjustSize() is called; a later texture
/// is stretched to the current size.
class Image : public Quad {
 public:
  explicit Image(TexturePtr texture);
  [[nodiscard]] static ImagePtr make(TexturePtr texture) {
    return std::make_shared<Image>(std::move(texture));
  }

  [[nodiscard]] const TexturePtr& texture() const { return _texture; }
  /// Any texture, or nullptr for an image that draws nothing.
  void setTexture(TexturePtr texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    markDamaged();
  }
  /// Takes the texture's size as the natural size (scale is kept).
  void readjustSize();

  void draw(Painter& painter, const RenderState& state) override;

 private:
  TexturePtr _texture;
};

}  // namespace tessilon::platform::display
