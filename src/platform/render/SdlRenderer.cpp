#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/display/Stage.h"

namespace tessilon::platform::render {
namespace {

using display::BlendMode;
using display::Rectangle;

// An SDL texture behind a display texture. SDL frees every texture with its renderer,
// so one that outlives the renderer must not free it again.
class SdlTextureSource final : public display::TextureSource {
 public:
  SdlTextureSource(SDL_Texture* texture, int width, int height, std::weak_ptr<bool> alive,
                   bool premultiplied = false)
      : _texture(texture),
        _width(width),
        _height(height),
        _alive(std::move(alive)),
        _premultiplied(premultiplied) {}
  ~SdlTextureSource() override {
    const auto alive = _alive.lock();
    if (alive && *alive) SDL_DestroyTexture(_texture);
  }
  [[nodiscard]] int pixelWidth() const override { return _width; }
  [[nodiscard]] int pixelHeight() const override { return _height; }
  /// Render targets hold colours already multiplied by their alpha (blending into a
  /// transparent target makes them so); pictures do not.
  [[nodiscard]] bool premultiplied() const { return _premultiplied; }
  /// nullptr once the renderer is gone.
  [[nodiscard]] SDL_Texture* texture() const {
    const auto alive = _alive.lock();
    return alive && *alive ? _texture : nullptr;
  }

