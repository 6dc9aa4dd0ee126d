/*
 * Rasterises the series in software into an RGBA bitmap and shows it as a texture. The caller sets
 * the maxima and adds the series first, then calls draw(), which renders at the current size,
 * uploads the bitmap and swaps the image's texture. disposeTexture() drops the drawing and goes
 * back to the start texture.
 */
#include "tessilon/view/components/popup/HistoryChart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tessilon/util/Assets.h"

namespace tessilon {

using platform::render::PixelImage;

namespace {

// Draws onto an image it does not own. Clipping happens in blend, so lines and discs may reach
// over the edges.
struct Canvas {
  PixelImage& image;

  /// Blends a colour over a pixel by a coverage in [0, 1].
  void blend(int x, int y, std::uint32_t color, double coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0) return;
    const double a = std::min(coverage, 1.0);
    // Pixels lie row by row, four bytes each. Widening y first keeps the product from overflowing
    // an int.
    auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const int rgb[3] = {static_cast<int>(color >> 16) & 0xff, static_cast<int>(color >> 8) & 0xff,
                        static_cast<int>(color) & 0xff};
    // Moves the channel towards the colour by the coverage: white 255 under axis grey 187 at 0.5
    // becomes 221.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::lround(p[c] + (rgb[c] - p[c]) * a));
    p[3] = 255;
  }

  /// A segment of a width with round ends; coverage from the distance to the axis.
  void line(double x0, double y0, double x1, double y1, double width, std::uint32_t color) {
    const double r = width / 2;
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // Projects the pixel centre onto the segment. Clamping t to the ends is what rounds them,
        // and a segment of length zero takes t = 0 instead of dividing by zero, which leaves a
        // dot.
        double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
        // With width 2, r is 1: full coverage up to distance 0.5, half at 1, none from 1.5 on.
        blend(x, y, color, r + 0.5 - distance);
      }
    }
  }

  void disc(double cx, double cy, double radius, std::uint32_t color) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y) {
      for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
        blend(x, y, color, radius + 0.5 - std::hypot(x + 0.5 - cx, y + 0.5 - cy));
      }
    }
  }
};

}  // namespace

// The base is initialised before the member, so it copies the pointer before it is moved from.
HistoryChart::HistoryChart(platform::display::TexturePtr start)
    : DisplayObjectAdapter<platform::display::Image>(start), _start(std::move(start)) {
  platform::display::Image::setTouchable(false);
}

void HistoryChart::setMaxValues(double xMax, double yMax) {
  _xmax = xMax;
  _ymax = yMax;
}

void HistoryChart::addSeries(const std::vector<std::int32_t>& values, std::uint32_t color) {
  _series.push_back({&values, color});
}

void HistoryChart::clear() {
  _series.clear();
  _xmax = 0;
  _ymax = 0;
}

PixelImage HistoryChart::render(int w, int h) const {
  PixelImage image;
  image.width = std::max(w, 0);
  image.height = std::max(h, 0);
  // Filling with 255 gives opaque white. A negative size was clamped to 0, so the buffer is then
  // empty and blend drops every pixel.
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  Canvas canvas{image};
  const double ox = PADDING, oy = h - PADDING;
  canvas.line(ox, oy, w - PADDING, oy, LINE_SIZE, AXIS_COLOR);
  canvas.line(ox, oy, ox, PADDING, LINE_SIZE, AXIS_COLOR);
  // For a width of 412 and an xMax of 10 a step is (412 - 12) / 10 = 40. Without an xMax the
  // points stack on the vertical axis.
  const double step = _xmax > 0 ? (w - 2 * PADDING) / _xmax : 0;
  // every value 0: the points lie on the axis rather than nowhere
  const double scale = _ymax > 0 ? (h - 2 * PADDING) / _ymax : 0;
  auto point = [&](std::size_t i, std::int32_t value) {
    // Index 0 lies one step right of the origin, where the line starts, so a series of xMax values
    // ends exactly at the right padding. y grows downwards, hence the subtraction.
    return std::pair{ox + (static_cast<double>(i) + 1) * step, oy - value * scale};
  };
  for (const auto& series : _series) {
    double px = ox, py = oy;
    for (std::size_t i = 0; i < series.values->size(); ++i) {
      const auto [x, y] = point(i, (*series.values)[i]);
      canvas.line(px, py, x, y, LINE_SIZE, series.color);
      px = x, py = y;
    }
  }
  // Dots get a second pass so that no line of a later series crosses them. Their radius is 5 + 1 =
  // 6.
  for (const auto& series : _series) {
    for (std::size_t i = 0; i < series.values->size(); ++i) {
      const auto [x, y] = point(i, (*series.values)[i]);
      canvas.disc(x, y, DOT_SIZE / 2 + LINE_SIZE / 2, series.color);
    }
  }
  return image;
}

void HistoryChart::draw() {
  // Read before the texture changes and written back at the end, so the layout size holds whatever
  // the new texture measures.
  const double w = width(), h = height();
  _bitmap = render(static_cast<int>(w), static_cast<int>(h));
  // the factory of the loaded assets unless one was set
  auto* factory =
      textureFactory ? textureFactory : (Assets::assets ? &Assets::assets->textureFactory() : nullptr);
  if (factory) {
    std::string error;
    // If no texture comes back, the picture shown before stays, although bitmap() already holds
    // the new drawing.
    if (auto texture = factory->fromPixels(*_bitmap, &error)) {
      _drawn = std::move(texture);
      setTexture(_drawn);
    }
  }
  setWidth(w);
  setHeight(h);
}

void HistoryChart::disposeTexture() {
  // The bitmap marks that a drawing exists, even one that had no factory to make a texture.
  if (!_bitmap) return;
  const double w = width(), h = height();
  _drawn.reset();
  _bitmap.reset();
  // never draw from a freed texture while the frame fades out
  setTexture(_start);
  setWidth(w);
  setHeight(h);
}

}  // namespace tessilon
