#pragma once

#include <cairo.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Color.h"
#include "Glyph.h"

namespace tessilon::tools::assetgen {

/// The drawing vocabulary of the game's art on top of a cairo context: paths (rounded
/// boxes, flat-topped hexagons, stars), flat fills with one soft shadow, text in the
/// game's typeface and the pictograms. Every picture is made from these, so the style
/// stays one.
class ArtPainter {
 public:
  /// Loads the typefaces once per process; false when a font file cannot be read.
  [[nodiscard]] static bool loadFonts(const std::filesystem::path& fontDir, std::string& error);

  explicit ArtPainter(cairo_t* cr) : _cr(cr) {}
  [[nodiscard]] cairo_t* cr() const { return _cr; }

  // paths (each starts a new path)
  void roundedRect(double x, double y, double w, double h, double radius);
  /// A flat-topped hexagon filling the box, corners rounded by `corner`.
  void hexagon(double x, double y, double w, double h, double corner = 0);
  void star(double cx, double cy, double outer, double inner, int points = 5);
  void circle(double cx, double cy, double radius);

  // paint the current path
  void fill(Color color, bool keepPath = false);
  void stroke(Color color, double width = LINE, bool keepPath = false);
  /// A vertical gradient between two colours over [y0, y1].
  void fillGradient(Color top, Color bottom, double y0, double y1, bool keepPath = false);

  // composite pieces
  /// A soft drop shadow under a rounded box (drawn before the box).
  void shadowRect(double x, double y, double w, double h, double radius, double depth = 4);
  /// A flat button: a darker edge below, the body and a faint top highlight.
  void button(double x, double y, double w, double h, double radius, Color color);
  /// A round badge with a darker rim.
  void disc(double cx, double cy, double radius, Color color);

  // text
  /// Draws UTF-8 text centred on (cx, cy) at a pixel size, optionally outlined.
  void text(const std::string& utf8, double cx, double cy, double size, Color color,
            std::optional<Color> outline = std::nullopt, double outlineWidth = 0, bool condensed = true);
  /// The width the text takes at that size.
  double textWidth(const std::string& utf8, double size, bool condensed = true);

  // pictograms
  /// Draws a pictogram centred on (cx, cy), fitting a square of edge `size`.
  void glyph(Glyph glyph, double cx, double cy, double size, Color color);

 private:
  void glyphShape(Glyph glyph, double s, double lw);
  void setFont(double size, bool condensed);

  cairo_t* _cr;  ///< not owned
};

}  // namespace tessilon::tools::assetgen