 private:
  SDL_Texture* _texture;
  int _width;
  int _height;
  std::weak_ptr<bool> _alive;
  bool _premultiplied;
};

SDL_BlendMode sdlBlend(BlendMode mode, bool premultiplied = false) {
  if (premultiplied && mode != BlendMode::None) {
    // The source colour is already weighted by its alpha. (SDL's software renderer has no
    // custom blend modes: there half-transparent render-texture pixels come out darker.)
    const SDL_BlendFactor destination =
        mode == BlendMode::Add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, destination, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, destination, SDL_BLENDOPERATION_ADD);
  }
  switch (mode) {
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Auto:
    case BlendMode::Normal:
      return SDL_BLENDMODE_BLEND;
  }
  return SDL_BLENDMODE_BLEND;
}

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::optional<std::string> readFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail(error, "cannot open " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(const Options& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(error, std::string("video init failed: ") + SDL_GetError());
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  // An explicit driver hint turns SDL's command batching off unless it is asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const std::vector<std::string> drivers = options.driver.empty()
                                               ? std::vector<std::string>{"opengles2", "opengl", "software"}
                                               : std::vector<std::string>{options.driver};
  std::string reasons;
  for (const std::string& driver : drivers) {
    const bool gl = driver != "software";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (gl) windowFlags |= SDL_WINDOW_OPENGL;
    if (options.hidden) windowFlags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.windowWidth, options.windowHeight, windowFlags);
    if (!window) {
      reasons += driver + ": " + SDL_GetError() + "; ";
      continue;
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && driver == info.name) {
      auto result = std::unique_ptr<SdlRenderer>(new SdlRenderer());
      result->_window = window;
      result->_renderer = renderer;
      result->_driver = info.name;
      result->_alive = std::make_shared<bool>(true);
      result->_plainCopies = !gl;
      if (!reasons.empty()) SDL_Log("render: fell back (%s)", reasons.c_str());
      SDL_Log("render: using the %s renderer", info.name);
      result->setLogicalSize(options.windowWidth, options.windowHeight);
      return result;
    }
    reasons +=
        driver + ": " + (renderer ? std::string("got ") + info.name : std::string(SDL_GetError())) + "; ";
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  fail(error, "no renderer: " + reasons);
  return nullptr;
}

SdlRenderer::~SdlRenderer() {
  _cache.clear();
  *_alive = false;  // the renderer frees the textures still held elsewhere
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlRenderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int SdlRenderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

void SdlRenderer::setLogicalSize(double width, double height) {
  _viewport.logicalWidth = width;
  _viewport.logicalHeight = height;
  updateViewport();
}

void SdlRenderer::updateViewport() {
  int pixelW = 0, pixelH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(_renderer, &pixelW, &pixelH);
  SDL_GetWindowSize(_window, &windowW, &windowH);
  _viewport = Viewport::fit(_viewport.logicalWidth, _viewport.logicalHeight, pixelW, pixelH, windowW);
}

display::TexturePtr SdlRenderer::wrap(SDL_Texture* texture, int width, int height) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return display::Texture::fromSource(std::make_shared<SdlTextureSource>(texture, width, height, _alive));
}

display::TexturePtr SdlRenderer::loadTexture(const std::string& path, std::string* error) {
  if (const auto found = _cache.find(path); found != _cache.end()) return found->second;
  SDL_RWops* io = SDL_RWFromFile(path.c_str(), "rb");
  if (!io) {
    fail(error, "cannot open " + path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load_RW(io, 1);
  if (!surface) {
    fail(error, "cannot read " + path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    fail(error, "cannot upload " + path + ": " + SDL_GetError());
    return nullptr;
  }
  auto result = wrap(texture, w, h);
  _cache[path] = result;
  return result;
}

display::TexturePtr SdlRenderer::loadTexture(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                             std::string* error) {
  if (!key.empty()) {
    if (const auto found = _cache.find(key); found != _cache.end()) return found->second;
  }
  if (bytes.empty()) {
    fail(error, "no image data");
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!surface) {
    fail(error, std::string("cannot read image: ") + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    fail(error, std::string("cannot upload image: ") + SDL_GetError());
    return nullptr;
  }
  auto result = wrap(texture, w, h);
  if (!key.empty()) _cache[key] = result;
  return result;
}

display::TexturePtr SdlRenderer::createTexture(const PixelImage& pixels, std::string* error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    fail(error, "pixel data does not match its size");
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width, pixels.height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4) != 0) {
    fail(error, std::string("cannot make texture: ") + SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  return wrap(texture, pixels.width, pixels.height);
}

display::TextureAtlasPtr SdlRenderer::loadAtlas(const std::string& xmlPath, std::string* error) {
  const auto xml = readFile(xmlPath, error);
  if (!xml) return nullptr;
  const auto imagePath = display::TextureAtlas::readImagePath(*xml);
  if (!imagePath || imagePath->empty()) {
    fail(error, xmlPath + ": not an atlas with an imagePath");
    return nullptr;
  }
  const auto picture = (std::filesystem::path(xmlPath).parent_path() / *imagePath).string();
  auto texture = loadTexture(picture, error);
  if (!texture) return nullptr;
  std::string reason;
  auto atlas = display::TextureAtlas::fromXml(texture, *xml, &reason);
  if (!atlas) fail(error, xmlPath + ": " + reason);
  return atlas;
}

display::BitmapFontPtr SdlRenderer::loadBitmapFont(const std::string& fntPath, std::string* error) {
  const auto text = readFile(fntPath, error);
  if (!text) return nullptr;
  std::string reason;
  auto font = display::BitmapFont::parse(*text, &reason);
  if (!font) {
    fail(error, fntPath + ": " + reason);
    return nullptr;
  }
  for (const auto& [page, file] : font->pageFiles()) {
    const auto picture = (std::filesystem::path(fntPath).parent_path() / file).string();
    auto texture = loadTexture(picture, error);
    if (!texture) return nullptr;
    font->setPageTexture(page, texture);
  }
  return font;
}

void SdlRenderer::beginFrame(std::uint32_t color) {
  flush();
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  const Uint8 r = (color >> 16) & 0xff, g = (color >> 8) & 0xff, b = color & 0xff;
  const bool noBars = _viewport.offsetX < 0.5 && _viewport.offsetY < 0.5;
  if (noBars) {  // one full-screen pass instead of two
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    SDL_RenderClear(_renderer);
    return;
  }
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  const SDL_FRect area{static_cast<float>(_viewport.offsetX), static_cast<float>(_viewport.offsetY),
                       static_cast<float>(_viewport.logicalWidth * _viewport.scale),
                       static_cast<float>(_viewport.logicalHeight * _viewport.scale)};
  SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
  SDL_RenderFillRectF(_renderer, &area);
}

void SdlRenderer::drawStage(display::Stage& stage) {
  _drawCalls = 0;
  _drawnPixels = 0;
  if (!stage.visible() || stage.alpha() <= 0.001) return;
  const display::RenderState root{
      display::Matrix{_viewport.scale, 0, 0, _viewport.scale, _viewport.offsetX, _viewport.offsetY},
      stage.alpha(), stage.blendMode() == BlendMode::Auto ? BlendMode::Normal : stage.blendMode()};
  _clips.clear();
  _clipIndices.clear();
  _collecting = !_plainCopies;
  _collected.clear();
  _frameClips.clear();
  // Nothing is drawn into the bars beside the stage.
  pushClip({_viewport.offsetX, _viewport.offsetY, _viewport.logicalWidth * _viewport.scale,
            _viewport.logicalHeight * _viewport.scale});
  stage.draw(*this, root);
  popClip();
  if (_collecting) {
    _collecting = false;
    drawCollected();
  }
  flush();
}

void SdlRenderer::renderFrame(display::Stage& stage) {
  beginFrame(stage.color());
  drawStage(stage);
}

void SdlRenderer::present() {
  flush();
  SDL_RenderPresent(_renderer);
}

std::optional<PixelImage> SdlRenderer::readPixels(std::optional<Rectangle> area) {
  flush();
  const int w = outputWidth(), h = outputHeight();
  SDL_Rect rect{0, 0, w, h};
  if (area) {
    const Rectangle clipped = area->intersection({0, 0, static_cast<double>(w), static_cast<double>(h)});
    rect = {static_cast<int>(clipped.x), static_cast<int>(clipped.y), static_cast<int>(clipped.width),
            static_cast<int>(clipped.height)};
  }
  if (rect.w <= 0 || rect.h <= 0) return std::nullopt;
  PixelImage image;
  image.width = rect.w;
  image.height = rect.h;
  image.rgba.resize(static_cast<std::size_t>(rect.w) * rect.h * 4);
  if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), rect.w * 4) != 0) {
    SDL_Log("render: cannot read pixels: %s", SDL_GetError());
    return std::nullopt;
  }
  return image;
}

bool SdlRenderer::saveScreenshot(const std::string& path, std::string* error) {
  const auto pixels = readPixels();
  if (!pixels) return fail(error, std::string("cannot read the frame: ") + SDL_GetError());
  return pixels->savePng(path, error);
}

namespace {

// The target rectangle of an unrotated quad.
SDL_FRect targetRect(const display::Matrix& m, const Rectangle& local) {
  const Rectangle r = m.transformBounds(local);
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
          static_cast<float>(r.height)};
}

Uint8 alphaByte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

// A tint for a premultiplied texture: alpha scales the colour too.
std::uint32_t premultiply(std::uint32_t tint, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0})
    out |= static_cast<std::uint32_t>(std::lround(((tint >> shift) & 0xff) * a)) << shift;
  return out;
}

}  // namespace

