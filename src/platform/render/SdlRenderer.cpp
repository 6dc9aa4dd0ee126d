/*
 * Draws a display list through an SDL renderer and repaints only what changed since the last
 * frame. beginFrame() binds the target, drawStage() walks the stage while quads are merely
 * collected, findDamage() compares them with the kept frame's, drawCollected() repaints the
 * damaged rectangles, and present() shows them. Accelerated drivers batch quads as triangles and
 * can keep the frame in a texture; the software driver makes plain copies and relies on the window
 * surface keeping its pixels. Batch, clips and render target are shared state, so pending quads
 * are flushed before these change.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/display/Stage.h"

namespace tessilon::platform::render {
namespace {

using display::BlendMode;
using display::Rectangle;

// An SDL texture behind a display texture. SDL frees every texture with its renderer,
// so one that outlives the renderer must not free it again. A source made from encoded
// bytes alone is decoded and uploaded when it is first drawn; until then it holds only
// the file's bytes.
class SdlTextureSource final : public display::TextureSource {
 public:
  SdlTextureSource(SDL_Texture* texture, int width, int height, std::weak_ptr<bool> alive,
                   bool premultiplied = false)
      : _texture(texture),
        _width(width),
        _height(height),
        _alive(std::move(alive)),
        _premultiplied(premultiplied),
        _serial(++nextSerial) {}
  /// A picture decoded on first use.
  SdlTextureSource(SDL_Renderer* renderer, std::vector<std::uint8_t> encoded, std::string name, int width,
                   int height, std::weak_ptr<bool> alive)
      : SdlTextureSource(nullptr, width, height, std::move(alive)) {
    // The delegated constructor leaves _texture null. A null texture together with non-empty
    // _encoded is what texture() takes to mean "not decoded yet".
    _renderer = renderer;
    _encoded = std::move(encoded);
    _name = std::move(name);
  }
  ~SdlTextureSource() override {
    // Both tests are needed: the pointer has expired once the renderer object is gone, but during
    // its destructor the flag still exists and is already false.
    const auto alive = _alive.lock();
    if (alive && *alive && _texture) SDL_DestroyTexture(_texture);
  }
  // Known without decoding: for a picture decoded on first use the size comes from its header, so
  // texture coordinates can be worked out before the pixels exist.
  [[nodiscard]] int pixelWidth() const override { return _width; }
  [[nodiscard]] int pixelHeight() const override { return _height; }
  /// Render targets hold colours already multiplied by their alpha (blending into a
  /// transparent target makes them so); pictures do not.
  [[nodiscard]] bool premultiplied() const { return _premultiplied; }
  /// nullptr once the renderer is gone, or when a picture decoded on first use turned out unreadable.
  [[nodiscard]] SDL_Texture* texture() const {
    const auto alive = _alive.lock();
    if (!alive || !*alive) return nullptr;
    // Const for the caller, yet the first call may decode and upload on the calling thread;
    // _texture and _encoded are mutable for this.
    if (!_texture && !_encoded.empty()) materialise();
    return _texture;
  }
  /// Whether the pixels are on the renderer (always, except for a picture not drawn yet).
  [[nodiscard]] bool materialised() const { return _texture != nullptr; }
  /// Names this texture and the state of its pixels: a render target drawn into gets a new one.
  [[nodiscard]] std::uint64_t id() const { return (_serial << 24) | (_version & 0xffffff); }
  // The version fills the low 24 bits of id(): serial 3 at version 2 gives (3 << 24) | 2 =
  // 50331650. It wraps after 16777216 touches without disturbing the serial.
  void touch() { ++_version; }

 private:
  void materialise() const {
    // Moved out before decoding, so the file's bytes are released on return whatever happens, and
    // a picture that failed is not tried again at each draw.
    const std::vector<std::uint8_t> encoded = std::exchange(_encoded, {});
    SDL_Surface* surface =
        IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), 1);
    // The header's size has already been handed out and used for texture coordinates, so a picture
    // of another size would be sampled in the wrong places.
    if (!surface || surface->w != _width || surface->h != _height) {
      SDL_Log("render: the picture %s cannot be decoded (%s); it draws nothing", _name.c_str(),
              surface ? "its size differs from its header" : IMG_GetError());
      if (surface) SDL_FreeSurface(surface);
      return;
    }
    _texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!_texture) {
      SDL_Log("render: the picture %s cannot be uploaded: %s", _name.c_str(), SDL_GetError());
      return;
    }
    // The same settings that wrap() gives to pictures uploaded at once, so late ones are drawn
    // alike.
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
  }

  // Shared by all sources and never reset. A new texture that happens to get a freed one's address
  // still has another id, so findDamage() notices the change.
  static inline std::atomic<std::uint64_t> nextSerial{0};
  mutable SDL_Texture* _texture;
  int _width;
  int _height;
  std::weak_ptr<bool> _alive;
  bool _premultiplied;
  std::uint64_t _serial;
  std::uint64_t _version = 0;
  SDL_Renderer* _renderer = nullptr;           ///< for a picture decoded on first use
  mutable std::vector<std::uint8_t> _encoded;  ///< its file's bytes until then
  std::string _name;                           ///< for the log
};

// The size a PNG's header gives, or nothing when the bytes do not start as a PNG.
std::optional<std::pair<int, int>> pngSize(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 bytes are the signature (8) and one complete IHDR chunk: length 4, type 4, data 13,
  // checksum 4. Nothing after that is checked here; damage further on shows only when the picture
  // is decoded.
  if (bytes.size() < 33 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  // PNG stores numbers with the highest byte first: 00 00 02 80 reads as 640.
  const auto word = [&bytes](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  // Width and height open the chunk's data, which starts after 8 bytes of signature and 8 of chunk
  // length and type.
  const std::uint32_t w = word(16), h = word(20);
  constexpr std::uint32_t MAX_EDGE = 16384;  // beyond any texture a renderer takes
  if (w == 0 || h == 0 || w > MAX_EDGE || h > MAX_EDGE) return std::nullopt;
  return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

SDL_BlendMode sdlBlend(BlendMode mode, bool premultiplied = false) {
  if (premultiplied && mode != BlendMode::None) {
    // The source colour is already weighted by its alpha. (SDL's software renderer has no
    // custom blend modes: there half-transparent render-texture pixels come out darker.)
    const SDL_BlendFactor destination =
        mode == BlendMode::Add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    // The source goes in unweighted. Half-transparent white is stored as colour 128 with alpha
    // 128; over white it gives 128 + 255 * 127/255 = 255, still white. The ordinary blend would
    // weight it again and give about 191.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, destination, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, destination, SDL_BLENDOPERATION_ADD);
  }
  switch (mode) {
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    // A plain quad keeps the state's mode as it is, so Auto can arrive here and is drawn as
    // Normal.
    case BlendMode::Auto:
    case BlendMode::Normal:
      return SDL_BLENDMODE_BLEND;
  }
  return SDL_BLENDMODE_BLEND;
}

// drawCollected() goes through the whole quad list once for each damaged rectangle, so more
// rectangles mean more passes.
constexpr std::size_t MAX_DAMAGE_RECTS = 8;
constexpr double MERGE_SLACK_PIXELS = 32.0 * 32.0;  ///< area a join may add and still be taken
// On an output of 1000 x 500 pixels, more than 350000 damaged pixels lead to one whole redraw.
constexpr double WHOLE_FRAME_SHARE = 0.7;           ///< damage beyond it draws the frame whole
// The value of _clipArea outside a damage pass: intersecting a quad's bounds with it changes
// nothing.
const Rectangle EVERYWHERE{-1e9, -1e9, 2e9, 2e9};
constexpr double FRAME_SHIFT =
    1.0 / 256;  ///< pixels: one step of llvmpipe's (and most GPUs') 8-bit subpixel grid
constexpr std::size_t MAX_UNSHOWN = 32;  ///< damaged rectangles sent to the window at once, else all of it

// An unrotated, unskewed quad (possibly mirrored): its corners lie on a grid of two x and two y.
bool axisAligned(const float xy[8]) {
  // The corners run round the quad, so edges 0-1 and 2-3 must each keep their y, and 1-2 and 3-0
  // their x. A quad turned by exactly 90 degrees swaps these and counts as not aligned. The
  // comparison is exact on purpose: a tiny tilt already makes the edges slanted.
  return xy[1] == xy[3] && xy[2] == xy[4] && xy[5] == xy[7] && xy[6] == xy[0];
}

// Returns false so that a bool function can report and return in one statement; with a null
// `error` the message is dropped.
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
  // An empty file gives an empty string, not nullopt; only a file that cannot be opened counts as
  // an error here.
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Tries the drivers in order, each with a window of its own, and keeps the first that really is
// the one asked for. A failed attempt gives back its window and renderer and adds its reason to
// `reasons`, which ends up in the log after a later success or in `error` when none worked.
std::unique_ptr<SdlRenderer> SdlRenderer::create(const Options& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(error, std::string("video init failed: ") + SDL_GetError());
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  // An explicit driver hint turns SDL's command batching off unless it is asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // A driver named in the options is tried alone, without falling back to another.
  std::vector<std::string> drivers{options.driver};
  if (options.driver.empty()) {
    drivers = options.preferSoftware ? std::vector<std::string>{"software", "opengles2", "opengl"}
                                     : std::vector<std::string>{"opengles2", "opengl", "software"};
  }
  std::string reasons;
  for (const std::string& driver : drivers) {
    const bool gl = driver != "software";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // The window is made anew for each driver because its OpenGL flag is chosen at creation.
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
    // The software renderer draws into the window's surface; SDL would put a GL texture
    // behind that surface, uploaded and drawn whole on every present.
    if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    SDL_RendererInfo info{};
    // SDL treats the driver hint as a wish and may create another renderer, so the name is
    // compared. A mismatch counts as a failure: the rest of the class depends on knowing which
    // driver it has.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && driver == info.name) {
      auto result = std::unique_ptr<SdlRenderer>(new SdlRenderer());
      result->_window = window;
      result->_renderer = renderer;
      result->_driver = info.name;
      result->_alive = std::make_shared<bool>(true);
      // Decides the drawing path from here on: plain copies and fills for the software driver,
      // batched triangles for the others.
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
  // Balances the init at the top, as SDL counts subsystem inits. After a success the destructor
  // does this instead.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  fail(error, "no renderer: " + reasons);
  return nullptr;
}

bool SdlRenderer::gpuAvailable() {
  std::error_code error;
  // Linux lists GPUs as render nodes such as /dev/dri/renderD128. A missing directory only sets
  // `error` and leaves nothing to loop over, so the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

SdlRenderer::~SdlRenderer() {
  // Done while the flag is still true, so that textures held by the cache alone are destroyed by
  // their own sources.
  _cache.clear();
  *_alive = false;  // the renderer frees the textures still held elsewhere
  // Takes _frame with it, which is why that texture is not destroyed separately. The window must
  // outlive its renderer and so goes after it.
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
  // The window's width goes in beside the pixel size because the two differ on high-density
  // displays: pointer events come in window points, drawing happens in pixels.
  _viewport = Viewport::fit(_viewport.logicalWidth, _viewport.logicalHeight, pixelW, pixelH, windowW);
}

// Passes ownership of the texture to a new source, which destroys it when the last reference goes
// while the renderer lives.
display::TexturePtr SdlRenderer::wrap(SDL_Texture* texture, int width, int height) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return display::Texture::fromSource(std::make_shared<SdlTextureSource>(texture, width, height, _alive));
}

display::TexturePtr SdlRenderer::loadTexture(const std::string& path, std::string* error) {
  // Both loadTexture() forms share this cache, so a key equal to a path finds that path's texture.
  // Failures are not stored: the next call tries the file again.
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
  // An empty key means "do not cache": each such call makes a texture of its own.
  if (!key.empty()) {
    if (const auto found = _cache.find(key); found != _cache.end()) return found->second;
  }
  if (bytes.empty()) {
    fail(error, "no image data");
    return nullptr;
  }
  // take() waits if the picture is still being decoded and hands over the surface, which is freed
  // below like one decoded here.
  SDL_Surface* surface = _decoder ? _decoder->take(bytes) : nullptr;
  // Also reached when the decoder failed on these bytes. SDL keeps its error text per thread, so
  // decoding again here is what makes the reason available to this one.
  if (!surface) surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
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

// Reads no more than the header, so `error` reports only bytes that do not start as a PNG of
// usable size. Damaged picture data shows up in the log at the first draw instead. The result is
// not cached: two calls give two textures.
display::TexturePtr SdlRenderer::loadTextureLater(std::vector<std::uint8_t> bytes, const std::string& name,
                                                  std::string* error) {
  const auto size = pngSize(bytes);
  if (!size) {
    fail(error, "not a PNG picture");
    return nullptr;
  }
  return display::Texture::fromSource(std::make_shared<SdlTextureSource>(_renderer, std::move(bytes), name,
                                                                         size->first, size->second, _alive));
}

bool SdlRenderer::isUploaded(const display::Texture& texture) {
  const auto* source = dynamic_cast<const SdlTextureSource*>(texture.source().get());
  // Asks materialised() and not texture(), which would itself start the decoding that is being
  // asked about.
  return source && source->materialised();
}

display::TexturePtr SdlRenderer::createTexture(const PixelImage& pixels, std::string* error) {
  // More data than the size needs is accepted and the surplus ignored; less would make the upload
  // read past the end.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    fail(error, "pixel data does not match its size");
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width, pixels.height);
  // Rows have no padding in a PixelImage, hence width * 4. The pixels are copied, so `pixels` need
  // not outlive the call.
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
  // The picture's path is relative to the atlas file: ui/main.xml with imagePath main.png loads
  // ui/main.png.
  const auto picture = (std::filesystem::path(xmlPath).parent_path() / *imagePath).string();
  // Goes through the cache, so atlases that name the same picture share one texture.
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
  // One page that cannot be loaded fails the whole font, though pages loaded before it stay in the
  // cache.
  for (const auto& [page, file] : font->pageFiles()) {
    const auto picture = (std::filesystem::path(fntPath).parent_path() / file).string();
    auto texture = loadTexture(picture, error);
    if (!texture) return nullptr;
    font->setPageTexture(page, texture);
  }
  return font;
}

void SdlRenderer::setKeepFrames(bool on) {
  flush();
  _keepFrames = on;
  // Whatever the screen shows now no longer counts as a base, so the next frame is drawn whole.
  _retained = false;
  if (!on && _frame) {
    // Drawing must not go on into a texture that is about to be destroyed, so the window becomes
    // the target first.
    if (SDL_GetRenderTarget(_renderer) == _frame) SDL_SetRenderTarget(_renderer, nullptr);
    SDL_DestroyTexture(_frame);
    _frame = nullptr;
  }
}

void SdlRenderer::bindFrame() {
  const int w = outputWidth(), h = outputHeight();
  if (w != _frameWidth || h != _frameHeight) {
    _frameWidth = w;
    _frameHeight = h;
    _retained = false;  // a new size: the window's surface (software) is new too
    if (_frame) SDL_DestroyTexture(_frame);
    _frame = nullptr;
  }
  // The software driver gets no such texture: its window surface keeps its pixels between frames.
  // There _frame stays null while _keepFrames alone turns partial drawing on.
  if (_keepFrames && _driver != "software" && !_frame && w > 0 && h > 0) {
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (_frame) {
      // The frame is copied to the window pixel for pixel, so neither blending nor filtering may
      // alter it.
      SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(_frame, SDL_ScaleModeNearest);
    } else {
      SDL_Log("render: cannot keep the frame (%s); every frame is drawn whole", SDL_GetError());
      // findDamage() copies this flag into _retained, so from now on no frame is compared with the
      // one before.
      _keepFrames = false;
    }
  }
  SDL_SetRenderTarget(_renderer, _keepFrames ? _frame : nullptr);
}

void SdlRenderer::beginFrame(std::uint32_t color) {
  flush();
  // Nothing is cleared yet. The colour is kept for clearArea(), which paints it into the damaged
  // rectangles, and for findDamage(), which redraws the whole output when it changes.
  _frameColor = color;
  bindFrame();
}

void SdlRenderer::clearArea(const Rectangle& area) {
  flush();
  // Damaged rectangles come in whole pixels, so these casts lose nothing.
  const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                      static_cast<int>(area.height)};
  SDL_RenderSetClipRect(_renderer, &rect);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  const Uint8 r = (_frameColor >> 16) & 0xff, g = (_frameColor >> 8) & 0xff, b = _frameColor & 0xff;
  const Rectangle stageArea{_viewport.offsetX, _viewport.offsetY, _viewport.logicalWidth * _viewport.scale,
                            _viewport.logicalHeight * _viewport.scale};
  // Offsets under half a pixel leave no visible bar. Otherwise the rectangle is painted black
  // first and the stage's part of it in its colour: with offsetX 100, pixel columns 0 to 99 stay
  // black.
  const bool noBars = _viewport.offsetX < 0.5 && _viewport.offsetY < 0.5;
  if (!noBars) {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(_renderer, &rect);
  }
  SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
  if (noBars) {  // one pass instead of two
    SDL_RenderFillRect(_renderer, &rect);
  } else {
    // In the kept frame the stage's edge goes down by the same 1/256 pixel that batch() adds to
    // upright quads, so both fall on the same pixel rows.
    const SDL_FRect fill{static_cast<float>(stageArea.x),
                         static_cast<float>(stageArea.y + (_drawingFrame ? FRAME_SHIFT : 0)),
                         static_cast<float>(stageArea.width), static_cast<float>(stageArea.height)};
    SDL_RenderFillRectF(_renderer, &fill);
  }
}

// Collects the whole stage first, then works out the damage, then draws. The order is fixed:
// damage can be known only once the list is complete, and findDamage() reads _collected, which
// drawCollected() empties.
void SdlRenderer::drawStage(display::Stage& stage) {
  _drawCalls = 0;
  _drawnPixels = 0;
  // The root matrix takes logical points to output pixels: with scale 2 and offsetX 100, logical x
  // 50 lands on pixel 200.
  const display::RenderState root{
      display::Matrix{_viewport.scale, 0, 0, _viewport.scale, _viewport.offsetX, _viewport.offsetY},
      stage.alpha(), stage.blendMode() == BlendMode::Auto ? BlendMode::Normal : stage.blendMode()};
  _clips.clear();
  _clipIndices.clear();
  // From here quads are stored instead of drawn. _frameClips starts empty with them, as the quads
  // refer to their clips by index into it.
  _collecting = true;
  _collected.clear();
  _frameClips.clear();
  // A hidden stage collects nothing. The last frame's quads then count as gone, and their places
  // are repainted with the background.
  if (stage.visible() && stage.alpha() > 0.001) {
    // Nothing is drawn into the bars beside the stage.
    pushClip({_viewport.offsetX, _viewport.offsetY, _viewport.logicalWidth * _viewport.scale,
              _viewport.logicalHeight * _viewport.scale});
    stage.draw(*this, root);
    popClip();
  }
  _collecting = false;
  _damage = findDamage();
  // _unshown gathers the damage of frames drawn since the last present(). With 20 rectangles
  // waiting, 8 more still fit; with 30 waiting they would exceed 32, and the whole window is sent.
  if (_unshown.size() + _damage.size() > MAX_UNSHOWN) _unshownAll = true;
  if (!_unshownAll) _unshown.insert(_unshown.end(), _damage.begin(), _damage.end());
  drawCollected();
  flush();
}

void SdlRenderer::renderFrame(display::Stage& stage) {
  beginFrame(stage.color());
  drawStage(stage);
}

void SdlRenderer::present() {
  flush();
  if (_keepFrames && _frame) {
    // The kept frame is copied whole even after a small change, because SDL does not promise that
    // the back buffer keeps its content after a present.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    // Bound again so that drawing and reading between frames work on the kept pixels and not on
    // the window.
    SDL_SetRenderTarget(_renderer, _frame);
  } else if (_keepFrames && !_unshownAll) {
    // The window's surface keeps its pixels: only what changed goes to the screen.
    SDL_RenderFlush(_renderer);
    std::vector<SDL_Rect> rects;
    for (const Rectangle& r : _unshown) {
      rects.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                       static_cast<int>(r.height)});
    }
    // Without damage nothing is sent at all. If the partial update fails, an ordinary present
    // shows the whole surface.
    if (!rects.empty() &&
        SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) != 0) {
      SDL_RenderPresent(_renderer);
    }
  } else {
    SDL_RenderPresent(_renderer);
  }
  _unshown.clear();
  _unshownAll = false;
}

std::optional<PixelImage> SdlRenderer::readPixels(std::optional<Rectangle> area) {
  flush();
  // Reads from the kept frame, since the window's own back buffer may hold nothing useful after a
  // present.
  if (_keepFrames && _frame && SDL_GetRenderTarget(_renderer) != _frame)
    SDL_SetRenderTarget(_renderer, _frame);
  const int w = outputWidth(), h = outputHeight();
  SDL_Rect rect{0, 0, w, h};
  if (area) {
    // Cut to the output, then to whole pixels: an area at x -10 with width 30 is read from x 0
    // with width 20. If nothing is left, the result is nullopt, not an empty image.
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

// Rounds to the nearest step and clamps first, so 0.5 gives 128 and 1.2 gives 255, not a wrapped
// value.
Uint8 alphaByte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

// A tint for a premultiplied texture: alpha scales the colour too.
std::uint32_t premultiply(std::uint32_t tint, double alpha) {
  // Colour 0xff8000 at alpha 0.5 becomes 0x804000. The alpha itself still travels in the quad's
  // colour; this only weights the colour channels, as the premultiplied blend no longer does so.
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
    const SDL_FRect to = targetRect(state.matrix, local);
    // In a plain quad the first four slots of `xy` hold x, y, width and height, not corners as
    // addQuad() stores them. The clip -1 is a placeholder that plain() replaces while collecting.
    Quad quad{
        nullptr,
        state.blendMode,
        false,
        {static_cast<std::uint8_t>((color >> 16) & 0xff), static_cast<std::uint8_t>((color >> 8) & 0xff),
         static_cast<std::uint8_t>(color & 0xff), alphaByte(state.alpha)},
        {to.x, to.y, to.w, to.h},
        {},
        {to.x, to.y, to.w, to.h},
        -1,
        true,
        0};
    plain(quad);
    return;
  }
  // Texture id 0 stands for "no texture"; serials start at 1, so no real texture has it.
  addQuad(state, nullptr, 0, local, 0, 0, 0, 0, color);
}

void SdlRenderer::drawTexture(const display::RenderState& state, const display::Texture& texture,
                              const Rectangle& local, const Rectangle& sourceRegion, std::uint32_t tint) {
  auto* source = dynamic_cast<const SdlTextureSource*>(texture.source().get());
  // For a picture decoded on first use this call does the decoding, before the clip is looked at.
  if (!source || !source->texture()) return;  // a stand-in, or the renderer is gone
  if (source->premultiplied()) tint = premultiply(tint, state.alpha);
  if (_plainCopies && state.matrix.isAxisAligned()) {
    if (_clipEmpty || local.isEmpty() || sourceRegion.isEmpty()) return;
    const SDL_FRect to = targetRect(state.matrix, local);
    // Here `uv` holds the source rectangle in texels (x, y, width, height), cut to whole numbers
    // because SDL's copy takes integers: 10.7 becomes 10.
    Quad quad{source->texture(),
              state.blendMode,
              source->premultiplied(),
              {static_cast<std::uint8_t>((tint >> 16) & 0xff), static_cast<std::uint8_t>((tint >> 8) & 0xff),
               static_cast<std::uint8_t>(tint & 0xff), alphaByte(state.alpha)},
              {to.x, to.y, to.w, to.h},
              {static_cast<float>(static_cast<int>(sourceRegion.x)),
               static_cast<float>(static_cast<int>(sourceRegion.y)),
               static_cast<float>(static_cast<int>(sourceRegion.width)),
               static_cast<float>(static_cast<int>(sourceRegion.height))},
              {to.x, to.y, to.w, to.h},
              -1,
              true,
              source->id()};
    plain(quad);
    return;
  }
  // addQuad() wants coordinates from 0 to 1: texel 64 in a picture 256 wide becomes u = 0.25.
  const float w = static_cast<float>(source->pixelWidth()), h = static_cast<float>(source->pixelHeight());
  addQuad(state, source->texture(), source->id(), local, static_cast<float>(sourceRegion.x) / w,
          static_cast<float>(sourceRegion.y) / h, static_cast<float>(sourceRegion.right()) / w,
          static_cast<float>(sourceRegion.bottom()) / h, tint, source->premultiplied());
}

void SdlRenderer::plain(Quad& quad) {
  // Only `bounds` is clipped. The target rectangle stays whole, as shrinking it would squeeze the
  // picture; SDL's clip does the cutting.
  if (!_clips.empty()) quad.bounds = quad.bounds.intersection(_clips.back());
  if (quad.bounds.isEmpty()) return;  // wholly outside the clip
  // While a render target is being drawn into, collecting is off and the quad is drawn at once.
  if (_collecting) {
    quad.clip = _clipIndices.empty() ? -1 : _clipIndices.back();
    _collected.push_back(quad);
  } else {
    drawPlain(quad);
  }
}

void SdlRenderer::drawPlain(const Quad& quad) {
  // Quads still in the batch lie below this one and must reach the target first.
  flush();
  const SDL_FRect to{quad.xy[0], quad.xy[1], quad.xy[2], quad.xy[3]};
  if (quad.texture) {
    const SDL_Rect from{static_cast<int>(quad.uv[0]), static_cast<int>(quad.uv[1]),
                        static_cast<int>(quad.uv[2]), static_cast<int>(quad.uv[3])};
    // Blend mode, tint and alpha belong to the SDL texture, so they are set again for each copy:
    // the quad before may have used the same texture with other values.
    SDL_SetTextureBlendMode(quad.texture, sdlBlend(quad.blend, quad.premultiplied));
    SDL_SetTextureColorMod(quad.texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(quad.texture, quad.color.a);
    SDL_RenderCopyF(_renderer, quad.texture, &from, &to);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(quad.blend));
    SDL_SetRenderDrawColor(_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    SDL_RenderFillRectF(_renderer, &to);
  }
  ++_drawCalls;
  // Counts only what falls into the rectangle being repainted, so a quad reaching into two of them
  // adds each part once.
  _drawnPixels += quad.bounds.intersection(_clipArea).width * quad.bounds.intersection(_clipArea).height;
}

void SdlRenderer::addQuad(const display::RenderState& state, SDL_Texture* texture, std::uint64_t textureId,
                          const Rectangle& local, float u0, float v0, float u1, float v1, std::uint32_t color,
                          bool premultiplied) {
  if (_clipEmpty || local.isEmpty()) return;
  const display::Matrix& m = state.matrix;
  // In the order top left, top right, bottom right, bottom left before the transform. batch(),
  // axisAligned() and the cutting in drawCollected() rely on it.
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
    // A quad that only touches the clip's edge covers no pixel inside and is dropped too.
    if (maxX <= clip.x || maxY <= clip.y || minX >= clip.right() || minY >= clip.bottom()) return;
    bounds = bounds.intersection(clip);
  }
  // Settled here, so that Auto and Normal quads share a batch instead of splitting it.
  const BlendMode blend = state.blendMode == BlendMode::Auto ? BlendMode::Normal : state.blendMode;
  const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(state.alpha, 0.0, 1.0) * 255));
  // With BlendMode::None even alpha 0 has an effect, as it overwrites what is below, so those
  // quads stay.
  if (alpha == 0 && blend != BlendMode::None) return;  // blends to nothing
  Quad quad{texture,
            blend,
            premultiplied,
            {static_cast<std::uint8_t>((color >> 16) & 0xff), static_cast<std::uint8_t>((color >> 8) & 0xff),
             static_cast<std::uint8_t>(color & 0xff), alpha},
            {},
            {u0, v0, u1, v0, u1, v1, u0, v1},
            bounds,
            _clipIndices.empty() ? -1 : _clipIndices.back(),
            false,
            textureId};
  for (std::size_t i = 0; i < 4; ++i) {
    quad.xy[i * 2] = static_cast<float>(corners[i].x);
    quad.xy[i * 2 + 1] = static_cast<float>(corners[i].y);
  }
  // Quads for a render target skip the collecting and go straight into the batch.
  if (_collecting) {
    _collected.push_back(quad);
  } else {
    batch(quad);
  }
}

void SdlRenderer::batch(const Quad& quad) {
  // One batch is one draw call with one texture and one blend mode. The premultiplied flag needs
  // no test of its own, as it is fixed for each texture.
  if (quad.texture != _batchTexture || quad.blend != _batchBlend) {
    flush();
    _batchTexture = quad.texture;
    _batchBlend = quad.blend;
    _batchPremultiplied = quad.premultiplied;
  }
  const int base = static_cast<int>(_colors.size());
  // Into the kept frame the quad goes down by a step of the rasteriser's grid and its
  // texture coordinates with it: a target texture is drawn upside down in GL, which
  // would flip how edges through pixel centres fall, and the frame would differ from
  // one drawn into the window.
  // Turned quads have no such edges to speak of and are left as they are.
  float dy = 0, du = 0, dv = 0;
  if (_drawingFrame && axisAligned(quad.xy)) {
    dy = FRAME_SHIFT;
    // Works out how far u and v move when the quad is shifted down, from its two edges e1 (corner
    // 0 to 1) and e2 (corner 0 to 3). For a quad 100 x 100 with v from 0 to 1, det is 10000 and dv
    // is 1/256 * 100 / 10000 = 1/25600, the shift's share of the height.
    const double e1x = quad.xy[2] - quad.xy[0], e1y = quad.xy[3] - quad.xy[1];
    const double e2x = quad.xy[6] - quad.xy[0], e2y = quad.xy[7] - quad.xy[1];
    const double det = e1x * e2y - e2x * e1y;
    // A quad without area has det 0, which must not be divided by.
    if (quad.texture && std::abs(det) > 1e-9) {
      du = static_cast<float>(FRAME_SHIFT *
                              ((quad.uv[2] - quad.uv[0]) * -e2x + (quad.uv[6] - quad.uv[0]) * e1x) / det);
      dv = static_cast<float>(FRAME_SHIFT *
                              ((quad.uv[3] - quad.uv[1]) * -e2x + (quad.uv[7] - quad.uv[1]) * e1x) / det);
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    _xy.push_back(quad.xy[i * 2]);
    _xy.push_back(quad.xy[i * 2 + 1] + dy);
    _colors.push_back(quad.color);
    // SDL refuses a whole batch with a coordinate outside [0, 1]
    _uv.push_back(std::clamp(quad.uv[i * 2] + du, 0.0f, 1.0f));
    _uv.push_back(std::clamp(quad.uv[i * 2 + 1] + dv, 0.0f, 1.0f));
  }
  // Two triangles, 0-1-2 and 0-2-3, share the diagonal. `base` is the number of corners already in
  // the batch: the second quad starts at 4 and uses 4 to 7.
  for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
  const Rectangle drawn = quad.bounds.intersection(_clipArea);
  _drawnPixels += drawn.width * drawn.height;
}

namespace {

constexpr double MIN_OCCLUDER_PIXELS = 32.0 * 32.0;  ///< smaller opaque quads hide too little to look for
constexpr double MIN_SPLIT_PIXELS = 64.0 * 64.0;  ///< smaller quads are drawn whole even when partly hidden
// Each quad is tested against each occluder, so this bounds the work.
constexpr std::size_t MAX_OCCLUDERS = 16;
// A quad that falls into more parts than this is drawn whole.
constexpr std::size_t MAX_PIECES = 16;

// The whole pixels a rectangle certainly covers (pixel centres inside), or an empty one.
Rectangle innerPixels(const Rectangle& r) {
  // Occluders are rounded inwards and the quads tested against them outwards, so a half-covered
  // pixel never counts as hidden. From x 0.4 with width 10 only pixels 1 to 9 are certain.
  const double left = std::ceil(r.x), top = std::ceil(r.y);
  const double right = std::floor(r.right()), bottom = std::floor(r.bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// The whole pixels a rectangle can touch.
Rectangle outerPixels(const Rectangle& r) {
  // The counterpart: x 0.4 with width 10 reaches pixels 0 to 10.
  const double left = std::floor(r.x), top = std::floor(r.y);
  return {left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top};
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

bool overlaps(const Rectangle& a, const Rectangle& b) {
  // Strict comparisons: rectangles that share only an edge do not overlap.
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The parts of `r` outside `hole`: at most four bands.
void cutAround(const Rectangle& r, const Rectangle& hole, std::vector<Rectangle>& out) {
  // Expects the two to overlap; otherwise the side bands would get a negative height. Cutting {20,
  // 30, 40, 50} (x, y, width, height) out of {0, 0, 100, 100} leaves a top band 30 high, a bottom
  // band 20 high, and between them a left band 20 wide and a right one 40 wide.
  const double top = std::max(r.y, hole.y), bottom = std::min(r.bottom(), hole.bottom());
  if (hole.y > r.y) out.push_back({r.x, r.y, r.width, hole.y - r.y});
  if (hole.bottom() < r.bottom()) out.push_back({r.x, hole.bottom(), r.width, r.bottom() - hole.bottom()});
  if (hole.x > r.x) out.push_back({r.x, top, hole.x - r.x, bottom - top});
  if (hole.right() < r.right()) out.push_back({hole.right(), top, r.right() - hole.right(), bottom - top});
}

constexpr int SCRATCH_MARGIN = 64;  ///< pixels around a damaged rectangle a stretched picture may be cut in

// Where a stretched picture along one axis (drawn from `origin` over `length` pixels, from
// `texels` texels) is cut below `edge` (`low`) or above it, at most as far as `limit`. SDL's
// linear stretch steps through the source in 16.16 fixed point; a cut samples as the whole
// picture does where the whole one's position there is a whole texel. The nearest such place
// is taken (the picture's own end is one), else the one nearest to a whole texel; so far
// from the edge that the pixels SDL clamps at a cut lie outside.
int cutAt(int origin, int length, int texels, int edge, int limit, bool low) {
  const int end = low ? origin : origin + length;
  // linear sampling clamps about half a texel's pixels at a cut
  const int pad = (length + texels - 1) / texels / 2 + 1;
  const int from = low ? edge - pad : edge + pad, step = low ? -1 : 1;
  // The picture ends before the padding does, so no cut is needed on this side.
  if (low ? end >= from : end <= from) return end;
  const int to = low ? std::max(limit, end) : std::min(limit, end);
  constexpr std::int64_t ONE = 1 << 16;
  // Source step per pixel in 1/65536 texel. 200 pixels from 100 texels give 32768, half a texel,
  // so every second pixel counted from `origin` starts on a whole one.
  const std::int64_t advance = (static_cast<std::int64_t>(texels) << 16) / length;
  int best = edge;
  std::int64_t bestOff = -1;
  for (int c = from; low ? c >= to : c <= to; c += step) {
    if (c == end) return c;
    const std::int64_t rest = (static_cast<std::int64_t>(c - origin) * advance) % ONE;
    // The distance to the nearest whole texel on either side: a rest of 60000 is only 5536 away
    // from the next.
    const std::int64_t off = std::min(rest, ONE - rest);
    if (off == 0) return c;
    // Strictly less, so among equally good places the one nearest to the edge wins. If the padding
    // already passes `to`, the loop does not run and the cut stays at `edge`.
    if (bestOff < 0 || off < bestOff) best = c, bestOff = off;
  }
  return best;
}

}  // namespace

// Returns the rectangle to clip a stretched picture to while `area` is repainted, or nullopt when
// `area` itself will do. A picture of 200 texels drawn 400 pixels wide from x 0, with damage from
// 101 to 200, is cut at 98 and 202: the padding is 2, and even pixels start on whole texels.
std::optional<Rectangle> SdlRenderer::stretchedCut(const Quad& q, const Rectangle& area,
                                                   const Rectangle& room) {
  if (!q.plain || !q.texture) return std::nullopt;
  // the whole pixels SDL's software renderer draws the copy onto
  const int x = static_cast<int>(q.xy[0]), y = static_cast<int>(q.xy[1]);
  const int w = static_cast<int>(q.xy[2]), h = static_cast<int>(q.xy[3]);
  const int sw = static_cast<int>(q.uv[2]), sh = static_cast<int>(q.uv[3]);
  // An unstretched copy takes one texel per pixel and can be cut anywhere.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || (w == sw && h == sh)) return std::nullopt;
  const int left = static_cast<int>(area.x), top = static_cast<int>(area.y);
  const int right = static_cast<int>(area.right()), bottom = static_cast<int>(area.bottom());
  if (x >= right || y >= bottom || x + w <= left || y + h <= top) return std::nullopt;
  // Decided for each axis: only one that is stretched and reaches past the damage needs another
  // cut; the other keeps the damage's edges.
  const bool cutX = w != sw && (x < left || x + w > right), cutY = h != sh && (y < top || y + h > bottom);
  if (!cutX && !cutY) return std::nullopt;
  int l = left, r = right, t = top, b = bottom;
  if (cutX && x < left) l = cutAt(x, w, sw, left, static_cast<int>(room.x), true);
  if (cutX && x + w > right) r = cutAt(x, w, sw, right, static_cast<int>(room.right()), false);
  if (cutY && y < top) t = cutAt(y, h, sh, top, static_cast<int>(room.y), true);
  if (cutY && y + h > bottom) b = cutAt(y, h, sh, bottom, static_cast<int>(room.bottom()), false);
  return Rectangle{static_cast<double>(l), static_cast<double>(t), static_cast<double>(r - l),
                   static_cast<double>(b - t)};
}

// Copies the window's pixels in `room` into _around, rows packed without gaps, so that
// restoreAround() can put them back. False means nothing was saved, and the caller must then not
// draw outside the damaged rectangle.
bool SdlRenderer::keepAround(const Rectangle& room) {
  // SDL may still hold queued commands; without this the surface would lack what was just drawn.
  SDL_RenderFlush(_renderer);
  SDL_Surface* surface = SDL_GetWindowSurface(_window);
  // A surface of another size would make the copy run outside it, and one that needs locking has
  // no pixels to read directly.
  if (!surface || surface->w != _frameWidth || surface->h != _frameHeight || SDL_MUSTLOCK(surface))
    return false;
  const auto bpp = static_cast<std::size_t>(surface->format->BytesPerPixel);
  const auto x = static_cast<std::size_t>(room.x), w = static_cast<std::size_t>(room.width);
  const int top = static_cast<int>(room.y), rows = static_cast<int>(room.height);
  _around.resize(w * bpp * static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    std::memcpy(_around.data() + static_cast<std::size_t>(row) * w * bpp,
                static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(top + row) * surface->pitch + x * bpp,
                w * bpp);
  }
  return true;
}

void SdlRenderer::restoreAround(const Rectangle& room, const Rectangle& area) {
  // The drawing must have reached the surface first, or it would land on top of the restored
  // pixels.
  SDL_RenderFlush(_renderer);
  SDL_Surface* surface = SDL_GetWindowSurface(_window);
  if (!surface) return;
  const auto bpp = static_cast<std::size_t>(surface->format->BytesPerPixel);
  const int x = static_cast<int>(room.x), w = static_cast<int>(room.width);
  const int top = static_cast<int>(room.y), rows = static_cast<int>(room.height);
  const int left = static_cast<int>(area.x), right = static_cast<int>(area.right());
  const int areaTop = static_cast<int>(area.y), areaBottom = static_cast<int>(area.bottom());
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  // `row` counts from the top of the room, while `from` and `to` are columns of the window. An
  // empty range, where the drawing did not pass the damage on that side, is skipped.
  const auto put = [&](int row, int from, int to) {
    if (to <= from) return;
    std::memcpy(
        pixels + static_cast<std::size_t>(top + row) * surface->pitch + static_cast<std::size_t>(from) * bpp,
        _around.data() + (static_cast<std::size_t>(row) * w + static_cast<std::size_t>(from - x)) * bpp,
        static_cast<std::size_t>(to - from) * bpp);
  };
  // Puts back all of the room but the damaged rectangle. With a room from x 90 to 160 and damage
  // from 100 to 150, rows through the damage get columns 90 to 99 and 150 to 159; rows above and
  // below it get all 70.
  for (int row = 0; row < rows; ++row) {
    if (top + row < areaTop || top + row >= areaBottom) {
      put(row, x, x + w);
    } else {
      put(row, x, left);
      put(row, right, x + w);
    }
  }
  constexpr std::size_t KEPT_BYTES = std::size_t{256} * 1024;  // a large room's copy goes back to the system
  if (_around.capacity() > KEPT_BYTES) std::vector<std::uint8_t>().swap(_around);
}

// Runs twice over the quads: from the top down to find what is hidden, then once for each damaged
// rectangle from the bottom up to draw.
void SdlRenderer::drawCollected() {
  const std::size_t count = _collected.size();
  const auto clipOf = [this](const Quad& q) {
    return q.clip < 0 ? std::optional<Rectangle>{} : _frameClips[q.clip];
  };
  // From the top down: what opaque quads above hide is left out or cut away. Plain
  // copies (the software renderer) are drawn as they come.
  std::vector<bool> hidden(count, false);
  std::vector<std::vector<Rectangle>> pieces(count);  // non-empty: draw these parts instead
  std::vector<Rectangle> occluders;
  // The test compares before it decrements, so the unsigned index runs from count - 1 down to 0
  // and stops. Each quad meets only the occluders above it, as its own cover is added after its
  // tests.
  for (std::size_t n = count; n-- > 0 && !_plainCopies;) {
    const Quad& q = _collected[n];
    if (q.bounds.isEmpty()) {
      hidden[n] = true;
      continue;
    }
    const Rectangle touched = outerPixels(q.bounds);
    if (std::any_of(occluders.begin(), occluders.end(),
                    [&](const Rectangle& o) { return inside(touched, o); })) {
      hidden[n] = true;
      continue;
    }
    const bool aligned = axisAligned(q.xy);
    if (aligned && q.bounds.width * q.bounds.height >= MIN_SPLIT_PIXELS) {
      // Cut the whole quad (not its clipped part: the clip still applies to the pieces).
      const Rectangle whole{std::min(q.xy[0], q.xy[2]), std::min(q.xy[1], q.xy[5]),
                            std::abs(q.xy[2] - q.xy[0]), std::abs(q.xy[5] - q.xy[1])};
      std::vector<Rectangle> parts{whole};
      bool cut = false;
      for (const Rectangle& o : occluders) {
        std::vector<Rectangle> next;
        // Each occluder cuts what the ones before it left over, so several can hide a quad
        // together that none of them hides alone.
        for (const Rectangle& part : parts) {
          if (!overlaps(part, o)) {
            next.push_back(part);
          } else {
            cutAround(part, o, next);
            cut = true;
          }
        }
        parts = std::move(next);
        // Too fragmented: the test below then discards the parts, and the quad is drawn whole.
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
    // A picture drawn with Normal is never taken as opaque, because its pixels may have alpha of
    // their own. BlendMode::None replaces what is below whatever the alpha.
    const bool opaque =
        q.blend == BlendMode::None || (q.blend == BlendMode::Normal && !q.texture && q.color.a == 255);
    if (aligned && opaque && occluders.size() < MAX_OCCLUDERS) {
      // Uses the clipped bounds, as only the visible part of a quad hides anything.
      const Rectangle covered = innerPixels(q.bounds);
      if (covered.width * covered.height >= MIN_OCCLUDER_PIXELS) occluders.push_back(covered);
    }
  }
  // Each damaged rectangle afresh: its background, then bottom up what reaches into it,
  // as the display list drew them.
  _drawingFrame = _keepFrames && _frame && SDL_GetRenderTarget(_renderer) == _frame;
  const Rectangle output{0, 0, static_cast<double>(_frameWidth), static_cast<double>(_frameHeight)};
  std::vector<std::optional<Rectangle>> cuts(count);
  for (const Rectangle& area : _damage) {
    _clipArea = area;
    // SDL's software renderer rounds the source of a stretched picture cut by a clip to whole
    // texels and samples nothing beyond it: a damaged rectangle across such a picture would
    // show a seam. Those pictures are cut where their texels begin instead, outside the
    // rectangle, and the window's pixels there are put back once the rectangle is drawn.
    const Rectangle room = Rectangle{area.x - SCRATCH_MARGIN, area.y - SCRATCH_MARGIN,
                                     area.width + 2 * SCRATCH_MARGIN, area.height + 2 * SCRATCH_MARGIN}
                               .intersection(output);
    bool viaScratch = false;
    // Only partial redraws with the software driver need this; when the whole output is repainted
    // no damage edge crosses a picture.
    if (_driver == "software" && _keepFrames && area != output) {
      for (std::size_t n = 0; n < count; ++n) {
        cuts[n] = hidden[n] ? std::nullopt : stretchedCut(_collected[n], area, room);
        viaScratch = viaScratch || cuts[n];
      }
    }
    // The pixels the cut pictures reach beyond the rectangle are put back afterwards.
    Rectangle reached = area;
    for (std::size_t n = 0; viaScratch && n < count; ++n) {
      if (cuts[n]) reached = reached.unionWith(*cuts[n]);
    }
    reached = reached.intersection(room);
    // Must come before the first drawing of this rectangle, while the pixels around it are still
    // the finished ones. If they cannot be saved, all pictures are simply clipped to the
    // rectangle.
    if (viaScratch && !keepAround(reached)) viaScratch = false;
    clearArea(area);
    constexpr int NONE_YET = -2;
    // -1 already means "no clip", so another value has to make the first useClip() apply one.
    _batchClip = NONE_YET;
    const auto useClip = [&](int clip) {
      // Quads with the same clip stay in one batch; only a change costs a flush.
      if (clip == _batchClip) return;
      flush();
      _batchClip = clip;
      _clips.clear();
      const auto c = clip < 0 ? std::optional<Rectangle>{} : _frameClips[clip];
      // The damaged rectangle always limits the clip. Outside it the old pixels remain, and a
      // translucent quad drawn there would be blended a second time.
      _clips.push_back(c ? c->intersection(area) : area);
      applyClip();
    };
    for (std::size_t n = 0; n < count; ++n) {
      if (hidden[n]) continue;
      const Quad& q = _collected[n];
      if (!overlaps(q.bounds, area)) continue;
      if (viaScratch && cuts[n]) {
        flush();
        // Forgets the current clip, so the next ordinary quad sets its own again.
        _batchClip = NONE_YET;
        _clips.clear();
        const auto c = clipOf(q);
        // Clipped to the wider cut instead of the rectangle, so the picture may spill over its
        // edges until restoreAround() runs.
        _clips.push_back(c ? c->intersection(*cuts[n]) : *cuts[n]);
        applyClip();
        if (!_clipEmpty) drawPlain(q);
        continue;
      }
      useClip(q.clip);
      if (_clipEmpty) continue;
      if (q.plain) {
        drawPlain(q);
        continue;
      }
      if (pieces[n].empty()) {
        batch(q);
        continue;
      }
      // A piece keeps the quad's mapping: x and y map linearly onto u and v.
      const double x0 = q.xy[0], x1 = q.xy[2], y0 = q.xy[1], y1 = q.xy[7];
      const double u0 = q.uv[0], u1 = q.uv[2], v0 = q.uv[1], v1 = q.uv[7];
      for (const Rectangle& part : pieces[n]) {
        const auto clip = clipOf(q);
        const Rectangle shown = clip ? part.intersection(*clip) : part;
        // The clip only decides whether the part is worth drawing; its coordinates stay unclipped.
        if (shown.isEmpty() || !overlaps(shown, area)) continue;
        // Positions as shares of the quad's width: for a quad from x 100 to 300, a part from 150
        // to 200 runs from 0.25 to 0.5, and so does its u when the quad's goes from 0 to 1.
        const double ta = (part.x - x0) / (x1 - x0), tb = (part.right() - x0) / (x1 - x0);
        const double sa = (part.y - y0) / (y1 - y0), sb = (part.bottom() - y0) / (y1 - y0);
        // Sorted because a mirrored quad has x0 right of x1: from 300 to 100 the same part gives
        // 0.75 and 0.5. In ascending order the piece runs the same way as the whole quad.
        const double t[4] = {std::min(ta, tb), std::max(ta, tb), std::max(ta, tb), std::min(ta, tb)};
        const double s[4] = {std::min(sa, sb), std::min(sa, sb), std::max(sa, sb), std::max(sa, sb)};
        Quad piece = q;
        for (std::size_t i = 0; i < 4; ++i) {
          piece.xy[i * 2] = static_cast<float>(x0 + t[i] * (x1 - x0));
          piece.xy[i * 2 + 1] = static_cast<float>(y0 + s[i] * (y1 - y0));
          piece.uv[i * 2] = static_cast<float>(u0 + t[i] * (u1 - u0));
          piece.uv[i * 2 + 1] = static_cast<float>(v0 + s[i] * (v1 - v0));
        }
        piece.bounds = shown;
        batch(piece);
      }
    }
    flush();
    // After the flush, so nothing is drawn over the restored pixels.
    if (viaScratch) restoreAround(reached, area);
  }
  // Back to the state for drawing outside a damage pass, such as into a render target, where
  // neither the shift nor the rectangle may apply.
  _clipArea = EVERYWHERE;
  _drawingFrame = false;
  _collected.clear();
  _clips.clear();
  applyClip();
}

SdlRenderer::QuadKey SdlRenderer::keyOf(const Quad& q) const {
  QuadKey key;
  // findDamage() hashes and compares the key as raw bytes, so padding must have a fixed value too.
  std::memset(&key, 0, sizeof key);
  // The id and not the pointer: it changes when a render target is drawn into, although the SDL
  // texture stays the same.
  key.textureId = q.textureId;
  // The flags sit above the blend mode's byte: a plain, premultiplied quad with blend value 1
  // gives 0x301.
  key.state = static_cast<std::uint32_t>(q.blend) | (q.premultiplied ? 0x100u : 0u) | (q.plain ? 0x200u : 0u);
  key.color[0] = q.color.r;
  key.color[1] = q.color.g;
  key.color[2] = q.color.b;
  key.color[3] = q.color.a;
  std::memcpy(key.xy, q.xy, sizeof key.xy);
  std::memcpy(key.uv, q.uv, sizeof key.uv);
  if (q.clip < 0) {
    key.clip[0] = key.clip[1] = INT_MIN;
    key.clip[2] = key.clip[3] = INT_MAX;
  } else {
    const Rectangle& c = _frameClips[q.clip];
    // Rounded as applyClip() does, so a clip that moves by a fraction and still covers the same
    // pixels is no change.
    key.clip[0] = static_cast<std::int32_t>(std::lround(c.x));
    key.clip[1] = static_cast<std::int32_t>(std::lround(c.y));
    key.clip[2] = static_cast<std::int32_t>(std::lround(c.right()));
    key.clip[3] = static_cast<std::int32_t>(std::lround(c.bottom()));
  }
  return key;
}

namespace {

// Only sorts keys into buckets. findDamage() compares the bytes as well, so two keys with one hash
// cost time and nothing else.
std::uint64_t hashOf(const void* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ULL;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
  return h;
}

double area(const Rectangle& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Few rectangles that cover the boxes: close ones are joined while joining adds little,
// then the pairs that add least until at most `most` remain.
std::vector<Rectangle> mergeBoxes(const std::vector<Rectangle>& boxes, std::size_t most, double slack) {
  std::vector<Rectangle> merged;
  for (Rectangle box : boxes) {
    // A joined box is larger and may now be close to one that was refused before, so the search
    // starts over until nothing joins.
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t i = 0; i < merged.size(); ++i) {
        const Rectangle joined = merged[i].unionWith(box);
        // With a slack of 1024, two 10 x 10 boxes 10 pixels apart are joined: 300 is at most 100 +
        // 100 + 1024. At 190 pixels apart the union is 2100, above 1224, and they stay separate.
        if (area(joined) <= area(merged[i]) + area(box) + slack) {
          box = joined;
          merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
          grown = true;
          break;
        }
      }
    }
    merged.push_back(box);
  }
  while (merged.size() > most) {
    std::size_t bestA = 0, bestB = 1;
    double best = -1;
    for (std::size_t a = 0; a < merged.size(); ++a) {
      for (std::size_t b = a + 1; b < merged.size(); ++b) {
        const double added = area(merged[a].unionWith(merged[b])) - area(merged[a]) - area(merged[b]);
        if (best < 0 || added < best) best = added, bestA = a, bestB = b;
      }
    }
    merged[bestA] = merged[bestA].unionWith(merged[bestB]);
    // bestB is always behind bestA, so erasing it leaves the joined box in place.
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  // The results may still overlap. Those pixels are painted twice, but each pass starts from a
  // cleared background, so they come out the same.
  return merged;
}

// Marks the members of a longest increasing run (not necessarily contiguous) of `values`.
std::vector<bool> longestIncreasing(const std::vector<int>& values) {
  std::vector<int> tails;  // index into values of the smallest tail of each run length
  std::vector<int> before(values.size(), -1);
  // For 0, 3, 1, 2 the value 1 takes the place of 3 as the smallest end of a run of two, and 2
  // then extends it to three: 0, 1 and 2 are marked, 3 is not.
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&](int index, int value) { return values[index] < value; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<bool> member(values.size(), false);
  // `before` links each member to the one ahead of it, so the run is read from its last element
  // back to its first.
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i]) member[i] = true;
  return member;
}

}  // namespace

// Returns the rectangles to repaint and stores the collected quads as the base for the next
// comparison. Equal quads in equal order need nothing; new, vanished and reordered ones add their
// boxes. A quad that moved therefore counts twice, with its old place and its new one.
std::vector<Rectangle> SdlRenderer::findDamage() {
  const Rectangle output{0, 0, static_cast<double>(_frameWidth), static_cast<double>(_frameHeight)};
  std::vector<Kept> now;
  now.reserve(_collected.size());
  for (const Quad& q : _collected) {
    Kept kept{keyOf(q), 0, {}};
    kept.hash = hashOf(&kept.key, sizeof kept.key);
    // Whole pixels, and one more around them for the software renderer's rounding.
    const Rectangle touched = outerPixels(q.bounds);
    kept.box =
        q.bounds.isEmpty()
            ? Rectangle{}
            : Rectangle{touched.x - 1, touched.y - 1, touched.width + 2, touched.height + 2}.intersection(
                  output);
    now.push_back(kept);
  }
  // Background colour and viewport are not part of the quads' keys but affect the whole output, so
  // a change in either redraws everything.
  const bool whole = !_retained || _keptColor != _frameColor || _keptViewport.scale != _viewport.scale ||
                     _keptViewport.offsetX != _viewport.offsetX ||
                     _keptViewport.offsetY != _viewport.offsetY ||
                     _keptViewport.logicalWidth != _viewport.logicalWidth ||
                     _keptViewport.logicalHeight != _viewport.logicalHeight;
  std::vector<Rectangle> boxes;
  if (!whole) {
    // Pair each quad with the first unpaired equal one of the kept frame.
    std::unordered_map<std::uint64_t, std::vector<int>> keptByHash;
    // Indices are added in drawing order, so when several quads are identical the lowest free one
    // is paired first and their order survives.
    for (int i = 0; i < static_cast<int>(_kept.size()); ++i) keptByHash[_kept[i].hash].push_back(i);
    std::vector<bool> paired(_kept.size(), false);
    std::vector<int> pairedNew, pairedOld;
    for (int j = 0; j < static_cast<int>(now.size()); ++j) {
      const auto bucket = keptByHash.find(now[j].hash);
      int match = -1;
      if (bucket != keptByHash.end()) {
        for (int i : bucket->second) {
          // the same bits draw the same pixels: floats compare as bits on purpose
          // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
          if (!paired[i] && std::memcmp(&_kept[i].key, &now[j].key, sizeof(QuadKey)) == 0) {
            match = i;
            break;
          }
        }
      }
      if (match < 0) {
        // New or altered: the place it covers now must be painted.
        boxes.push_back(now[j].box);
      } else {
        paired[match] = true;
        pairedNew.push_back(j);
        pairedOld.push_back(match);
      }
    }
    for (std::size_t i = 0; i < _kept.size(); ++i) {
      // No longer there in this form: what it covered must be painted over.
      if (!paired[i]) boxes.push_back(_kept[i].box);
    }
    // Pairs drawn in another order than before: what lies between them may differ.
    const std::vector<bool> inOrder = longestIncreasing(pairedOld);
    for (std::size_t k = 0; k < pairedNew.size(); ++k) {
      // If the bottom quad of three moves to the top, the old indices read 1, 2, 0. The longest
      // run is 1, 2, so only the moved quad is damaged and the other two are left alone.
      if (!inOrder[k]) boxes.push_back(now[pairedNew[k]].box);
    }
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Rectangle& r) { return r.isEmpty(); }),
                boxes.end());
  }
  // Replaced even when the whole frame is redrawn, so the next comparison has something to start
  // from.
  _kept = std::move(now);
  _keptColor = _frameColor;
  _keptViewport = _viewport;
  _retained = _keepFrames;
  // An output without area has nothing to repaint and gives no rectangle.
  if (whole) return output.isEmpty() ? std::vector<Rectangle>{} : std::vector<Rectangle>{output};
  auto rects = mergeBoxes(boxes, MAX_DAMAGE_RECTS, MERGE_SLACK_PIXELS);
  double total = 0;
  for (const Rectangle& r : rects) total += area(r);
  // The shares are simply added up, so overlapping rectangles count in full, as they also cost in
  // full.
  if (total > WHOLE_FRAME_SHARE * area(output)) return {output};
  return rects;
}

// Sends the collected corners as one draw call. With an empty batch it returns at once, so callers
// need not check before changing a target, clip or blend mode.
void SdlRenderer::flush() {
  if (_indices.empty()) return;
  SDL_BlendMode mode = sdlBlend(_batchBlend, _batchPremultiplied);
  if (_drawingFrame && _batchBlend == BlendMode::None) {
    // The kept frame's alpha stays opaque, as the window's does: a screenshot has no holes.
    mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  }
  if (_batchTexture) {
    SDL_SetTextureBlendMode(_batchTexture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, mode);
  }
  // The colours are handed over in place as SDL_Color, so Rgba must have the same layout; the
  // assertion can check only the size.
  static_assert(sizeof(Rgba) == sizeof(SDL_Color));
  SDL_RenderGeometryRaw(_renderer, _batchTexture, _xy.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(_colors.data()), sizeof(SDL_Color),
                        _batchTexture ? _uv.data() : nullptr, 2 * sizeof(float),
                        static_cast<int>(_colors.size()), _indices.data(), static_cast<int>(_indices.size()),
                        sizeof(int));
  ++_drawCalls;
  // clear() keeps the memory, so later batches can grow without allocating again.
  _xy.clear();
  _colors.clear();
  _uv.clear();
  _indices.clear();
}

void SdlRenderer::pushClip(const Rectangle& targetRect) {
  flush();
  // A nested clip can only narrow the one around it: 0 to 100 and then 50 to 200 leaves 50 to 100.
  _clips.push_back(_clips.empty() ? targetRect : _clips.back().intersection(targetRect));
  if (_collecting) {
    // Quads keep the index of their clip. The list only grows while the stage is collected, so an
    // index stays valid after popClip().
    _frameClips.push_back(_clips.back());
    _clipIndices.push_back(static_cast<int>(_frameClips.size()) - 1);
  }
  applyClip();
}

void SdlRenderer::popClip() {
  // What was added so far still belongs under the clip that is about to go.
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
  // The edges are rounded separately, not the width: 10.4 to 20.6 becomes pixels 10 to 20.
  // Neighbouring clips with a common edge thus meet without gap or overlap.
  const int left = static_cast<int>(std::lround(c.x)), top = static_cast<int>(std::lround(c.y));
  const int right = static_cast<int>(std::lround(c.right())),
            bottom = static_cast<int>(std::lround(c.bottom()));
  // fillRect(), drawTexture() and addQuad() look at this flag and skip quads that could not show
  // anyway.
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
  // A new target's pixels are undefined, so it starts fully transparent.
  clearTarget(*source, 0, 0);
  return source;
}

// Draws into a texture right away, even in the middle of collecting a stage. Target, clips and
// collecting mode are put aside and restored, so the interrupted drawing goes on as before and
// calls may nest.
void SdlRenderer::drawInto(display::TextureSource& target,
                           const std::function<void(display::Painter&)>& drawing) {
  auto* source = dynamic_cast<SdlTextureSource*>(&target);
  if (!source || !source->texture()) return;
  flush();
  source->touch();                                            // kept frames showing it show new pixels
  const bool collecting = std::exchange(_collecting, false);  // a target is drawn at once
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  const auto clips = std::move(_clips);
  // The clips of the surrounding drawing do not apply inside the target. A moved-from vector has
  // no promised content, hence the clear.
  _clips.clear();
  SDL_SetRenderTarget(_renderer, source->texture());
  applyClip();
  drawing(*this);
  // Before the target is switched back, or the last quads would land in the previous one.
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
  // A cleared target shows other pixels under the same texture, so its id has to change for
  // findDamage().
  source->touch();
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  SDL_SetRenderTarget(_renderer, source->texture());
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff,
                         static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
  SDL_RenderClear(_renderer);
  SDL_SetRenderTarget(_renderer, previous);
  // Puts back the clip of the interrupted drawing, which was lifted above.
  applyClip();
}

}  // namespace tessilon::platform::render
