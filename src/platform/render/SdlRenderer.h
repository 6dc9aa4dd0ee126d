#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tessilon::platform::display {
class Stage;
}

namespace tessilon::platform::render {

/// Draws a stage through SDL's renderer: OpenGL ES 2 or OpenGL (hardware, or Mesa's
/// llvmpipe without a GPU), SDL's software renderer only when neither starts.
///
/// One frame: beginFrame(stage colour), drawStage(stage), [readPixels / saveScreenshot],
/// present(). Quads are batched into SDL_RenderGeometry calls while texture, blend mode
/// and clip stay the same (with the software renderer, unrotated quads are plain copies). The stage's logical
/// size is scaled uniformly into the window and centred (see Viewport). Textures made here must not be used
/// after the renderer is gone (they draw nothing then, and their GPU memory went with it).
///
/// With the GL drivers a stage is drawn in two passes so that each pixel is drawn as few
/// times as it can be (llvmpipe pays for every pixel): the quads are collected first, then,
/// from the top down, every unrotated opaque quad (blend mode None, or a solid fill at full
/// alpha) hides what lies below it: a quad wholly under one is left out, a large one partly
/// under one is cut into the pieces that show. Quads that draw nothing (alpha 0) are left
/// out too. What is drawn looks the same, pixel for pixel.
///
/// Frames are kept: the GL drivers draw into a target texture the size of the output, the
/// software renderer into the window's own surface. A frame draws again only where it
/// differs from the one before: the stage's quads are compared with the last frame's
/// (texture and its contents, corners, texture coordinates, colour, blend mode, clip, and
/// their order where they overlap), and the pixels of the quads that came, went, changed
/// or moved in the order make up the damage, merged into a few rectangles. Each rectangle
/// is cleared and everything in it drawn again, clipped to it. present() shows the kept
/// frame (the software renderer sends only the damaged rectangles to the window).
/// SDL's software renderer cuts a stretched picture only at whole texels and samples nothing
/// beyond a cut, so across a damaged rectangle such a picture is cut outside it, where its
/// texels begin, and the window's pixels it reached there are put back.
class SdlRenderer final : public display::Painter, public display::RenderTargetBackend {
 public:
  struct Options {
    std::string title = "Tessilon";
    int windowWidth = 960;  ///< points
    int windowHeight = 640;
    bool hidden = false;
    bool resizable = true;
    bool vsync = false;
    /// "" tries "opengles2", then "opengl", then "software"; otherwise only this driver.
    std::string driver;
    /// With no driver named: "software" first. Without a GPU, Mesa's llvmpipe pays for a
    /// whole window on every present, while SDL's software renderer shows only what changed.
    bool preferSoftware = false;
  };

  // lifecycle
  /// nullptr with a reason in `error` when no renderer can be made.
  [[nodiscard]] static std::unique_ptr<SdlRenderer> create(const Options& options,
                                                           std::string* error = nullptr);
  ~SdlRenderer() override;
  /// Whether the machine has a GPU that GL would run on (a DRI render node).
  [[nodiscard]] static bool gpuAvailable();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // what it is
  /// The SDL render driver in use: "opengles2", "opengl" or "software".
  [[nodiscard]] const std::string& driverName() const { return _driver; }
  [[nodiscard]] SDL_Window* window() const { return _window; }
  [[nodiscard]] SDL_Renderer* sdlRenderer() const { return _renderer; }

  // viewport
  /// The logical size the stage is drawn at; recomputes the viewport for the window.
  void setLogicalSize(double width, double height);
  /// Call when the window's size changed.
  void updateViewport();
  [[nodiscard]] const Viewport& viewport() const { return _viewport; }
  [[nodiscard]] int outputWidth() const;
  [[nodiscard]] int outputHeight() const;

