#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/assets/TextureFactory.h"
#include "platform/display/Image.h"
#include "platform/render/PixelImage.h"
#include "tessilon/view/DisplayObjectAdapter.h"

namespace tessilon {

/// A line chart of the players' point totals, one coloured line with dots per series,
/// drawn once into a texture so the frame loop only shows an image. Not touchable.
class HistoryChart : public DisplayObjectAdapter<platform::display::Image> {
 public:
  static constexpr double LINE_SIZE = 2;
  static constexpr double DOT_SIZE = 10;
  static constexpr double PADDING = 6;
  static constexpr std::uint32_t AXIS_COLOR = 0xbbbbbb;

  /// Makes the textures of the drawings; unset, the loaded assets' factory does (and
  /// without either a drawing stays a bitmap only).
  static inline platform::assets::TextureFactory* textureFactory = nullptr;

  /// `start`: shown until the first drawing, and again after disposeTexture().
  explicit HistoryChart(platform::display::TexturePtr start);

  void setMaxValues(double xMax, double yMax);
  /// The values are held, not copied: the owner keeps them alive until draw().
  void addSeries(const std::vector<std::int32_t>& values, std::uint32_t color);
  /// Forgets the series and the maxima; the shown picture stays.
  void clear();
  using DisplayObjectAdapter<platform::display::Image>::draw;  // the display list's draw stays callable
  /// Draws every series at the current size into a new texture and shows it.
  void draw();
  /// Frees the last drawing and shows the start texture again; nothing without one.
  void disposeTexture();

  [[nodiscard]] const std::optional<platform::render::PixelImage>& bitmap() const { return _bitmap; }
  [[nodiscard]] double xMax() const { return _xmax; }
  [[nodiscard]] double yMax() const { return _ymax; }
  [[nodiscard]] std::size_t seriesCount() const { return _series.size(); }

  /// Draws the series into an opaque bitmap on white, anti-aliased.
  [[nodiscard]] platform::render::PixelImage render(int width, int height) const;

 private:
  struct Series {
    const std::vector<std::int32_t>* values;
    std::uint32_t color;
  };

  platform::display::TexturePtr _start;
  platform::display::TexturePtr _drawn;  ///< null when there is no drawing
  std::optional<platform::render::PixelImage> _bitmap;
  std::vector<Series> _series;
  double _xmax = 0;
  double _ymax = 0;
};

}  // namespace tessilon