void SdlRenderer::fillRect(const display::RenderState& state, const Rectangle& local, std::uint32_t color) {
  if (_plainCopies && state.matrix.isAxisAligned()) {
    if (_clipEmpty || local.isEmpty()) return;
    flush();
    const SDL_FRect rect = targetRect(state.matrix, local);
    SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(state.blendMode));
    SDL_SetRenderDrawColor(_renderer, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff,
                           alphaByte(state.alpha));
    SDL_RenderFillRectF(_renderer, &rect);
    ++_drawCalls;
    _drawnPixels += static_cast<double>(rect.w) * rect.h;
    return;
  }
  addQuad(state, nullptr, local, 0, 0, 0, 0, color);
}

void SdlRenderer::drawTexture(const display::RenderState& state, const display::Texture& texture,
                              const Rectangle& local, const Rectangle& sourceRegion, std::uint32_t tint) {
  const auto* source = dynamic_cast<const SdlTextureSource*>(texture.source().get());
  if (!source || !source->texture()) return;  // a stand-in, or the renderer is gone
  if (_plainCopies && state.matrix.isAxisAligned()) {
    if (_clipEmpty || local.isEmpty() || sourceRegion.isEmpty()) return;
    flush();
    SDL_Texture* sdl = source->texture();
    const SDL_Rect from{static_cast<int>(sourceRegion.x), static_cast<int>(sourceRegion.y),
                        static_cast<int>(sourceRegion.width), static_cast<int>(sourceRegion.height)};
    const SDL_FRect to = targetRect(state.matrix, local);
    SDL_SetTextureBlendMode(sdl, sdlBlend(state.blendMode, source->premultiplied()));
    if (source->premultiplied()) tint = premultiply(tint, state.alpha);
    SDL_SetTextureColorMod(sdl, (tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff);
    SDL_SetTextureAlphaMod(sdl, alphaByte(state.alpha));
    SDL_RenderCopyF(_renderer, sdl, &from, &to);
    ++_drawCalls;
    _drawnPixels += static_cast<double>(to.w) * to.h;
    return;
  }
  const float w = static_cast<float>(source->pixelWidth()), h = static_cast<float>(source->pixelHeight());
  if (source->premultiplied()) tint = premultiply(tint, state.alpha);
  addQuad(state, source->texture(), local, static_cast<float>(sourceRegion.x) / w,
          static_cast<float>(sourceRegion.y) / h, static_cast<float>(sourceRegion.right()) / w,
          static_cast<float>(sourceRegion.bottom()) / h, tint, source->premultiplied());
}

void SdlRenderer::addQuad(const display::RenderState& state, SDL_Texture* texture, const Rectangle& local,
                          float u0, float v0, float u1, float v1, std::uint32_t color, bool premultiplied) {
  if (_clipEmpty || local.isEmpty()) return;
  const display::Matrix& m = state.matrix;
  const display::Point corners[4] = {m.transform({local.x, local.y}), m.transform({local.right(), local.y}),
                                     m.transform({local.right(), local.bottom()}),
                                     m.transform({local.x, local.bottom()})};
  // Skip what lies wholly outside the clip (or the output).
  double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  Rectangle bounds{minX, minY, maxX - minX, maxY - minY};
  if (!_clips.empty()) {
    const Rectangle& clip = _clips.back();
    if (maxX <= clip.x || maxY <= clip.y || minX >= clip.right() || minY >= clip.bottom()) return;
    bounds = bounds.intersection(clip);
  }
  const BlendMode blend = state.blendMode == BlendMode::Auto ? BlendMode::Normal : state.blendMode;
  const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(state.alpha, 0.0, 1.0) * 255));
  if (alpha == 0 && blend != BlendMode::None) return;  // blends to nothing
  Quad quad{texture,
            blend,
            premultiplied,
            {static_cast<std::uint8_t>((color >> 16) & 0xff), static_cast<std::uint8_t>((color >> 8) & 0xff),
             static_cast<std::uint8_t>(color & 0xff), alpha},
            {},
            {u0, v0, u1, v0, u1, v1, u0, v1},
            bounds,
            _clipIndices.empty() ? -1 : _clipIndices.back()};
  for (int i = 0; i < 4; ++i) {
    quad.xy[i * 2] = static_cast<float>(corners[i].x);
    quad.xy[i * 2 + 1] = static_cast<float>(corners[i].y);
  }
  if (_collecting) {
    _collected.push_back(quad);
  } else {
    batch(quad);
  }
}

