/*
 * Draws shapes, text and pictograms on the cairo context _cr. The path methods, such as
 * roundedRect and star, only add a closed outline to the current path; fill, stroke and
 * fillGradient then paint that path and drop it unless keepPath is set. Whatever is left on the
 * path is therefore painted along with the next shape. Text takes its faces from a store shared by
 * the whole process, which loadFonts must fill first. Pictograms are drawn in a unit square and
 * reach the picture as a mask.
 */
#include "ArtPainter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessilon::tools::assetgen {
namespace {

constexpr double PI = std::numbers::pi;

// Shared by all painters in the process and never released; the faces are null until loadFonts has
// run.
struct Fonts {
  FT_Library library = nullptr;
  cairo_font_face_t* condensed = nullptr;
  cairo_font_face_t* regular = nullptr;
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// Returns null and sets error when the file cannot be read. cairo does not take over the FT_Face,
// which has to outlive the cairo face made from it, so no FT_Done_Face follows.
cairo_font_face_t* loadFace(const std::filesystem::path& file, std::string& error) {
  FT_Face face = nullptr;
  if (FT_New_Face(fonts().library, file.c_str(), 0, &face) != 0) {
    error = "cannot read font " + file.string();
    return nullptr;
  }
  return cairo_ft_font_face_create_for_ft_face(face, 0);  // the face lives as long as the process
}

}  // namespace

bool ArtPainter::loadFonts(const std::filesystem::path& fontDir, std::string& error) {
  Fonts& f = fonts();
  if (f.condensed != nullptr) return true;
  // loadFace reads the library handle from fonts(), so FreeType has to be started before either
  // face is loaded.
  if (FT_Init_FreeType(&f.library) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  f.condensed = loadFace(fontDir / "DejaVuSansCondensed-Bold.ttf", error);
  f.regular = loadFace(fontDir / "DejaVuSans-Bold.ttf", error);
  return f.condensed != nullptr && f.regular != nullptr;
}

void ArtPainter::roundedRect(double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so opposite arcs cannot overlap: a 10 by 4 box
  // with r = 6 gets r = 2. There is no lower limit, so callers must not pass a negative radius.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path cairo would join the first arc to the current point with a line. The
  // straight sides need no calls of their own, as cairo_arc draws a line from the end of the
  // previous arc.
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(_cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(_cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(_cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(_cr);
}

// Adds a hexagon with flat top and bottom and points at the left and right. The slanted sides take
// a quarter of the width each: with w = 80 the top edge runs from x + 20 to x + 60. It looks
// regular when h is about 0.87 * w.
void ArtPainter::hexagon(double x, double y, double w, double h, double corner) {
  const double q = w / 4;
  const double pts[6][2] = {{x, y + h / 2},     {x + q, y},         {x + w - q, y},
                            {x + w, y + h / 2}, {x + w - q, y + h}, {x + q, y + h}};
  cairo_new_sub_path(_cr);
  if (corner <= 0) {
    cairo_move_to(_cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 6; ++i) cairo_line_to(_cr, pts[i][0], pts[i][1]);
    cairo_close_path(_cr);
    return;
  }
  // Rounded corners: cut each corner at `corner` along both edges and join with a curve.
  for (int i = 0; i < 6; ++i) {
    const double* p = pts[i];
    // Adding 5 instead of subtracting 1 keeps the index from going negative: the corner before 0
    // is 5.
    const double* prev = pts[(i + 5) % 6];
    const double* next = pts[(i + 1) % 6];
    // Gives the point at distance d from the corner p on the way to a: from (20, 0) towards (60,
    // 0) with d = 5 it is (25, 0). Nothing limits d, so `corner` should stay within half the
    // shortest edge, or the cuts of neighbouring corners pass each other. Neighbouring corners
    // must not coincide, since len is a divisor.
    auto towards = [&](const double* a, double d, double out[2]) {
      const double dx = a[0] - p[0], dy = a[1] - p[1];
      const double len = std::hypot(dx, dy);
      out[0] = p[0] + dx / len * d;
      out[1] = p[1] + dy / len * d;
    };
    double a[2], b[2];
    towards(prev, corner, a);
    towards(next, corner, b);
    if (i == 0) {
      cairo_move_to(_cr, a[0], a[1]);
    } else {
      cairo_line_to(_cr, a[0], a[1]);
    }
    // Both control points sit on the corner itself, so the curve leaves and meets the edges along
    // their own direction and shows no kink. The line to the next corner's first cut, or the
    // closing line, supplies the edge between.
    cairo_curve_to(_cr, p[0], p[1], p[0], p[1], b[0], b[1]);
  }
  cairo_close_path(_cr);
}

// Alternates outer and inner vertices, starting with a tip straight up, since y grows downwards
// and -PI / 2 is the top. Five points give 10 vertices, 36 degrees apart.
void ArtPainter::star(double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(_cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -PI / 2 + i * PI / points;
    if (i == 0) {
      cairo_move_to(_cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(_cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(_cr);
}

void ArtPainter::circle(double cx, double cy, double radius) {
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, cx, cy, radius, 0, 2 * PI);
  cairo_close_path(_cr);
}

// Pass keepPath to go on using the same outline, for example to stroke it after filling; otherwise
// the path is empty afterwards.
void ArtPainter::fill(Color c, bool keepPath) {
  cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a);
  keepPath ? cairo_fill_preserve(_cr) : cairo_fill(_cr);
}

// The line is centred on the path, so half of width falls on each side. Width, join and cap stay
// set on the context for later strokes.
void ArtPainter::stroke(Color c, double width, bool keepPath) {
  cairo_set_source_rgba(_cr, c.r, c.g, c.b, c.a);
  cairo_set_line_width(_cr, width);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
  keepPath ? cairo_stroke_preserve(_cr) : cairo_stroke(_cr);
}

// y0 and y1 are positions on the drawing, not offsets into the shape. Parts of the path above y0
// or below y1 take the plain end colour, because cairo gradients pad by default.
void ArtPainter::fillGradient(Color top, Color bottom, double y0, double y1, bool keepPath) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(_cr, p);
  keepPath ? cairo_fill_preserve(_cr) : cairo_fill(_cr);
  // cairo_set_source holds its own reference, so this gives up just the one made here.
  cairo_pattern_destroy(p);
}

void ArtPainter::shadowRect(double x, double y, double w, double h, double radius, double depth) {
  // A few widening translucent layers read as a soft shadow without a blur filter.
  for (int i = 3; i >= 1; --i) {
    // The layers reach 3.6, 2.4 and 1.2 units outwards. Where all three overlap, the opacity is 1
    // - 0.95³, about 0.14, and it falls to 0.05 at the rim. The radius grows by the same amount,
    // which keeps the corners concentric.
    const double grow = i * 1.2;
    roundedRect(x - grow, y + depth - grow + 1, w + 2 * grow, h + 2 * grow, radius + grow);
    fill(Color::hex(0x000000, 0.05));
  }
}

// Paints three layers, each over the last: a shaded base, the face, and a faint light band on the
// upper part of the face. With h = 45 the base ends at y + 45 and the face at y + 40, so 5 units
// of the base show as a lower edge. The fixed insets need w above 6 and h above 5.
void ArtPainter::button(double x, double y, double w, double h, double radius, Color color) {
  roundedRect(x, y + 3, w, h - 3, radius);
  fill(color.shade(0.28));
  roundedRect(x, y, w, h - 5, radius);
  fill(color);
  // The max keeps a small radius from turning negative, which roundedRect would not correct:
  // radius 1 becomes 0, not -1.
  roundedRect(x + 3, y + 2, w - 6, (h - 5) * 0.45, std::max(0.0, radius - 2));
  fill(Color::hex(0xffffff, 0.10));
}

// With radius 20 the base spans cy - 18.5 to cy + 21.5 and the face cy - 18.5 to cy + 18.5. Their
// tops meet, and 3 units of the shaded base show below.
void ArtPainter::disc(double cx, double cy, double radius, Color color) {
  circle(cx, cy + 1.5, radius);
  fill(color.shade(0.28));
  circle(cx, cy, radius - 1.5);
  fill(color);
}

void ArtPainter::setFont(double size, bool condensed) {
  // Before the fonts are loaded the face is null, which cairo takes as its default font, so text
  // still appears but with other widths.
  cairo_set_font_face(_cr, condensed ? fonts().condensed : fonts().regular);
  cairo_set_font_size(_cr, size);
}

// Returns the advance, which counts side spacing and trailing blanks, whereas text() centres on
// the inked box. It also leaves the context set to this font.
double ArtPainter::textWidth(const std::string& utf8, double size, bool condensed) {
  setFont(size, condensed);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, utf8.c_str(), &e);
  return e.x_advance;
}

// Centres the ink, not the baseline, on (cx, cy), so strings with and without descenders get
// different baselines at the same cy.
void ArtPainter::text(const std::string& utf8, double cx, double cy, double size, Color color,
                      std::optional<Color> outline, double outlineWidth, bool condensed) {
  setFont(size, condensed);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, utf8.c_str(), &e);
  // cairo_text_path appends, so a path left from earlier would otherwise be outlined and filled
  // with the letters.
  cairo_new_path(_cr);
  // The bearings lead from the text origin to the ink's top left corner. With width 40, x_bearing
  // 2 and cx 100 the origin is 78 and the ink covers 80 to 120; with height 10, y_bearing -10 and
  // cy 50 the baseline is 55.
  cairo_move_to(_cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(_cr, utf8.c_str());
  if (outline) {
    cairo_set_source_rgba(_cr, outline->r, outline->g, outline->b, outline->a);
    // The stroke is centred on the letter edge and the fill then covers its inner half, so twice
    // the width leaves outlineWidth visible outside.
    cairo_set_line_width(_cr, outlineWidth * 2);
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(_cr);
  }
  fill(color);
}

void ArtPainter::glyph(Glyph g, double cx, double cy, double size, Color color) {
  const double s = size / 2;
  // The pictogram is drawn white into a group, then used as a mask for the colour asked
  // for, so its cut-outs (CLEAR) never reach what lies below.
  cairo_push_group(_cr);
  // The scale by half of size maps the square from -1 to 1 onto size units around (cx, cy). The
  // matching restore has to come before the group is popped, as cairo refuses to pop it while a
  // save is open.
  cairo_save(_cr);
  cairo_translate(_cr, cx, cy);
  cairo_scale(_cr, s, s);
  cairo_set_source_rgba(_cr, 1, 1, 1, 1);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  glyphShape(g, s, 0.22);
  cairo_restore(_cr);
  cairo_pattern_t* mask = cairo_pop_group(_cr);
  cairo_set_source_rgba(_cr, color.r, color.g, color.b, color.a);
  // Only the group's alpha counts here: the colour appears where the shape is opaque, and cut-outs
  // leave the picture below as it was. The colour's own alpha still applies.
  cairo_mask(_cr, mask);
  cairo_pattern_destroy(mask);
}

// Pictograms in a unit square [-1, 1]²; fills are white, cut-outs use CLEAR.
void ArtPainter::glyphShape(Glyph g, double s, double lw) {
  cairo_t* c = _cr;
  // A negative w selects the default width lw. Round caps add half the width at each end, so a
  // line to 0.7 with width 0.34 reaches 0.87; keep that sum within 1.
  auto line = [&](double x0, double y0, double x1, double y1, double w = -1) {
    cairo_new_path(c);
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y1);
    cairo_set_line_width(c, w < 0 ? lw : w);
    cairo_stroke(c);
  };
  auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_path(c);
    bool first = true;
    for (auto [x, y] : pts) {
      first ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
      first = false;
    }
    cairo_close_path(c);
    cairo_fill(c);
  };
  auto dot = [&](double x, double y, double r) {
    cairo_new_path(c);
    cairo_arc(c, x, y, r, 0, 2 * PI);
    cairo_fill(c);
  };
  // The width lies half inside and half outside r: r = 0.78 with width 0.16 covers 0.70 to 0.86.
  auto ring = [&](double x, double y, double r, double w = -1) {
    cairo_new_path(c);
    cairo_arc(c, x, y, r, 0, 2 * PI);
    cairo_set_line_width(c, w < 0 ? lw : w);
    cairo_stroke(c);
  };
  auto box = [&](double x, double y, double w, double h, double r) {
    cairo_new_path(c);
    roundedRect(x, y, w, h, r);
    cairo_fill(c);
  };
  // From here on fills and strokes erase, whatever their colour, until draw() is called. A case
  // that omits draw() would erase with its later shapes too.
  auto clear = [&] { cairo_set_operator(c, CAIRO_OPERATOR_CLEAR); };
  auto draw = [&] { cairo_set_operator(c, CAIRO_OPERATOR_OVER); };
  // k scales the figure about (x, y). At k = 1 the head spans y - 0.72 to y - 0.12, and the
  // shoulders are a half disc from y + 0.14 to y + 0.78; the arc from PI to 2 * PI is the upper
  // half, as y grows downwards.
  auto person = [&](double x, double y, double k) {
    dot(x, y - 0.42 * k, 0.3 * k);
    cairo_new_path(c);
    cairo_arc(c, x, y + 0.78 * k, 0.64 * k, PI, 2 * PI);
    cairo_close_path(c);
    cairo_fill(c);
  };
  // (x, y) is the tip. The barbs end 2.5 radians, about 143 degrees, to either side of the
  // direction, thus behind the tip: angle 0 and len 0.55 put them at x - 0.44 and y ± 0.33.
  auto arrowHead = [&](double x, double y, double angle, double len) {
    cairo_new_path(c);
    cairo_move_to(c, x + std::cos(angle + 2.5) * len, y + std::sin(angle + 2.5) * len);
    cairo_line_to(c, x, y);
    cairo_line_to(c, x + std::cos(angle - 2.5) * len, y + std::sin(angle - 2.5) * len);
    cairo_set_line_width(c, lw);
    cairo_stroke(c);
  };
  auto arrow = [&](double angle) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    line(-0.65 * ca, -0.65 * sa, 0.6 * ca, 0.6 * sa);
    arrowHead(0.68 * ca, 0.68 * sa, angle, 0.55);
  };
  (void)s;

  switch (g) {
    case Glyph::Plus:
      line(-0.7, 0, 0.7, 0, 0.34);
      line(0, -0.7, 0, 0.7, 0.34);
      break;
    case Glyph::Minus:
      line(-0.7, 0, 0.7, 0, 0.34);
      break;
    case Glyph::Cross:
      line(-0.55, -0.55, 0.55, 0.55, 0.3);
      line(0.55, -0.55, -0.55, 0.55, 0.3);
      break;
    case Glyph::Times:
      line(-0.5, -0.5, 0.5, 0.5, 0.3);
      line(0.5, -0.5, -0.5, 0.5, 0.3);
      break;
    case Glyph::Divide:
      line(-0.7, 0, 0.7, 0, 0.3);
      dot(0, -0.55, 0.17);
      dot(0, 0.55, 0.17);
      break;
    case Glyph::Check:
      cairo_new_path(c);
      cairo_move_to(c, -0.65, 0.02);
      cairo_line_to(c, -0.18, 0.48);
      cairo_line_to(c, 0.68, -0.5);
      cairo_set_line_width(c, 0.3);
      cairo_stroke(c);
      break;
    case Glyph::ArrowLeft:
      arrow(PI);
      break;
    case Glyph::ArrowRight:
      arrow(0);
      break;
    case Glyph::ArrowDown:
      // A quarter turn points down, not up, because y grows downwards.
      arrow(PI / 2);
      break;
    case Glyph::ArrowUp:
      arrow(-PI / 2);
      break;
    case Glyph::Skip:
      poly({{-0.75, -0.6}, {0.3, 0}, {-0.75, 0.6}});
      box(0.42, -0.62, 0.28, 1.24, 0.08);
      break;
    case Glyph::Flag:
      line(-0.55, -0.75, -0.55, 0.85, 0.2);
      cairo_new_path(c);
      cairo_move_to(c, -0.55, -0.78);
      cairo_curve_to(c, -0.1, -0.98, 0.2, -0.5, 0.75, -0.72);
      cairo_line_to(c, 0.75, 0.02);
      cairo_curve_to(c, 0.2, 0.24, -0.1, -0.26, -0.55, -0.06);
      cairo_close_path(c);
      cairo_fill(c);
      break;
    case Glyph::Bulb:
      dot(0, -0.22, 0.58);
      box(-0.3, 0.28, 0.6, 0.36, 0.06);
      box(-0.22, 0.7, 0.44, 0.16, 0.08);
      clear();
      line(-0.2, 0.52, 0.2, 0.52, 0.07);
      line(-0.18, -0.3, 0.0, -0.52, 0.09);
      draw();
      break;
    case Glyph::Swap:
      line(-0.7, -0.38, 0.55, -0.38);
      arrowHead(0.65, -0.38, 0, 0.4);
      line(0.7, 0.38, -0.55, 0.38);
      arrowHead(-0.65, 0.38, PI, 0.4);
      break;
    case Glyph::Undo:
      cairo_new_path(c);
      // Sweeps 1.55 * PI, about 279 degrees, from the left over the top. The head sits at the
      // start of the arc, x = 0.05 - 0.58 = -0.53, and points down.
      cairo_arc(c, 0.05, 0.08, 0.58, PI, PI * 2.55);
      cairo_set_line_width(c, lw);
      cairo_stroke(c);
      arrowHead(-0.53, 0.16, PI / 2, 0.42);
      break;
    case Glyph::Refresh:
      cairo_new_path(c);
      cairo_arc(c, 0, 0, 0.62, -PI * 0.35, PI * 1.35);
      cairo_set_line_width(c, lw);
      cairo_stroke(c);
      // The arc leaves a gap of 54 degrees at the top. At its start, PI / 2 more gives the
      // clockwise direction, and the further PI turns the head round to point into the gap.
      arrowHead(0.62 * std::cos(-PI * 0.35), 0.62 * std::sin(-PI * 0.35), -PI * 0.35 + PI / 2 + PI, 0.42);
      break;
    case Glyph::Star:
      star(0, 0.06, 0.95, 0.42);
      cairo_fill(c);
      break;
    case Glyph::Info:
      dot(0, -0.58, 0.17);
      line(0, -0.12, 0, 0.7, 0.3);
      break;
    case Glyph::Question:
      cairo_new_path(c);
      cairo_arc(c, 0, -0.32, 0.4, PI * 1.05, PI * 2.3);
      // Continues the path from the end of the arc, so hook and stem are one stroke with a smooth
      // join.
      cairo_line_to(c, 0, 0.22);
      cairo_set_line_width(c, 0.28);
      cairo_stroke(c);
      dot(0, 0.68, 0.16);
      break;
    case Glyph::Exclamation:
      line(0, -0.72, 0, 0.22, 0.3);
      dot(0, 0.66, 0.17);
      break;
    case Glyph::Chat:
      box(-0.85, -0.72, 1.7, 1.18, 0.32);
      poly({{-0.45, 0.3}, {-0.55, 0.85}, {0.05, 0.3}});
      clear();
      dot(-0.4, -0.13, 0.12);
      dot(0, -0.13, 0.12);
      dot(0.4, -0.13, 0.12);
      draw();
      break;
    case Glyph::Person:
      person(0, 0, 1.0);
      break;
    case Glyph::PersonPlus:
    case Glyph::PersonMinus:
      person(-0.22, 0.05, 0.88);
      line(0.38, -0.5, 0.88, -0.5, 0.2);
      // Both glyphs share the figure and the bar; the upright turns the minus into a plus.
      if (g == Glyph::PersonPlus) line(0.63, -0.75, 0.63, -0.25, 0.2);
      break;
    case Glyph::Persons:
      person(0.33, -0.08, 0.78);
      // Erases a margin around the front figure before it is drawn: the head is cut with radius
      // 0.38 against 0.26 drawn, the shoulders with 0.72 against 0.56. Without it the two figures
      // would merge into one white shape.
      clear();
      cairo_new_path(c);
      cairo_arc(c, -0.22, 0.78, 0.72, PI, 2 * PI);
      cairo_close_path(c);
      cairo_fill(c);
      dot(-0.22, -0.37, 0.38);
      draw();
      person(-0.22, 0.05, 0.88);
      break;
    case Glyph::Trophy:
      cairo_new_path(c);
      cairo_move_to(c, -0.55, -0.8);
      cairo_line_to(c, 0.55, -0.8);
      cairo_line_to(c, 0.5, -0.2);
      cairo_curve_to(c, 0.45, 0.2, 0.2, 0.3, 0, 0.3);
      cairo_curve_to(c, -0.2, 0.3, -0.45, 0.2, -0.5, -0.2);
      cairo_close_path(c);
      cairo_fill(c);
      cairo_new_path(c);
      cairo_arc(c, -0.55, -0.45, 0.26, PI * 0.5, PI * 1.5);
      cairo_set_line_width(c, 0.14);
      cairo_stroke(c);
      cairo_new_path(c);
      cairo_arc(c, 0.55, -0.45, 0.26, -PI * 0.5, PI * 0.5);
      // The width set for the left handle still holds.
      cairo_stroke(c);
      box(-0.1, 0.25, 0.2, 0.35, 0.02);
      box(-0.45, 0.58, 0.9, 0.24, 0.06);
      break;
    case Glyph::Medal:
      poly({{-0.5, -0.9}, {-0.15, -0.9}, {0.15, -0.2}, {-0.2, -0.2}});
      poly({{0.5, -0.9}, {0.15, -0.9}, {-0.15, -0.2}, {0.2, -0.2}});
      dot(0, 0.3, 0.58);
      clear();
      // star() adds to the path without clearing it; the fill inside dot() has just emptied it, so
      // only the star is cut out.
      star(0, 0.33, 0.36, 0.16);
      cairo_fill(c);
      draw();
      break;
    case Glyph::Podium:
      // The three steps differ in height but share a base line: -0.25 + 1.05, 0.1 + 0.7 and 0.3 +
      // 0.5 are all 0.8.
      box(-0.3, -0.25, 0.6, 1.05, 0.05);
      box(-0.92, 0.1, 0.58, 0.7, 0.05);
      box(0.34, 0.3, 0.58, 0.5, 0.05);
      star(0, -0.62, 0.3, 0.13);
      cairo_fill(c);
      break;
    case Glyph::Bars:
      box(-0.8, 0.1, 0.42, 0.7, 0.06);
      box(-0.21, -0.3, 0.42, 1.1, 0.06);
      box(0.38, -0.75, 0.42, 1.55, 0.06);
      break;
    case Glyph::Gift:
      box(-0.72, -0.2, 1.44, 1.0, 0.08);
      box(-0.85, -0.48, 1.7, 0.34, 0.08);
      clear();
      // The band runs from -0.5 to 0.85, slightly past the lid and the bottom of the box, so no
      // thin edge remains.
      box(-0.1, -0.5, 0.2, 1.35, 0);
      line(-0.9, -0.17, 0.9, -0.17, 0.08);
      draw();
      cairo_new_path(c);
      cairo_arc(c, -0.25, -0.68, 0.2, 0, 2 * PI);
      cairo_set_line_width(c, 0.14);
      cairo_stroke(c);
      cairo_new_path(c);
      cairo_arc(c, 0.25, -0.68, 0.2, 0, 2 * PI);
      cairo_stroke(c);
      break;
    case Glyph::Bolt:
      poly({{0.2, -0.95}, {-0.58, 0.12}, {-0.06, 0.12}, {-0.22, 0.95}, {0.58, -0.18}, {0.06, -0.18}});
      break;
    case Glyph::Dice:
      box(-0.8, -0.8, 1.6, 1.6, 0.3);
      clear();
      // The first entry names std::pair so that the list's element type can be deduced; the bare
      // braces then convert to it.
      for (auto [x, y] : {std::pair{-0.4, -0.4}, {0.4, -0.4}, {0.0, 0.0}, {-0.4, 0.4}, {0.4, 0.4}})
        dot(x, y, 0.15);
      draw();
      break;
    case Glyph::Globe:
      ring(0, 0, 0.8, 0.16);
      cairo_save(c);
      cairo_scale(c, 0.4, 1);
      cairo_new_path(c);
      cairo_arc(c, 0, 0, 0.8, 0, 2 * PI);
      // Restoring before the stroke keeps the line evenly thick: the path is already fixed as an
      // ellipse 0.32 wide to each side, while the pen would still be squeezed by the scale.
      cairo_restore(c);
      cairo_set_line_width(c, 0.13);
      cairo_stroke(c);
      line(-0.8, 0, 0.8, 0, 0.13);
      line(-0.62, -0.45, 0.62, -0.45, 0.11);
      line(-0.62, 0.45, 0.62, 0.45, 0.11);
      break;
    case Glyph::Search:
      ring(-0.15, -0.15, 0.48, 0.22);
      line(0.22, 0.22, 0.72, 0.72, 0.3);
      break;
    case Glyph::Plane:
      poly({{-0.88, -0.05}, {0.88, -0.75}, {0.3, 0.8}, {0.02, 0.22}});
      clear();
      line(0.02, 0.2, 0.86, -0.72, 0.08);
      draw();
      break;
    case Glyph::Envelope:
      box(-0.85, -0.58, 1.7, 1.16, 0.12);
      clear();
      cairo_new_path(c);
      cairo_move_to(c, -0.78, -0.46);
      cairo_line_to(c, 0, 0.12);
      cairo_line_to(c, 0.78, -0.46);
      cairo_set_line_width(c, 0.12);
      cairo_stroke(c);
      draw();
      break;
    case Glyph::Hexes:
      for (auto [x, y] : {std::pair{-0.42, -0.26}, {0.42, -0.26}, {0.0, 0.5}}) {
        cairo_new_path(c);
        // hexagon() takes the top left corner, so half of 0.84 and of 0.74 is subtracted to centre
        // it on (x, y).
        hexagon(x - 0.42, y - 0.37, 0.84, 0.74, 0.06);
        cairo_fill(c);
      }
      break;
    case Glyph::Play:
      cairo_new_path(c);
      cairo_move_to(c, -0.45, -0.7);
      cairo_line_to(c, 0.72, 0);
      cairo_line_to(c, -0.45, 0.7);
      cairo_close_path(c);
      cairo_set_line_width(c, 0.12);
      // The path is kept for a stroke along the same edge, whose round joins soften the corners
      // and add 0.06 all round.
      cairo_fill_preserve(c);
      cairo_stroke(c);
      break;
    case Glyph::Pause:
      box(-0.55, -0.7, 0.38, 1.4, 0.08);
      box(0.17, -0.7, 0.38, 1.4, 0.08);
      break;
    case Glyph::Clock:
      ring(0, 0, 0.78, 0.18);
      line(0, 0, 0, -0.5, 0.16);
      line(0, 0, 0.36, 0.18, 0.16);
      break;
    case Glyph::Trash:
      line(-0.72, -0.58, 0.72, -0.58, 0.16);
      box(-0.22, -0.85, 0.44, 0.2, 0.05);
      poly({{-0.58, -0.42}, {0.58, -0.42}, {0.46, 0.85}, {-0.46, 0.85}});
      clear();
      line(-0.2, -0.2, -0.16, 0.62, 0.09);
      line(0.2, -0.2, 0.16, 0.62, 0.09);
      draw();
      break;
    case Glyph::Crown:
      poly({{-0.85, -0.5}, {-0.42, 0.0}, {0, -0.72}, {0.42, 0.0}, {0.85, -0.5}, {0.72, 0.42}, {-0.72, 0.42}});
      box(-0.72, 0.52, 1.44, 0.24, 0.06);
      break;
    case Glyph::Robot:
      line(0, -0.65, 0, -0.88, 0.12);
      dot(0, -0.88, 0.12);
      box(-0.75, -0.6, 1.5, 1.2, 0.3);
      box(-0.95, -0.2, 0.2, 0.45, 0.08);
      box(0.75, -0.2, 0.2, 0.45, 0.08);
      clear();
      dot(-0.3, -0.12, 0.17);
      dot(0.3, -0.12, 0.17);
      line(-0.3, 0.3, 0.3, 0.3, 0.1);
      draw();
      break;
    case Glyph::Swords:
      line(-0.7, -0.7, 0.55, 0.55, 0.18);
      line(0.7, -0.7, -0.55, 0.55, 0.18);
      line(0.3, 0.75, 0.75, 0.3, 0.16);
      line(-0.3, 0.75, -0.75, 0.3, 0.16);
      break;
    case Glyph::Devices:
      box(-0.9, -0.7, 0.7, 1.4, 0.12);
      box(0.2, -0.7, 0.7, 1.4, 0.12);
      clear();
      box(-0.8, -0.55, 0.5, 1.0, 0.04);
      box(0.3, -0.55, 0.5, 1.0, 0.04);
      draw();
      // Drawn after draw(), since while erasing, this link between the two devices would not
      // appear.
      line(-0.1, 0, 0.1, 0, 0.1);
      break;
    case Glyph::Network:
      line(-0.5, 0, 0.5, -0.5, 0.12);
      line(-0.5, 0, 0.5, 0.5, 0.12);
      dot(-0.5, 0, 0.3);
      dot(0.5, -0.5, 0.27);
      dot(0.5, 0.5, 0.27);
      break;
    case Glyph::Gamepad:
      box(-0.92, -0.45, 1.84, 0.95, 0.45);
      clear();
      line(-0.5, 0.02, -0.2, 0.02, 0.12);
      line(-0.35, -0.13, -0.35, 0.17, 0.12);
      dot(0.3, 0.1, 0.1);
      dot(0.52, -0.1, 0.1);
      draw();
      break;
    case Glyph::List:
      for (double y : {-0.55, 0.0, 0.55}) {
        dot(-0.66, y, 0.13);
        line(-0.3, y, 0.75, y, 0.2);
      }
      break;
    case Glyph::Download:
      line(0, -0.85, 0, 0.3);
      arrowHead(0, 0.38, PI / 2, 0.5);
      line(-0.75, 0.78, 0.75, 0.78, 0.2);
      break;
    case Glyph::Clover:
      for (auto [x, y] : {std::pair{0.0, -0.42}, {0.42, 0.0}, {0.0, 0.42}, {-0.42, 0.0}}) dot(x, y, 0.36);
      line(0.1, 0.1, 0.55, 0.85, 0.12);
      break;
    case Glyph::Coin:
      dot(0, 0, 0.9);
      clear();
      ring(0, 0, 0.68, 0.1);
      cairo_new_path(c);
      hexagon(-0.42, -0.37, 0.84, 0.74, 0.05);
      cairo_fill(c);
      draw();
      break;
    case Glyph::Home:
      poly({{0, -0.85}, {0.9, 0.0}, {0.62, 0.0}, {0.62, 0.8}, {-0.62, 0.8}, {-0.62, 0.0}, {-0.9, 0.0}});
      clear();
      box(-0.18, 0.25, 0.36, 0.56, 0.04);
      draw();
      break;
    case Glyph::Menu:
      for (double y : {-0.55, 0.0, 0.55}) line(-0.75, y, 0.75, y, 0.22);
      break;
    case Glyph::FastForward:
      poly({{-0.9, -0.6}, {0.0, 0}, {-0.9, 0.6}});
      poly({{0.0, -0.6}, {0.9, 0}, {0.0, 0.6}});
      break;
    case Glyph::Hourglass:
      line(-0.6, -0.8, 0.6, -0.8, 0.16);
      line(-0.6, 0.8, 0.6, 0.8, 0.16);
      // One outline forms both bulbs, joined by a neck 0.16 wide at the middle.
      poly({{-0.5, -0.72}, {0.5, -0.72}, {0.08, 0}, {0.5, 0.72}, {-0.5, 0.72}, {-0.08, 0}});
      break;
    case Glyph::Target:
      ring(0, 0, 0.78, 0.16);
      ring(0, 0, 0.45, 0.16);
      dot(0, 0, 0.16);
      break;
    case Glyph::Heart:
      cairo_new_path(c);
      cairo_move_to(c, 0, 0.8);
      // The two curves mirror each other in x, from the lower tip up to the notch at -0.45 and
      // back.
      cairo_curve_to(c, -1.1, 0.0, -0.8, -1.0, 0, -0.45);
      cairo_curve_to(c, 0.8, -1.0, 1.1, 0.0, 0, 0.8);
      cairo_close_path(c);
      cairo_fill(c);
      break;
    case Glyph::Pencil:
      cairo_save(c);
      // A negative angle turns anticlockwise on screen, so the tip drawn at (0.9, 0) ends up at
      // the upper right, near (0.64, -0.64).
      cairo_rotate(c, -PI / 4);
      box(-0.7, -0.2, 1.2, 0.4, 0.05);
      poly({{0.55, -0.2}, {0.9, 0}, {0.55, 0.2}});
      cairo_restore(c);
      break;
  }
}

}  // namespace tessilon::tools::assetgen
