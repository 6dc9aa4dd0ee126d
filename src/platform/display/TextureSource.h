#pragma once

namespace tessilon::platform::display {

/// The pixels behind a texture: a GPU texture of the renderer, or a stand-in in tests.
/// The display list only knows its size; the renderer that made it knows the rest.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  [[nodiscard]] virtual int pixelWidth() const = 0;
  [[nodiscard]] virtual int pixelHeight() const = 0;
};

/// A source of a given size with no pixels: for building display lists without a renderer.
class NullTextureSource final : public TextureSource {
 public:
  NullTextureSource(int width, int height) : _width(width), _height(height) {}
  [[nodiscard]] int pixelWidth() const override { return _width; }
  [[nodiscard]] int pixelHeight() const override { return _height; }

 private:
  int _width;
  int _height;
};

}  // namespace tessilon::platform::display