  // textures
  /// A PNG file as a texture, cached by path: the same path gives the same texture.
  [[nodiscard]] display::TexturePtr loadTexture(const std::string& path, std::string* error = nullptr);
  /// PNG bytes as a texture, cached by `key` when one is given.
  [[nodiscard]] display::TexturePtr loadTexture(const std::vector<std::uint8_t>& bytes,
                                                const std::string& key = "", std::string* error = nullptr);
  /// PNG bytes as a texture that is decoded and uploaded when it is first drawn; until then
  /// only the bytes are held. The header gives its size at once (nullptr with a reason when
  /// it is not a PNG); a body that cannot be decoded is logged at that first draw and draws nothing.
  /// `name` names it in the log.
  [[nodiscard]] display::TexturePtr loadTextureLater(std::vector<std::uint8_t> bytes, const std::string& name,
                                                     std::string* error = nullptr);
  /// Whether a texture of this renderer has its pixels uploaded (false for one not drawn yet).
  [[nodiscard]] static bool isUploaded(const display::Texture& texture);
  /// A texture from RGBA pixels (placeholders, colour swatches).
  [[nodiscard]] display::TexturePtr createTexture(const PixelImage& pixels, std::string* error = nullptr);
  /// An XML atlas file and the picture its imagePath names (relative to the atlas file).
  [[nodiscard]] display::TextureAtlasPtr loadAtlas(const std::string& xmlPath, std::string* error = nullptr);
  /// A .fnt file (text or XML) with its page pictures (relative to the font file).
  [[nodiscard]] display::BitmapFontPtr loadBitmapFont(const std::string& fntPath,
                                                      std::string* error = nullptr);
  /// Forgets cached textures (they live on while something holds them).
  void clearTextureCache() { _cache.clear(); }
  /// Pictures decoded ahead: loadTexture of bytes takes its pixels from there when it has them.
  void setPictureDecoder(std::shared_ptr<PictureDecoder> decoder) { _decoder = std::move(decoder); }

  // frames
  /// Starts a frame whose background is black bars and the stage area in `color`
  /// (0xRRGGBB); the damaged rectangles are cleared to it when the stage is drawn.
  void beginFrame(std::uint32_t color);
  /// Draws the stage's children with the viewport transform (the stage's own transform
  /// is ignored) where the frame changed, and flushes the batch.
  void drawStage(display::Stage& stage);
  /// beginFrame with the stage's colour, then drawStage.
  void renderFrame(display::Stage& stage);
  void present();
  /// The drawn frame's pixels (the whole output, or a rectangle of it); call before present().
  [[nodiscard]] std::optional<PixelImage> readPixels(std::optional<display::Rectangle> area = std::nullopt);
  [[nodiscard]] bool saveScreenshot(const std::string& path, std::string* error = nullptr);
  /// Unrotated quads as single SDL_RenderCopy / SDL_RenderFillRect calls instead of
  /// batched geometry. On by default for the software renderer, whose scaled copies are
  /// faster than its triangle rasteriser; off for the GL drivers, where one batch is cheaper.
  void setPlainCopies(bool on) { _plainCopies = on; }
  [[nodiscard]] bool plainCopies() const { return _plainCopies; }
  /// SDL draw calls (geometry batches and plain copies) in the last drawStage.
  [[nodiscard]] int drawCalls() const { return _drawCalls; }
  /// Pixels covered by the quads the last drawStage drew (inside their clips); divided
  /// by the output's pixels, how often each pixel was drawn on average.
  [[nodiscard]] double drawnPixels() const { return _drawnPixels; }
  /// The rectangles (output pixels) the last drawStage drew again; empty when nothing changed.
  [[nodiscard]] const std::vector<display::Rectangle>& damage() const { return _damage; }
  /// The next frame is drawn whole (the window lost its pixels: exposed, restored).
  void invalidate() { _retained = false; }
  /// Off: every frame is drawn whole into the window, as without kept frames (benchmarks).
  void setKeepFrames(bool on);
  [[nodiscard]] bool keepFrames() const { return _keepFrames; }

  // display::Painter
  void fillRect(const display::RenderState& state, const display::Rectangle& local,
                std::uint32_t color) override;
  void drawTexture(const display::RenderState& state, const display::Texture& texture,
                   const display::Rectangle& local, const display::Rectangle& sourceRegion,
                   std::uint32_t tint) override;
  void pushClip(const display::Rectangle& targetRect) override;
  void popClip() override;

  // display::RenderTargetBackend
  [[nodiscard]] std::shared_ptr<display::TextureSource> createRenderTarget(int width, int height) override;
  void drawInto(display::TextureSource& target,
                const std::function<void(display::Painter&)>& drawing) override;
  void clearTarget(display::TextureSource& target, std::uint32_t color, double alpha) override;