void SdlRenderer::batch(const Quad& quad) {
  if (quad.texture != _batchTexture || quad.blend != _batchBlend) {
    flush();
    _batchTexture = quad.texture;
    _batchBlend = quad.blend;
    _batchPremultiplied = quad.premultiplied;
  }
  const int base = static_cast<int>(_colors.size());
  for (int i = 0; i < 4; ++i) {
    _xy.push_back(quad.xy[i * 2]);
    _xy.push_back(quad.xy[i * 2 + 1]);
    _colors.push_back(quad.color);
    _uv.push_back(quad.uv[i * 2]);
    _uv.push_back(quad.uv[i * 2 + 1]);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
  _drawnPixels += quad.bounds.width * quad.bounds.height;
}

namespace {

constexpr double MIN_OCCLUDER_PIXELS = 32.0 * 32.0;  ///< smaller opaque quads hide too little to look for
constexpr double MIN_SPLIT_PIXELS = 64.0 * 64.0;     ///< smaller quads are drawn whole even when partly hidden
constexpr std::size_t MAX_OCCLUDERS = 16;
constexpr std::size_t MAX_PIECES = 16;

// An unrotated, unskewed quad (possibly mirrored): its corners lie on a grid of two x and two y.
bool axisAligned(const float xy[8]) {
  return xy[1] == xy[3] && xy[2] == xy[4] && xy[5] == xy[7] && xy[6] == xy[0];
}

// The whole pixels a rectangle certainly covers (pixel centres inside), or an empty one.
Rectangle innerPixels(const Rectangle& r) {
  const double left = std::ceil(r.x), top = std::ceil(r.y);
  const double right = std::floor(r.right()), bottom = std::floor(r.bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// The whole pixels a rectangle can touch.
Rectangle outerPixels(const Rectangle& r) {
  const double left = std::floor(r.x), top = std::floor(r.y);
  return {left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top};
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

bool overlaps(const Rectangle& a, const Rectangle& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The parts of `r` outside `hole`: at most four bands.
void cutAround(const Rectangle& r, const Rectangle& hole, std::vector<Rectangle>& out) {
  const double top = std::max(r.y, hole.y), bottom = std::min(r.bottom(), hole.bottom());
  if (hole.y > r.y) out.push_back({r.x, r.y, r.width, hole.y - r.y});
  if (hole.bottom() < r.bottom()) out.push_back({r.x, hole.bottom(), r.width, r.bottom() - hole.bottom()});
  if (hole.x > r.x) out.push_back({r.x, top, hole.x - r.x, bottom - top});
  if (hole.right() < r.right()) out.push_back({hole.right(), top, r.right() - hole.right(), bottom - top});
}

}  // namespace

void SdlRenderer::drawCollected() {
  const std::size_t count = _collected.size();
  const auto clipOf = [this](const Quad& q) { return q.clip < 0 ? std::optional<Rectangle>{} : _frameClips[q.clip]; };
  // From the top down: what opaque quads above hide is left out or cut away.
  std::vector<Rectangle> occluders;
  std::vector<bool> hidden(count, false);
  std::vector<std::vector<Rectangle>> pieces(count);  // non-empty: draw these parts instead
  for (std::size_t n = count; n-- > 0;) {
    const Quad& q = _collected[n];
    if (q.bounds.isEmpty()) {
      hidden[n] = true;
      continue;
    }
    const Rectangle touched = outerPixels(q.bounds);
    if (std::any_of(occluders.begin(), occluders.end(), [&](const Rectangle& o) { return inside(touched, o); })) {
      hidden[n] = true;
      continue;
    }
    const bool aligned = axisAligned(q.xy);
    if (aligned && q.bounds.width * q.bounds.height >= MIN_SPLIT_PIXELS) {
      // Cut the whole quad (not its clipped part: the clip still applies to the pieces).
      const Rectangle whole{std::min(q.xy[0], q.xy[2]), std::min(q.xy[1], q.xy[5]), std::abs(q.xy[2] - q.xy[0]),
                            std::abs(q.xy[5] - q.xy[1])};
      std::vector<Rectangle> parts{whole};
      bool cut = false;
      for (const Rectangle& o : occluders) {
        std::vector<Rectangle> next;
        for (const Rectangle& part : parts) {
          if (!overlaps(part, o)) {
            next.push_back(part);
          } else {
            cutAround(part, o, next);
            cut = true;
          }
        }
        parts = std::move(next);
        if (parts.size() > MAX_PIECES) break;
      }
      if (cut && parts.size() <= MAX_PIECES) {
        if (parts.empty()) {
          hidden[n] = true;
          continue;
        }
        pieces[n] = std::move(parts);
      }
    }
    const bool opaque = q.blend == BlendMode::None || (q.blend == BlendMode::Normal && !q.texture && q.color.a == 255);
    if (aligned && opaque && occluders.size() < MAX_OCCLUDERS) {
      const Rectangle covered = innerPixels(q.bounds);
      if (covered.width * covered.height >= MIN_OCCLUDER_PIXELS) occluders.push_back(covered);
    }
  }
  // Bottom up, as the display list drew them.
  _batchClip = -1;
  for (std::size_t n = 0; n < count; ++n) {
    if (hidden[n]) continue;
    const Quad& q = _collected[n];
    if (q.clip != _batchClip) {
      flush();
      _batchClip = q.clip;
      _clips.clear();
      if (const auto clip = clipOf(q)) _clips.push_back(*clip);
      applyClip();
    }
    if (pieces[n].empty()) {
      batch(q);
      continue;
    }
    // A piece keeps the quad's mapping: x and y map linearly onto u and v.
    const double x0 = q.xy[0], x1 = q.xy[2], y0 = q.xy[1], y1 = q.xy[7];
    const double u0 = q.uv[0], u1 = q.uv[2], v0 = q.uv[1], v1 = q.uv[7];
    for (const Rectangle& part : pieces[n]) {
      const double ta = (part.x - x0) / (x1 - x0), tb = (part.right() - x0) / (x1 - x0);
      const double sa = (part.y - y0) / (y1 - y0), sb = (part.bottom() - y0) / (y1 - y0);
      const double t[4] = {std::min(ta, tb), std::max(ta, tb), std::max(ta, tb), std::min(ta, tb)};
      const double s[4] = {std::min(sa, sb), std::min(sa, sb), std::max(sa, sb), std::max(sa, sb)};
      Quad piece = q;
      for (int i = 0; i < 4; ++i) {
        piece.xy[i * 2] = static_cast<float>(x0 + t[i] * (x1 - x0));
        piece.xy[i * 2 + 1] = static_cast<float>(y0 + s[i] * (y1 - y0));
        piece.uv[i * 2] = static_cast<float>(u0 + t[i] * (u1 - u0));
        piece.uv[i * 2 + 1] = static_cast<float>(v0 + s[i] * (v1 - v0));
      }
      const auto clip = clipOf(q);
      piece.bounds = clip ? part.intersection(*clip) : part;
      if (!piece.bounds.isEmpty()) batch(piece);
    }
  }
  flush();
  _collected.clear();
  _clips.clear();
  applyClip();
}

void SdlRenderer::flush() {
  if (_indices.empty()) return;
  const SDL_BlendMode mode = sdlBlend(_batchBlend, _batchPremultiplied);
  if (_batchTexture) {
    SDL_SetTextureBlendMode(_batchTexture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, mode);
  }
  static_assert(sizeof(Rgba) == sizeof(SDL_Color));
  SDL_RenderGeometryRaw(_renderer, _batchTexture, _xy.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(_colors.data()), sizeof(SDL_Color),
                        _batchTexture ? _uv.data() : nullptr, 2 * sizeof(float),
                        static_cast<int>(_colors.size()), _indices.data(), static_cast<int>(_indices.size()),
                        sizeof(int));
  ++_drawCalls;
  _xy.clear();
  _colors.clear();
  _uv.clear();
  _indices.clear();
}

void SdlRenderer::pushClip(const Rectangle& targetRect) {
  flush();
  _clips.push_back(_clips.empty() ? targetRect : _clips.back().intersection(targetRect));
  if (_collecting) {
    _frameClips.push_back(_clips.back());
    _clipIndices.push_back(static_cast<int>(_frameClips.size()) - 1);
  }
  applyClip();
}

void SdlRenderer::popClip() {
  flush();
  if (!_clips.empty()) _clips.pop_back();
  if (_collecting && !_clipIndices.empty()) _clipIndices.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (_clips.empty()) {
    _clipEmpty = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  // Whole pixels that the clip covers at least half of.
  const Rectangle& c = _clips.back();
  const int left = static_cast<int>(std::lround(c.x)), top = static_cast<int>(std::lround(c.y));
  const int right = static_cast<int>(std::lround(c.right())),
            bottom = static_cast<int>(std::lround(c.bottom()));
  _clipEmpty = right <= left || bottom <= top;
  if (_clipEmpty || _collecting) return;  // collected quads set their clip when drawn
  const SDL_Rect rect{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(_renderer, &rect);
}

std::shared_ptr<display::TextureSource> SdlRenderer::createRenderTarget(int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    SDL_Log("render: cannot make a %dx%d render target: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto source = std::make_shared<SdlTextureSource>(texture, width, height, _alive, true);
  clearTarget(*source, 0, 0);
  return source;
}

void SdlRenderer::drawInto(display::TextureSource& target,
                           const std::function<void(display::Painter&)>& drawing) {
  auto* source = dynamic_cast<SdlTextureSource*>(&target);
  if (!source || !source->texture()) return;
  flush();
  const bool collecting = std::exchange(_collecting, false);  // a target is drawn at once
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  const auto clips = std::move(_clips);
  _clips.clear();
  SDL_SetRenderTarget(_renderer, source->texture());
  applyClip();
  drawing(*this);
  flush();
  SDL_SetRenderTarget(_renderer, previous);
  _clips = clips;
  _collecting = collecting;
  applyClip();
}

void SdlRenderer::clearTarget(display::TextureSource& target, std::uint32_t color, double alpha) {
  auto* source = dynamic_cast<SdlTextureSource*>(&target);
  if (!source || !source->texture()) return;
  flush();
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, source->texture());
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff,
                         static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
  SDL_RenderClear(_renderer);
  SDL_SetRenderTarget(_renderer, previous);
  applyClip();
}

}  // namespace tessilon::platform::render
