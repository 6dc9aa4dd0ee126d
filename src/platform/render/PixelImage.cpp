/*
 * Converts between picture files and tightly packed RGBA bytes by way of SDL surfaces. load() and
 * decode() differ only in where the bytes come from: both pass their surface, or nullptr on
 * failure, to fromSurface(), which makes the PixelImage. savePng() goes the other way and lends
 * its pixels to a surface.
 */
#include "platform/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace tessilon::platform::render {
namespace {

// Takes over `loaded` and frees it even when the conversion fails.
std::optional<PixelImage> fromSurface(SDL_Surface* loaded, std::string* error) {
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may exceed width * 4: at width 3 a row takes 12
  // bytes here, however much the surface pads it.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::optional<PixelImage> PixelImage::load(const std::string& path, std::string* error) {
  return fromSurface(IMG_Load(path.c_str()), error);
}

std::optional<PixelImage> PixelImage::decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no image data";
    return std::nullopt;
  }
  SDL_RWops* io = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return fromSurface(IMG_Load_RW(io, 1), error);
}

bool PixelImage::savePng(const std::string& path, std::string* error) const {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    if (error) *error = "empty image";
    return false;
  }
  // The surface borrows the pixels without copying them, so freeing it leaves `rgba` alone; saving
  // only reads, which is why the const can be cast away.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                            height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace tessilon::platform::render