 private:
  struct Rgba {
    std::uint8_t r, g, b, a;  ///< laid out as SDL_Color
  };
  SdlRenderer() = default;
  /// One quad on its way to the batch: corners in target pixels, clockwise from the
  /// local top left, with their texture coordinates.
  /// A plain copy (software renderer) keeps its target rectangle in xy[0..3] (x, y, w, h)
  /// and its source rectangle in uv[0..3].
  struct Quad {
    SDL_Texture* texture;
    display::BlendMode blend;
    bool premultiplied;
    Rgba color;
    float xy[8];
    float uv[8];
    display::Rectangle bounds;    ///< of the corners, within the clip
    int clip;                     ///< index into _frameClips, -1 for none
    bool plain = false;           ///< drawn as one SDL_RenderCopy / SDL_RenderFillRect
    std::uint64_t textureId = 0;  ///< the texture and the version of its pixels, 0 for none
  };
  /// What decides a drawn quad's pixels, compared byte for byte between frames.
  struct QuadKey {
    std::uint64_t textureId;
    std::uint32_t state;  ///< blend, premultiplied, plain
    std::uint8_t color[4];
    float xy[8];
    float uv[8];
    std::int32_t clip[4];  ///< the clip's whole pixels
  };
  /// A quad of the kept frame: what it was and the pixels it could touch.
  struct Kept {
    QuadKey key;
    std::uint64_t hash;
    display::Rectangle box;
  };
  void addQuad(const display::RenderState& state, SDL_Texture* texture, std::uint64_t textureId,
               const display::Rectangle& local, float u0, float v0, float u1, float v1, std::uint32_t color,
               bool premultiplied = false);
  /// A plain copy: collected, or drawn at once outside a stage.
  void plain(Quad& quad);
  void batch(const Quad& quad);
  void drawPlain(const Quad& quad);
  /// The rectangles where the collected quads differ from the kept frame's; the collected
  /// quads become the kept frame.
  [[nodiscard]] std::vector<display::Rectangle> findDamage();
  [[nodiscard]] QuadKey keyOf(const Quad& quad) const;
  /// Clears a damaged rectangle to the frame's background.
  void clearArea(const display::Rectangle& area);
  /// The texture drawn into: the kept frame's target, or nullptr for the window.
  void bindFrame();
  /// The clip a stretched plain copy is drawn with when `area` cuts it (software renderer),
  /// within `room`; none when it is not such a copy or not cut.
  [[nodiscard]] static std::optional<display::Rectangle> stretchedCut(const Quad& quad,
                                                                      const display::Rectangle& area,
                                                                      const display::Rectangle& room);
  /// Keeps the window surface's pixels of `room` (software renderer); false when it cannot.
  bool keepAround(const display::Rectangle& room);
  /// Puts the kept pixels of `room` back, but for `area`.
  void restoreAround(const display::Rectangle& room, const display::Rectangle& area);
  /// The second pass of a stage: hidden quads left out, the rest batched in order.
  void drawCollected();
  void flush();
  void applyClip();
  [[nodiscard]] display::TexturePtr wrap(SDL_Texture* texture, int width, int height);

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _driver;
  Viewport _viewport;
  std::shared_ptr<bool> _alive;                       ///< textures check it before freeing their SDL texture
  std::map<std::string, display::TexturePtr> _cache;  ///< by path or key
  std::shared_ptr<PictureDecoder> _decoder;           ///< may be null

  // the open batch
  std::vector<float> _xy;
  std::vector<Rgba> _colors;
  std::vector<float> _uv;
  std::vector<int> _indices;
  SDL_Texture* _batchTexture = nullptr;
  display::BlendMode _batchBlend = display::BlendMode::Normal;
  bool _batchPremultiplied = false;        ///< the batch's texture is a render target
  std::vector<display::Rectangle> _clips;  ///< target coordinates, each within the one before
  bool _clipEmpty = false;                 ///< the current clip holds no pixel
  int _drawCalls = 0;
  double _drawnPixels = 0;
  bool _plainCopies = false;
  bool _collecting = false;                     ///< drawStage's first pass: quads go to _collected
  std::vector<Quad> _collected;                 ///< the stage's quads, bottom first
  std::vector<display::Rectangle> _frameClips;  ///< the clips the collected quads refer to
  std::vector<int> _clipIndices;                ///< while collecting: _frameClips index of each of _clips
  int _batchClip = -1;                          ///< the clip set for the open batch

  // the kept frame
  bool _keepFrames = true;
  SDL_Texture* _frame = nullptr;  ///< GL drivers: the kept frame; the software renderer keeps the window's
  int _frameWidth = 0;
  int _frameHeight = 0;
  bool _retained = false;  ///< the kept frame holds _kept as drawn
  std::uint32_t _frameColor = 0;
  std::uint32_t _keptColor = 0;
  Viewport _keptViewport;
  std::vector<Kept> _kept;
  std::vector<display::Rectangle> _damage;             ///< of the last drawStage
  std::vector<display::Rectangle> _unshown;            ///< damage drawn since the last present
  bool _unshownAll = false;                            ///< present must show the whole frame
  bool _drawingFrame = false;                          ///< the damage is being drawn into _frame
  display::Rectangle _clipArea{-1e9, -1e9, 2e9, 2e9};  ///< the damaged rectangle being drawn
  std::vector<std::uint8_t> _around;  ///< software renderer: window pixels around a damaged rectangle
};

}  // namespace tessilon::platform::render
