/*
 * Builds the list of textures for the atlases, each entry holding a key, a pixel size, an atlas
 * and a function that paints the picture. The constructor runs the add steps once; they store
 * closures and paint nothing, so a missing SVG file shows up when its entry is drawn. The helpers
 * at the top either return such closures or are called from them, and they paint from back to
 * front, shadows first. Closures outlive the step that made them, so they hold copies of their
 * values. The coin mask and the splash screen are separate functions that add no entry.
 */
#include "TextureCatalog.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace tessilon::tools::assetgen {
namespace {

using namespace palette;
constexpr double PI = std::numbers::pi;

// ---- shared pieces -------------------------------------------------------------

// A white pictogram filling most of the box.
auto whiteIcon(Glyph g) {
  // The glyph is captured by value because the closure runs long after this call has returned. In
  // a 56 x 56 icon the pictogram is 43.68 units in size, and its faint black copy, painted first,
  // shows 1.5 units lower.
  return [g](ArtPainter& p, double w, double h) {
    const double size = std::min(w, h) * 0.78;
    p.glyph(g, w / 2, h / 2 + 1.5, size, Color::hex(0x000000, 0.16));
    p.glyph(g, w / 2, h / 2, size, WHITE);
  };
}

// A white disc with a coloured pictogram: reads on green buttons and on white rows alike.
auto colorIcon(Glyph g, Color accent = GREEN, Color disc = WHITE) {
  return [=](ArtPainter& p, double w, double h) {
    // The margin of 2 is what the shadow needs: at 60 x 60 the radius is 28, and the shadow, moved
    // down by 2, ends exactly at the lower edge (30 + 2 + 28 = 60).
    const double r = std::min(w, h) / 2 - 2;
    p.circle(w / 2, h / 2 + 2, r);
    p.fill(Color::hex(0x000000, 0.15));
    p.circle(w / 2, h / 2, r);
    p.fill(disc);
    // The rim is drawn inside the disc's edge: with radius 28 the line runs around 26.5 and
    // reaches 27.25, so it doesn't widen the icon.
    p.circle(w / 2, h / 2, r - 1.5);
    p.stroke(disc.shade(0.12), 1.5);
    p.glyph(g, w / 2, h / 2, r * 1.15, accent);
  };
}

// A coloured disc with a white pictogram.
auto discIcon(Glyph g, Color color) {
  return [=](ArtPainter& p, double w, double h) {
    // Sizes follow the shorter side, so one closure serves every icon size. At 48 x 48 the disc
    // has radius 22.5 and the pictogram size 24.75, one unit above the disc's centre.
    const double r = std::min(w, h) / 2 - 1.5;
    p.disc(w / 2, h / 2 - 1, r, color);
    p.glyph(g, w / 2, h / 2 - 2, r * 1.1, WHITE);
  };
}

// A plain flat button skin, optionally with a pictogram on its left.
auto buttonSkin(Color color, double radius, std::optional<Glyph> g = std::nullopt) {
  // Without a pictogram this is a bare skin for a label. The optional is copied into the closure
  // and tested when the button is drawn.
  return [=](ArtPainter& p, double w, double h) {
    p.shadowRect(2, 2, w - 4, h - 6, radius, 2);
    p.button(2, 2, w - 4, h - 4, radius, color);
    // The pictogram's place depends on the height alone: a button 64 high puts it at x = 2 + 30 +
    // 4 = 36, whatever the width. On a narrow button this comes close to the middle, as at 80 x
    // 70, where x is 39.
    if (g) p.glyph(*g, 2 + (h - 4) / 2 + 4, h / 2 - 1, (h - 4) * 0.5, WHITE);
  };
}

// A white panel with a faint border and soft shadow.
void panel(ArtPainter& p, double x, double y, double w, double h, double r, Color fill = WHITE,
           Color border = LIGHT) {
  p.shadowRect(x, y, w, h, r, 3);
  p.roundedRect(x, y, w, h, r);
  // The stroke below sets no path of its own: it outlines the rounded rectangle that fill is told
  // to keep. Without the true there would be nothing left to stroke.
  p.fill(fill, true);
  p.stroke(border, 2);
}

// The tile hexagon, inset so neighbouring tiles keep a small gutter.
void tileHex(ArtPainter& p, double w, double h, Color fill, Color edge) {
  // Both hexagons have the same size and differ by 2 units in height. For a 91 x 80 tile the edge
  // ends at y = 78 and the face at 76, so a strip of the edge colour shows below. The edge has to
  // be painted first. The tile overlays rely on these measures.
  p.hexagon(2, 4, w - 4, h - 6, 7);
  p.fill(edge);
  p.hexagon(2, 2, w - 4, h - 6, 7);
  p.fill(fill);
}

// Draws a white bubble whose tail leaves its left side and slopes down to the left. The tail is
// painted twice: first with an outline, under the body, then again over it, smaller and without an
// outline, so that body and tail read as one shape.
void speechBubble(ArtPainter& p, double w, double h, double tailY) {
  const double tail = 26;
  cairo_t* c = p.cr();
  // The path is rebuilt for each call with its corners pulled inward by inset. The root lies at x
  // = 40, inside the body that starts at 28, so no gap can open between them. With tailY = 75 the
  // tip is at (3, 97), and with inset 1.5 at (6, 95.5).
  auto tailPath = [&](double inset) {
    cairo_new_path(c);
    cairo_move_to(c, tail + 14 + inset, tailY - 16 + inset);
    cairo_line_to(c, 3 + inset * 2, tailY + 22 - inset);
    cairo_line_to(c, tail + 14 + inset, tailY + 10 - inset);
    cairo_close_path(c);
  };
  p.shadowRect(tail + 2, 2, w - tail - 6, h - 10, 26, 3);
  tailPath(0);
  p.fill(WHITE, true);
  p.stroke(LIGHT, 2);
  p.roundedRect(tail + 2, 2, w - tail - 6, h - 10, 26);
  p.fill(WHITE, true);
  p.stroke(LIGHT, 2);
  tailPath(1.5);  // hides the body's edge where the tail joins it
  p.fill(WHITE);
}

// The guide's speech bubble: white over the whole width, so texts placed at its left edge
// stay on it; its tail at the lower left points down to the guide.
// The body starts `top` below the texture's top edge: the steps place both bubbles right
// under the screen's top, where the TUTORIAL banner's word must stay readable.
void guideBubble(ArtPainter& p, double w, double h, double tailX, double top) {
  const double tail = 30;
  // The lowest 30 units belong to the tail. At height 320 body is 290, and the rounded rectangle
  // ends at y = 288 whatever top is, since top is added to its start and taken off its height.
  const double body = h - tail;
  cairo_t* c = p.cr();
  // The root lies 10 units inside the body, so the two overlap. For tailX = 80 and height 320 it
  // runs from (80, 278) to (120, 278), and the tip is at (46, 317).
  auto tailPath = [&](double inset) {
    cairo_new_path(c);
    cairo_move_to(c, tailX + inset, body - 12 + inset);
    cairo_line_to(c, tailX - 34 + inset * 2, h - 3 - inset);
    cairo_line_to(c, tailX + 40 - inset, body - 12 + inset);
    cairo_close_path(c);
  };
  p.shadowRect(2, top + 2, w - 6, body - top - 4, 26, 3);
  tailPath(0);
  p.fill(WHITE, true);
  p.stroke(LIGHT, 2);
  p.roundedRect(2, top + 2, w - 6, body - top - 4, 26);
  p.fill(WHITE, true);
  p.stroke(LIGHT, 2);
  tailPath(1.5);  // hides the body's edge where the tail joins it
  p.fill(WHITE);
}

// Draws a pill with a centred word. The corner radius is half the button's height, which makes the
// ends round. The text isn't measured here: the caller has to pass a size at which the word fits.
void labelPill(ArtPainter& p, double w, double h, Color color, const std::string& text, double size) {
  p.shadowRect(2, 2, w - 4, h - 6, (h - 4) / 2, 2);
  p.button(2, 2, w - 4, h - 4, (h - 4) / 2, color);
  p.text(text, w / 2, h / 2 - 2, size, WHITE);
}

// A star with a number, for mission levels.
auto levelStar(int level) {
  return [level](ArtPainter& p, double w, double h) {
    // Both radii come from the width, so the picture should be about square: 72 x 72 gives 34.56
    // and 18. The darker star 2 units lower forms the lower edge, and the number sits slightly
    // below the star's centre.
    p.star(w / 2, h / 2 + 3, w * 0.48, w * 0.25);
    p.fill(GOLD.shade(0.25));
    p.star(w / 2, h / 2 + 1, w * 0.48, w * 0.25);
    p.fill(GOLD);
    p.text(std::to_string(level), w / 2, h / 2 + 4, w * 0.34, WHITE, GOLD.shade(0.35), 2);
  };
}

// Returns a painter for one centred character or short string. It takes a string rather than a
// number so that signs can use it too. The picture's size is set by add, so all digits of a set
// share one width and a row of them keeps its columns.
auto digit(const std::string& d, Color color, std::optional<Color> outline, double size,
           double outlineWidth) {
  return
      [=](ArtPainter& p, double w, double h) { p.text(d, w / 2, h / 2, size, color, outline, outlineWidth); };
}

// A burst of short rays, the picture particles are made of.
auto sparkle(Color color, const std::string& label) {
  return [=](ArtPainter& p, double w, double h) {
    const double r = std::min(w, h) / 2;
    // The white core has the same radius as the inner corners of the eight-pointed star, so it
    // just touches the notches between the rays. At 60 x 60 the star has radii 29.4 and 12.6 and
    // the core 12.6.
    p.star(w / 2, h / 2, r * 0.98, r * 0.42, 8);
    p.fill(color.withAlpha(0.85));
    p.circle(w / 2, h / 2, r * 0.42);
    p.fill(WHITE);
    if (!label.empty()) p.text(label, w / 2, h / 2, r * 0.5, color.shade(0.15));
  };
}

// Draws a coin with a lower edge, a ring and a hexagon stamped in its middle, all derived from one
// face colour. Thus the gold reward and its grey counterpart differ in that colour alone.
auto coin(Color face) {
  return [=](ArtPainter& p, double w, double h) {
    // The measures make the lower edge end exactly at the picture's bottom: at 44 x 44 r is 21,
    // and 22 + 1.5 + 20.5 = 44. A larger radius or offset would be cut off.
    const double r = std::min(w, h) / 2 - 1;
    p.circle(w / 2, h / 2 + 1.5, r - 0.5);
    p.fill(face.shade(0.3));
    p.circle(w / 2, h / 2, r - 1.5);
    p.fill(face);
    p.circle(w / 2, h / 2, r * 0.72);
    p.stroke(face.shade(-0.35), 2);
    p.hexagon(w / 2 - r * 0.42, h / 2 - r * 0.37, r * 0.84, r * 0.74, 2);
    p.fill(face.shade(-0.45));
  };
}

// The pictogram of each game type and mode on a small coloured hexagon.
auto modeIcon(Glyph g, Color color, const std::string& label = "") {
  // The label is copied into the closure. A hexagon 2 units higher than the darker one under it
  // leaves a lower edge, as on the game tiles.
  return [=](ArtPainter& p, double w, double h) {
    p.hexagon(1, 3, w - 2, h - 4, 5);
    p.fill(color.shade(0.28));
    p.hexagon(1, 1, w - 2, h - 4, 5);
    p.fill(color);
    if (label.empty()) {
      p.glyph(g, w / 2, h / 2 - 1, h * 0.5, WHITE);
    } else {
      // A label makes the pictogram smaller and moves it up. At 54 x 48 its size falls from 24 to
      // 18.24 and its centre rises from y = 23 to 19, with the label centred at y = 36.
      p.glyph(g, w / 2, h / 2 - 5, h * 0.38, WHITE);
      p.text(label, w / 2, h - 12, h * 0.2, WHITE);
    }
  };
}

// Draws an SVG file into the box from (0, 0) to (w, h) of the painter's cairo context. It reads
// the file anew on each call and throws std::runtime_error, naming the file, if it can't be read
// or drawn.
void renderSvg(ArtPainter& p, const std::filesystem::path& file, double w, double h) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (handle == nullptr) {
    // The message is copied before the GError is freed, because the text belongs to the error
    // object. The null test covers a failure that comes without details.
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("cannot read " + file.string() + ": " + message);
  }
  const RsvgRectangle viewport{0, 0, w, h};
  // GLib wants the error pointer to be null on entry. That holds here, since this point is reached
  // only after loading has succeeded and left it untouched.
  const bool ok = rsvg_handle_render_document(handle, p.cr(), &viewport, &error);
  // The handle is released before the result is looked at, so both the normal return and the throw
  // below leave nothing behind.
  g_object_unref(handle);
  if (!ok) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("cannot draw " + file.string() + ": " + message);
  }
}

}  // namespace

// The path is moved into its member before the steps run, and it has to be, because addSvg joins
// file names to it. The order of the calls is the order of the entries in the list.
TextureCatalog::TextureCatalog(std::filesystem::path artDir) : _artDir(std::move(artDir)) {
  addBasics();
  addButtons();
  addIcons();
  addCoins();
  addControls();
  addEffects();
  addPopups();
  addScores();
  addTutorial();
}

// Appends one entry and chooses its atlas by size. It doesn't look for an entry with the same key,
// so keys have to be kept distinct by hand, also where loops put them together.
void TextureCatalog::add(std::string key, int w, int h,
                         std::function<void(ArtPainter&, double, double)> draw) {
  // Large pictures go to the second atlas so the first stays small and quick to load.
  const AtlasId atlas = (w * h > 200 * 200 || std::max(w, h) >= 400) ? AtlasId::Big : AtlasId::Small;
  // Examples of the choice: 200 x 200 is exactly 40000 and stays in the small atlas, 220 x 250
  // goes to the big one by its area, and 400 x 70 by its length although its area is only 28000.
  _textures.push_back({std::move(key), w, h, atlas, std::move(draw)});
}

// Adds a picture that comes from a file in the art directory. The full path is worked out now and
// copied into the closure; the file itself isn't opened until the picture is drawn.
void TextureCatalog::addSvg(std::string key, int w, int h, const std::string& file) {
  const std::filesystem::path path = _artDir / file;
  add(std::move(key), w, h, [path](ArtPainter& p, double pw, double ph) { renderSvg(p, path, pw, ph); });
}

// ---- top level, swatches and small widgets ----------------------------------------

void TextureCatalog::addBasics() {
  // nine-slice frame behind the board: centre grid (12, 12, 76, 64)
  add("board_background", 100, 88, [](ArtPainter& p, double w, double h) {
    panel(p, 3, 2, w - 6, h - 7, 10, Color::hex(0xdfe5e8), Color::hex(0xd2d9dd));
  });
  // pop-up frame: a green header band above a white body; centre grid (19, 88, 198, 51)
  add("popup_background", 236, 158, [](ArtPainter& p, double w, double h) {
    p.shadowRect(6, 4, w - 12, h - 12, 16, 4);
    p.roundedRect(6, 4, w - 12, h - 12, 16);
    p.fill(WHITE);
    // The band is a plain rectangle, so it is clipped to the frame's round corners. The path is
    // built again for the clip because the fill above used it up. Restore has to follow, or
    // whatever is painted next on this context would be clipped as well.
    cairo_save(p.cr());
    p.roundedRect(6, 4, w - 12, h - 12, 16);
    cairo_clip(p.cr());
    cairo_rectangle(p.cr(), 0, 0, w, 80);
    p.fill(GREEN);
    // The dark line ends at y = 84, above the centre grid that starts at 88. The whole header thus
    // lies in the top row of the nine slices and keeps its height when the frame is stretched.
    cairo_rectangle(p.cr(), 0, 80, w, 4);
    p.fill(GREEN_DARK);
    cairo_restore(p.cr());
  });
  // text frame of scrolling texts: centre grid (4, 4, 120, 53)
  add("scroller_background", 128, 61, [](ArtPainter& p, double w, double h) {
    // The 2-unit outline is centred on the path, so the inset of 1 puts its outer side exactly on
    // the picture's edge. A smaller inset would cut the line.
    p.roundedRect(1, 1, w - 2, h - 2, 4);
    p.fill(Color::hex(0xfafafa), true);
    p.stroke(LIGHT, 2);
  });
  add("basics/calendar_icon_background", 51, 52, [](ArtPainter& p, double w, double h) {
    p.shadowRect(2, 4, w - 4, h - 8, 6, 2);
    p.roundedRect(2, 4, w - 4, h - 7, 6);
    p.fill(GREEN);
    p.roundedRect(5, 17, w - 10, h - 23, 3);
    p.fill(GREEN_DARK.shade(0.1));
    // Two binder rings, at x = 15 and x = 36 for a width of 51, which is the same distance from
    // either side. They are painted last because they overlap the sheet's top edge.
    for (double x : {15.0, w - 15}) {
      p.roundedRect(x - 2.5, 1, 5, 10, 2.5);
      p.fill(INK);
    }
  });
  // level badge over a balance plate: level text at (46, 18), balance at (0, 51, 140, 30)
  add("basics/power_bar_small", 140, 84, [](ArtPainter& p, double w, double h) {
    p.roundedRect(4, 46, w - 8, h - 48, 15);
    p.fill(GREEN_DARK);
    p.glyph(Glyph::Coin, 20, 62, 18, GOLD);
    // The badge overlaps the plate, which starts at y = 46, while the badge's edge reaches down to
    // 54. It therefore has to be painted after the plate.
    p.hexagon(38, 4, 64, 50, 8);
    p.fill(GOLD.shade(0.3));
    p.hexagon(38, 2, 64, 50, 8);
    p.fill(GOLD);
    p.hexagon(44, 7, 52, 40, 6);
    p.stroke(Color::hex(0xffffff, 0.5), 2);
  });
  // colour swatches; the game stretches their inner 2 x 2 pixels
  const std::pair<const char*, Color> swatches[] = {
      {"f3f3f3", PAPER},
      {"cccccc", Color::hex(0xcccccc)},
      {"000000_20", Color::hex(0x000000, 0.2)},
      {"ffffff", WHITE},
      {"ffffff_70", Color::hex(0xffffff, 0.7)},
      {"999999", GREY},
      {"dddddd", LIGHT},
      {"62a21d", GREEN},
      {"62a21d_20", GREEN.withAlpha(0.2)},
      {"dd8237", ORANGE},
      {"bb2226", Color::hex(0xbb2226)},
  };
  // The code is only the last part of the key; the colour comes from the second field. A suffix
  // gives the opacity in percent, as in 62a21d_20 for green at 0.2. Both have to be changed
  // together.
  for (const auto& [code, color] : swatches) {
    add(std::string("pixels/") + code, 4, 4, [color = color](ArtPainter& p, double w, double h) {
      // The rectangle covers the whole picture without a rounded or smoothed edge, so stretching
      // the inner pixels gives an even area.
      cairo_rectangle(p.cr(), 0, 0, w, h);
      p.fill(color);
    });
  }
}

// ---- buttons ------------------------------------------------------------------

void TextureCatalog::addButtons() {
  add("buttons/accessory_green", 64, 64,
      [](ArtPainter& p, double w, double h) { p.disc(w / 2, h / 2 - 1, 29, GREEN); });
  add("buttons/accessory_red", 64, 64,
      [](ArtPainter& p, double w, double h) { p.disc(w / 2, h / 2 - 1, 29, RED); });
  // the square buttons of the action column: icon centred on (51, 36), label in (9, 73, 86, 26)
  add("buttons/action_button", 102, 102, [](ArtPainter& p, double w, double h) {
    p.shadowRect(2, 2, w - 4, h - 6, 16, 2);
    p.button(2, 2, w - 4, h - 4, 16, GREEN);
    p.roundedRect(8, 70, w - 16, 26, 9);
    p.fill(GREEN_DARK.withAlpha(0.55));
  });
  add("buttons/close_button", 64, 64, [](ArtPainter& p, double w, double h) {
    p.disc(w / 2, h / 2 - 1, 28, RED);
    // The ring is 3 wide around radius 26 and so ends at 27.5, just inside the disc of radius 28.
    p.circle(w / 2, h / 2 - 1, 26);
    p.stroke(Color::hex(0xffffff, 0.9), 3);
    p.glyph(Glyph::Cross, w / 2, h / 2 - 2, 28, WHITE);
  });
  add("buttons/header_menu_selected", 220, 60, [](ArtPainter& p, double w, double h) {
    p.roundedRect(2, 2, w - 4, h - 4, 14);
    p.fill(GREEN_DARK);
    p.roundedRect(8, h - 10, w - 16, 5, 2.5);
    p.fill(GOLD);
  });
  // the account button: person on the left, label in (55, 3, 102, 42)
  add("buttons/login_button", 160, 46, [](ArtPainter& p, double w, double h) {
    // The shape starts 12 units above the picture with corners of 12, so its upper corners are cut
    // away and the button hangs from a straight top edge. The dark shape ends at y = 44 and the
    // green one at 41, which leaves a lower edge of 3.
    p.roundedRect(0, -12, w, h + 10, 12);
    p.fill(GREEN_DARK);
    p.roundedRect(0, -12, w, h + 7, 12);
    p.fill(GREEN);
    p.disc(28, h / 2 - 1, 17, WHITE);
    p.glyph(Glyph::Person, 28, h / 2 - 1, 20, GREEN);
  });
  add("buttons/logout_button", 160, 46, [](ArtPainter& p, double w, double h) {
    p.roundedRect(0, -12, w, h + 10, 12);
    p.fill(ORANGE.shade(0.25));
    p.roundedRect(0, -12, w, h + 7, 12);
    p.fill(ORANGE);
    p.disc(28, h / 2 - 1, 17, WHITE);
    p.glyph(Glyph::Person, 28, h / 2 - 1, 20, ORANGE);
  });
  // MENU: pictogram above the label area (0, 67, 125, 31)
  add("buttons/main_menu_button", 125, 98, [](ArtPainter& p, double w, double h) {
    // The shape starts outside the picture at the top and left, so that the button fills the
    // screen corner and only its lower right corner looks round. The second shape is 3 units
    // shorter and leaves the dark lower edge.
    p.roundedRect(-14, -14, w + 14, h + 14, 18);
    p.fill(GREEN_DARK.shade(0.2));
    p.roundedRect(-14, -14, w + 14, h + 11, 18);
    p.fill(GREEN_DARK);
    p.glyph(Glyph::Menu, w / 2, 36, 38, WHITE);
  });
  // drawer entries: icon centred on (50, 50), label in (120, 36, 202, 42)
  add("buttons/menu_button", 330, 100, [](ArtPainter& p, double w, double h) {
    p.button(6, 4, w - 12, h - 6, 16, GREEN);
    p.circle(50, 48, 34);
    p.fill(GREEN_DARK.withAlpha(0.6));
  });
  add("buttons/menu_button_details", 330, 110, [](ArtPainter& p, double w, double h) {
    panel(p, 10, 2, w - 20, h - 8, 12, WHITE, Color::hex(0xe6e6e6));
  });
  add("buttons/menu_button_shadow", 330, 110, [](ArtPainter& p, double w, double h) {
    // Six faint layers, each one unit larger on every side, build up a soft edge. Where all six
    // lie on each other the black adds up to about 0.22 (1 - 0.96 to the power of 6), while the
    // outermost rim has 0.04.
    for (int i = 0; i < 6; ++i) {
      p.roundedRect(6 - i, 8 - i + 4, w - 12 + 2 * i, h - 14 + 2 * i, 16 + i);
      p.fill(Color::hex(0x000000, 0.04));
    }
  });
  add("buttons/more_missions_button", 240, 64, buttonSkin(ORANGE, 30, Glyph::Plus));
  add("buttons/new_game_overlay", 170, 170, [](ArtPainter& p, double w, double h) {
    // The shadow's radius equals the disc's, so just a crescent 4 units high shows below. It ends
    // at y = 85 + 4 + 78 = 167, inside the picture of 170.
    p.circle(w / 2, h / 2 + 4, 78);
    p.fill(Color::hex(0x000000, 0.15));
    p.disc(w / 2, h / 2, 78, GREEN);
    p.circle(w / 2, h / 2, 68);
    p.stroke(Color::hex(0xffffff, 0.35), 3);
    p.glyph(Glyph::Play, w / 2 + 6, h / 2 - 1, 70, WHITE);
  });
  add("buttons/online_button", 420, 84, buttonSkin(BLUE, 18));
  add("buttons/pause_mission_button", 64, 64, discIcon(Glyph::Pause, ORANGE));
  add("buttons/play_mission_button", 64, 64, discIcon(Glyph::Play, GREEN));
  // fast forward: a light pill, label in (6, 4, 370, 52) in the green font
  add("buttons/quick_skip", 382, 62, [](ArtPainter& p, double w, double h) {
    p.shadowRect(2, 2, w - 4, h - 6, 28, 2);
    p.button(2, 2, w - 4, h - 4, 28, WHITE);
    p.roundedRect(2, 2, w - 4, h - 9, 28);
    p.stroke(Color::hex(0xe2e2e2), 2);
    // The label's area runs up to x = 376 and so crosses this pictogram at x = 346. It is kept
    // faint to leave the text above it readable.
    p.glyph(Glyph::FastForward, w - 36, h / 2 - 2, 28, GREEN.withAlpha(0.35));
  });
  // restart tab that reaches 32 points left of the board
  add("buttons/restart_game_overlay", 112, 84, [](ArtPainter& p, double w, double h) {
    p.shadowRect(2, 4, w - 4, h - 10, 16, 2);
    p.button(2, 4, w - 4, h - 8, 16, ORANGE);
    p.glyph(Glyph::Refresh, w / 2 + 6, h / 2, 44, WHITE);
  });
  add("buttons/retry_overlay", 170, 170, [](ArtPainter& p, double w, double h) {
    p.circle(w / 2, h / 2 + 4, 78);
    p.fill(Color::hex(0x000000, 0.15));
    p.disc(w / 2, h / 2, 78, ORANGE);
    p.glyph(Glyph::Refresh, w / 2, h / 2, 80, WHITE);
  });
  // wheel start button
  add("buttons/wheel_button", 260, 100, [](ArtPainter& p, double w, double h) {
    p.shadowRect(2, 2, w - 4, h - 6, 22, 2);
    p.button(2, 2, w - 4, h - 4, 22, GREEN);
  });
}

// ---- icons -----------------------------------------------------------------------

void TextureCatalog::addIcons() {
  add("buttons/icons/activate_powerup", 48, 48, discIcon(Glyph::Bolt, GOLD));
  add("buttons/icons/back_icon", 40, 40,
      [](ArtPainter& p, double w, double h) { p.glyph(Glyph::ArrowLeft, w / 2, h / 2, 30, GREEN); });
  // unread badge, 35 x 35; the count is drawn over it
  add("buttons/icons/message_icon", 35, 35, [](ArtPainter& p, double w, double h) {
    // The darker circle is half a unit larger and one unit lower than the red one. It ends exactly
    // at the lower edge: 18.5 + 16.5 = 35.
    p.circle(w / 2, h / 2 + 1, 16.5);
    p.fill(RED.shade(0.3));
    p.circle(w / 2, h / 2, 16);
    p.fill(RED);
    p.circle(w / 2, h / 2, 14.5);
    p.stroke(WHITE, 2);
  });

  // The names become part of the keys as they stand, so upper and lower case count: HINT and chat
  // give buttons/icons/color/HINT and buttons/icons/color/chat.
  const std::tuple<const char*, Glyph, Color> color[] = {
      {"CHANGE", Glyph::Swap, GREEN},
      {"FOLD", Glyph::Flag, RED},
      {"HINT", Glyph::Bulb, GOLD.shade(0.1)},
      {"HINT_POINTS", Glyph::Target, GREEN},
      {"HINT_TESSILONS", Glyph::Coin, GOLD},
      {"NEW", Glyph::Plus, GREEN},
      {"PASS", Glyph::Skip, GREEN},
      {"REWARDS", Glyph::Gift, ORANGE},
      {"SCORE", Glyph::Trophy, GOLD},
      {"UNDO", Glyph::Undo, GREEN},
      {"chat", Glyph::Chat, BLUE},
      {"info", Glyph::Info, BLUE},
      {"online_guy", Glyph::Person, BLUE},
      {"online_ranking", Glyph::Podium, GOLD},
      {"online_refresh", Glyph::Refresh, GREEN},
      {"online_wins", Glyph::Trophy, GOLD},
  };
  // The bindings are handed to colorIcon as arguments by value, so the stored closure holds its
  // own copies and not references to this local table.
  for (const auto& [name, g, accent] : color)
    add(std::string("buttons/icons/color/") + name, 60, 60, colorIcon(g, accent));
  add("buttons/icons/color/star_overlay", 34, 34, [](ArtPainter& p, double w, double h) {
    p.star(w / 2, h / 2 + 2, 16, 7.5);
    p.fill(GOLD.shade(0.3));
    p.star(w / 2, h / 2, 16, 7.5);
    p.fill(GOLD);
  });

  // One pictogram may serve several keys: search and online_search look the same, as do world and
  // newonlinegame. Each key still gets its own entry.
  const std::pair<const char*, Glyph> white[] = {
      {"activate", Glyph::Bolt},
      {"awards", Glyph::Medal},
      {"back", Glyph::ArrowLeft},
      {"chat", Glyph::Chat},
      {"dices", Glyph::Dice},
      {"download_zephrand", Glyph::Download},
      {"friends", Glyph::Persons},
      {"info", Glyph::Info},
      {"newgame", Glyph::Hexes},
      {"newonlinegame", Glyph::Globe},
      {"online_abort", Glyph::Flag},
      {"online_addfriend", Glyph::PersonPlus},
      {"online_cancel", Glyph::Cross},
      {"online_remove", Glyph::Trash},
      {"online_removefriend", Glyph::PersonMinus},
      {"online_search", Glyph::Search},
      {"rankings", Glyph::Podium},
      {"refresh", Glyph::Refresh},
      {"rewards", Glyph::Gift},
      {"scores", Glyph::Trophy},
      {"search", Glyph::Search},
      {"send_message", Glyph::Plane},
      {"world", Glyph::Globe},
  };
  for (const auto& [name, g] : white) add(std::string("buttons/icons/white/") + name, 56, 56, whiteIcon(g));
}

// ---- tiles -------------------------------------------------------------------

void TextureCatalog::addCoins() {
  // Backgrounds and overlays share this size so that they can be laid over each other at the same
  // position. A change has to be made in the tutorial's tile overlays too, which repeat the
  // numbers.
  constexpr int W = 91, H = 80;
  add("coins/backgrounds/number", W, H,
      [](ArtPainter& p, double w, double h) { tileHex(p, w, h, WHITE, Color::hex(0xbcc6cc)); });
  add("coins/backgrounds/empty", W, H, [](ArtPainter& p, double w, double h) {
    p.hexagon(3, 3, w - 6, h - 6, 7);
    p.fill(Color::hex(0xeef1f3), true);
    p.stroke(Color::hex(0xcfd7db), 2);
  });
  add("coins/backgrounds/extra", W, H, [](ArtPainter& p, double w, double h) {
    tileHex(p, w, h, GOLD, GOLD.shade(0.25));
    // The thin inner line runs 5 to 6 units inside the tile's face on every side, which leaves the
    // middle free for the field's icon.
    p.hexagon(8, 7, w - 16, h - 17, 5);
    p.stroke(Color::hex(0xffffff, 0.45), 2);
  });
  add("coins/backgrounds/arithmetic", W, H, [](ArtPainter& p, double w, double h) {
    tileHex(p, w, h, BLUE, BLUE.shade(0.25));
    p.hexagon(8, 7, w - 16, h - 17, 5);
    p.stroke(Color::hex(0xffffff, 0.35), 2);
  });
  // field icons: 2x and 3x at (28, 29), operators at (25, 29)
  for (const char* n : {"2x", "3x"}) {
    // The closure keeps a bare pointer. That works because it points to a string literal, which
    // lives as long as the program.
    add(std::string("coins/icons/") + n, 35, 22, [n](ArtPainter& p, double w, double h) {
      // Only the digit is taken from the name, and a real multiplication sign replaces the letter:
      // 2x is drawn as 2×.
      p.text(std::string(n).substr(0, 1) + "×", w / 2, h / 2, 24, WHITE, GOLD.shade(0.3), 1.5);
    });
  }
  const std::pair<const char*, Glyph> ops[] = {
      {"plus", Glyph::Plus}, {"minus", Glyph::Minus}, {"multiply", Glyph::Times}, {"divide", Glyph::Divide}};
  for (const auto& [name, g] : ops) {
    add(std::string("coins/icons/") + name, 41, 22,
        [g = g](ArtPainter& p, double w, double h) { p.glyph(g, w / 2, h / 2, 21, WHITE); });
  }
  // tile digits: one at (33, 18), two at (22, 18) and (45, 18)
  for (int d = 0; d <= 9; ++d)
    add("coins/numbers/" + std::to_string(d), 25, 44, digit(std::to_string(d), INK, std::nullopt, 40, 0));

  // Covers exactly the tile's face, with the same numbers as in tileHex, so the strip of the
  // tile's edge stays visible below. The colour is copied, since the parameter is gone when the
  // closure runs.
  auto solid = [](Color c) {
    return [c](ArtPainter& p, double w, double h) {
      p.hexagon(2, 2, w - 4, h - 6, 7);
      p.fill(c);
    };
  };
  auto border = [](Color c) {
    return [c](ArtPainter& p, double w, double h) {
      // The line is 5 wide and inset by 4.5, so its outer side lies at 2 and, at the bottom, at
      // 76: flush with the tile's face. A different width needs a different inset.
      p.hexagon(4.5, 4.5, w - 9, h - 11, 6);
      p.stroke(c, 5);
    };
  };
  add("coins/overlays/blue_border", W, H, border(BLUE));
  add("coins/overlays/blue_solid", W, H, solid(BLUE));
  add("coins/overlays/green_border", W, H, border(GREEN));
  add("coins/overlays/green_solid", W, H, solid(GREEN));
  add("coins/overlays/red_solid", W, H, solid(RED));
  // the mark of tiles dropped lately: a thin green rim and a dot at the top
  add("coins/overlays/green_marked", W, H, [](ArtPainter& p, double w, double h) {
    // This rim is thinner and lies further in than the borders above. It runs from 4.75 to 7.25
    // units from the side, so the two marks can be told apart.
    p.hexagon(6, 6, w - 12, h - 14, 5);
    p.stroke(GREEN.withAlpha(0.7), 2.5);
    p.circle(w / 2, 11, 3.5);
    p.fill(GREEN);
  });
  add("coins/overlays/new_coin", W, H, [](ArtPainter& p, double w, double) {
    // The star sits in the upper right part, centred on x = 67 of 91, clear of the middle. The
    // height parameter has no name because nothing here depends on it.
    p.star(w - 24, 16, 11, 5);
    p.fill(GOLD.shade(0.25));
    p.star(w - 24, 15, 11, 5);
    p.fill(GOLD);
  });
  add("coins/overlays/unequal", W, H, [](ArtPainter& p, double w, double h) {
    p.hexagon(4.5, 4.5, w - 9, h - 11, 6);
    p.stroke(RED, 5);
    // The badge ends level with the tile's face: its centre at y = 66 plus the radius 10 gives 76.
    // The hexagon is the same as that of the coloured borders.
    p.circle(w / 2, h - 14, 10);
    p.fill(RED);
    p.text("≠", w / 2, h - 14.5, 16, WHITE, std::nullopt, 0, false);
  });
}

// ---- controls -------------------------------------------------------------------

void TextureCatalog::addControls() {
  // callout opening left of its anchor: three horizontal parts, first 18, middle 8
  add("controls/callout", 64, 90, [](ArtPainter& p, double w, double h) {
    // The panel runs from x = 4 to 50. Its left corners end at 18, where the first part ends, and
    // its right ones lie in the last part, as does the pointer, so the stretched middle has
    // straight edges.
    panel(p, 4, 4, w - 18, h - 10, 14);
    cairo_t* c = p.cr();
    cairo_new_path(c);
    // The pointer's base is at x = 49, one unit inside the panel. Painted last in plain white, it
    // covers the border there and joins the two shapes.
    cairo_move_to(c, w - 15, h / 2 - 12);
    cairo_line_to(c, w - 2, h / 2);
    cairo_line_to(c, w - 15, h / 2 + 12);
    cairo_close_path(c);
    p.fill(WHITE);
  });
  add("controls/checkbox_unselected", 44, 44, [](ArtPainter& p, double w, double h) {
    p.roundedRect(3, 3, w - 6, h - 6, 8);
    p.fill(WHITE, true);
    p.stroke(Color::hex(0xc9c9c9), LINE);
  });
  add("controls/checkbox_selected", 44, 44, [](ArtPainter& p, double w, double h) {
    p.roundedRect(3, 3, w - 6, h - 6, 8);
    p.fill(GREEN, true);
    p.stroke(GREEN_DARK, LINE);
    p.glyph(Glyph::Check, w / 2, h / 2, 26, WHITE);
  });
  // three-slice bars: 8-point caps around an 8-point middle
  add("controls/progressbar_track", 24, 24, [](ArtPainter& p, double w, double h) {
    // The corner radius equals the width of the caps, so all of the curve lies in them and the
    // middle part can be stretched without distortion.
    p.roundedRect(0, 0, w, h, 8);
    p.fill(GREEN_DARK.shade(0.25));
  });
  // a deep orange: the white caption must read on it as well as on the track
  add("controls/progressbar_fill", 24, 24, [](ArtPainter& p, double w, double h) {
    p.roundedRect(2, 2, w - 4, h - 4, 7);
    p.fill(Color::hex(0xb5560f));
    p.roundedRect(4, 3, w - 8, 6, 3);
    p.fill(Color::hex(0xffffff, 0.35));
  });
  // prompt buttons: three-sliced horizontally (left cap 12, middle 8)
  add("controls/prompt/accept_button", 40, 71,
      [](ArtPainter& p, double w, double h) { p.button(0, 0, w, h, 14, GREEN); });
  // the cancel button fills the dialog's corner right of the accept button (77 x 71), a little apart from it
  add("controls/prompt/cancel_button", 77, 71, [](ArtPainter& p, double w, double h) {
    // The first 8 units stay empty and form the gap to the accept button. The cross is therefore
    // centred on the visible 69 units, at x = 42.5, and not on the picture.
    p.button(8, 0, w - 8, h, 14, GREY);
    p.glyph(Glyph::Cross, 8 + (w - 8) / 2, h / 2 - 2, 30, WHITE);
  });
  // centre grid (32, 32, 36, 36)
  add("controls/prompt/background", 100, 100, [](ArtPainter& p, double w, double h) {
    panel(p, 6, 5, w - 12, h - 12, 22);
    // The green rectangle is clipped to the panel's corners. Since the panel starts at y = 5, a
    // strip 3 units high remains of the 8. The restore lifts the clip again.
    cairo_save(p.cr());
    p.roundedRect(6, 5, w - 12, h - 12, 22);
    cairo_clip(p.cr());
    cairo_rectangle(p.cr(), 0, 0, w, 8);
    p.fill(GREEN);
    cairo_restore(p.cr());
  });
}

// ---- effects ---------------------------------------------------------------------

void TextureCatalog::addEffects() {
  add("effects/error_icon", 56, 56, discIcon(Glyph::Exclamation, RED));
  add("effects/info_icon", 56, 56, discIcon(Glyph::Info, BLUE));
  add("effects/lucky", 64, 64, [](ArtPainter& p, double w, double h) {
    p.glyph(Glyph::Clover, w / 2, h / 2 + 2, 58, GREEN.shade(0.3));
    p.glyph(Glyph::Clover, w / 2, h / 2, 58, GREEN);
  });
  // The score panel's badge place is 45 high in a 46-high bar: the ring fits it, and the
  // number, pulsing up to 1.8 times its size, stays within the bar's height.
  add("effects/multiplier_ring", 44, 44, [](ArtPainter& p, double w, double h) {
    // Ring, glow and dots all have to fit into the half size of 22: the wide glow reaches 18 + 2.5
    // = 20.5 and the dots reach 20.
    const double r = 18;
    p.circle(w / 2, h / 2, r);
    p.stroke(ORANGE.withAlpha(0.35), 5);
    p.circle(w / 2, h / 2, r);
    p.stroke(ORANGE, 2.5);
    for (int i = 0; i < 8; ++i) {
      // Eight dots in steps of 45 degrees, starting on the right; as y points down in cairo, they
      // run clockwise.
      const double a = i * PI / 4;
      p.circle(w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), 2);
      p.fill(GOLD);
    }
  });
  // one badge per chain multiplier that play reaches (1, 2, 4, 6 and 8) and the ones between
  for (int m = 1; m <= 8; ++m) {
    // The label is built once for each multiplier and copied into both closures, the small
    // outlined text and the full badge. For m = 4 it is ×4.
    const std::string label = "×" + std::to_string(m);
    add("effects/multiplier_text_" + std::to_string(m), 30, 24, [label](ArtPainter& p, double w, double h) {
      p.text(label, w / 2, h / 2, 17, WHITE, ORANGE.shade(0.2), 2);
    });
    add("effects/multiplier_full_" + std::to_string(m), 84, 84, [label](ArtPainter& p, double w, double h) {
      p.disc(w / 2, h / 2, 38, ORANGE);
      p.circle(w / 2, h / 2, 31);
      p.stroke(Color::hex(0xffffff, 0.55), LINE);
      p.text(label, w / 2, h / 2, 32, WHITE);
    });
  }
  // the level star is 346 high; its number is drawn over it
  add("effects/new_level", 364, 346, [](ArtPainter& p, double w, double h) {
    for (int i = 0; i < 12; ++i) {
      cairo_t* c = p.cr();
      const double a = i * PI / 6;
      // Each ray is a wedge: cairo_arc joins the current point, here the centre, to the start of
      // the arc, and closing the path leads back. Twelve rays stand 30 degrees apart, each 0.2
      // radians (about 11 degrees) wide. The new path keeps them from joining each other.
      cairo_new_path(c);
      cairo_move_to(c, w / 2, h / 2 + 10);
      cairo_arc(c, w / 2, h / 2 + 10, 172, a - 0.1, a + 0.1);
      cairo_close_path(c);
      p.fill(GOLD.withAlpha(0.22));
    }
    p.star(w / 2, h / 2 + 18, 160, 82);
    p.fill(GOLD.shade(0.3));
    p.star(w / 2, h / 2 + 12, 160, 82);
    p.fill(GOLD);
    p.star(w / 2, h / 2 + 12, 128, 64);
    p.stroke(Color::hex(0xffffff, 0.55), 4);
  });
  add("effects/reward", 44, 44, coin(GOLD));
  add("effects/reward_negative", 44, 44, coin(Color::hex(0xb5b5b5)));
  add("effects/star", 48, 48, [](ArtPainter& p, double w, double h) {
    p.star(w / 2, h / 2 + 1, 23, 10.5);
    p.fill(GOLD, true);
    // The stroke uses the star's path, which the fill was told to keep, so both match exactly.
    p.stroke(Color::hex(0xffffff, 0.7), 2);
  });
  add("effects/drophits/2x_effect", 60, 60, sparkle(GREEN, "2"));
  add("effects/drophits/3x_effect", 60, 60, sparkle(BLUE, "3"));
  add("effects/drophits/4x_effect", 60, 60, sparkle(ORANGE, "4"));
  add("effects/drophits/nx_effect", 60, 60, sparkle(PURPLE, "+"));

  // notification rows and the message banner
  add("effects/notification/background", 596, 76, [](ArtPainter& p, double w, double h) {
    p.shadowRect(4, 4, w - 8, h - 12, 18, 3);
    p.roundedRect(4, 4, w - 8, h - 12, 18);
    p.fill(INK.withAlpha(0.94));
  });
  const std::tuple<const char*, Glyph, Color> notes[] = {
      {"icon_question", Glyph::Swords, ORANGE},        {"icon_cancel", Glyph::Cross, GREY},
      {"icon_add_friend", Glyph::PersonPlus, BLUE},    {"icon_finish", Glyph::Flag, GREEN},
      {"icon_aborted", Glyph::Exclamation, RED},       {"icon_play", Glyph::Play, GREEN},
      {"icon_remove_friend", Glyph::PersonMinus, RED}, {"icon_message", Glyph::Chat, BLUE},
      {"icon_alert", Glyph::Exclamation, ORANGE},
  };
  for (const auto& [name, g, color] : notes)
    add(std::string("effects/notification/") + name, 48, 48, discIcon(g, color));

  // flying points: digits with a sign, green for gains, red for losses
  const std::pair<const char*, Color> signs[] = {{"positive", GREEN}, {"negative", RED}};
  // Both sets get the same keys under their own prefix, such as effects/points/positive/7, so they
  // can be exchanged by the prefix alone. Only the name of the sign differs, plus or minus.
  for (const auto& [name, color] : signs) {
    const std::string prefix = std::string("effects/points/") + name + "/";
    // Each digit advances its picture's width less the effect's 30-point overlap: the picture
    // carries that much room, so the digits stand side by side.
    for (int d = 0; d <= 9; ++d)
      add(prefix + std::to_string(d), 64, 52, digit(std::to_string(d), color, WHITE, 46, 4));
    // The name is turned into a std::string because comparing two character pointers would compare
    // addresses and not text.
    const bool positive = std::string(name) == "positive";
    add(prefix + (positive ? "plus" : "minus"), 30, 52, digit(positive ? "+" : "−", color, WHITE, 46, 4));
    add(prefix + "seconds", 110, 64, [color = color, positive](ArtPainter& p, double w, double h) {
      // The left square of 64 x 64 holds the clock, and the text is centred in the 46 units that
      // remain: 64 + 23 - 2 = 85.
      p.disc(h / 2, h / 2, h / 2 - 3, color);
      p.glyph(Glyph::Clock, h / 2, h / 2 - 1, h * 0.62, WHITE);
      p.text(positive ? "+5s" : "−5s", h + (w - h) / 2 - 2, h / 2, 26, color, WHITE, 3);
    });
  }

  // record cards: the card is 499 x 257
  add("effects/record/background", 499, 257, [](ArtPainter& p, double w, double h) {
    p.shadowRect(8, 6, w - 16, h - 16, 26, 4);
    p.roundedRect(8, 6, w - 16, h - 16, 26);
    p.fill(WHITE, true);
    p.stroke(GOLD, 4);
    p.roundedRect(20, 18, w - 40, h - 40, 18);
    p.stroke(GOLD.withAlpha(0.35), 2);
  });
  add("effects/record/badge", 128, 128, [](ArtPainter& p, double w, double h) {
    p.star(w / 2, h / 2 + 3, 60, 48, 16);
    p.fill(GOLD.shade(0.3));
    p.star(w / 2, h / 2, 60, 48, 16);
    p.fill(GOLD);
    // The white circle is smaller than the star's inner radius of 48, so an unbroken gold band 8
    // units wide stays around it.
    p.circle(w / 2, h / 2, 40);
    p.fill(WHITE);
    p.glyph(Glyph::Trophy, w / 2, h / 2, 48, GOLD.shade(0.1));
  });
  add("effects/record/local_icon", 60, 60, discIcon(Glyph::Home, GREEN));
  add("effects/record/world_icon", 60, 60, discIcon(Glyph::Globe, BLUE));
}

// ---- pop-up screens --------------------------------------------------------------

void TextureCatalog::addPopups() {
  // light buttons, so their labels in the green font read; the pictogram sits in the
  // 60 points the label leaves free on the right
  auto aboutButton = [](Color color, Glyph g) {
    // The disc is placed from the right side: at a width of 400 it covers x = 341 to 387, which
    // lies within the 60 units kept free of the label.
    return [=](ArtPainter& p, double w, double h) {
      p.shadowRect(2, 2, w - 4, h - 6, 18, 2);
      p.button(2, 2, w - 4, h - 4, 18, Color::hex(0xe7e7e7));
      p.disc(w - 36, h / 2 - 2, 23, color);
      p.glyph(g, w - 36, h / 2 - 3, 26, WHITE);
    };
  };
  add("popup/about/restart_tutorial_button", 400, 70, aboutButton(GREEN, Glyph::Question));
  add("popup/about/send_feedback_button", 400, 70, aboutButton(BLUE, Glyph::Envelope));

  // game end: four boxes of 450 x 253
  add("popup/endgame/container_background", 450, 253, [](ArtPainter& p, double w, double h) {
    panel(p, 6, 5, w - 12, h - 12, 16, Color::hex(0xfbfbfb), Color::hex(0xe5e5e5));
  });
  add("popup/endgame/name_input", 300, 64, [](ArtPainter& p, double w, double h) {
    p.roundedRect(2, 2, w - 4, h - 4, 12);
    p.fill(WHITE, true);
    p.stroke(Color::hex(0xcfcfcf), LINE);
  });
  add("popup/endgame/reward_star", 56, 56, [](ArtPainter& p, double w, double h) {
    p.star(w / 2, h / 2 + 2, 26, 12);
    p.fill(GOLD.shade(0.3));
    p.star(w / 2, h / 2, 26, 12);
    p.fill(GOLD);
  });
  add("popup/endgame/sad_face", 80, 80, [](ArtPainter& p, double w, double h) {
    p.disc(w / 2, h / 2, 36, ORANGE);
    p.circle(w / 2 - 12, h / 2 - 8, 4.5);
    p.fill(WHITE);
    p.circle(w / 2 + 12, h / 2 - 8, 4.5);
    p.fill(WHITE);
    // The new path keeps cairo_arc from drawing a line from an earlier point. With y pointing
    // down, the angles from 1.2 to 1.8 pi run over the top of the circle, so the mouth is highest
    // in the middle, at y = 48, and its ends droop.
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), w / 2, h / 2 + 22, 14, PI * 1.2, PI * 1.8);
    p.stroke(WHITE, LINE + 1);
  });
  add("popup/endgame/save_button", 220, 70, buttonSkin(GREEN, 18));
  add("popup/endgame/trophy", 96, 96, [](ArtPainter& p, double w, double h) {
    p.disc(w / 2, h / 2, 44, GREEN);
    p.glyph(Glyph::Trophy, w / 2, h / 2, 58, GOLD);
  });

  add("popup/highscore/background", 300, 120, [](ArtPainter& p, double w, double h) {
    panel(p, 4, 4, w - 8, h - 10, 14, WHITE, Color::hex(0xe5e5e5));
  });
  add("popup/highscore/gamecenter_button", 240, 70, buttonSkin(PURPLE, 18, Glyph::Gamepad));
  add("popup/highscore/medal", 48, 48,
      [](ArtPainter& p, double w, double h) { p.glyph(Glyph::Medal, w / 2, h / 2, 44, GOLD); });
  add("popup/highscore/star", 40, 40, [](ArtPainter& p, double w, double h) {
    p.star(w / 2, h / 2 + 1, 19, 8.5);
    p.fill(GOLD);
  });

  // login: the four account buttons (label in (6, 160, 157, 53)), the form and the mascot
  auto accountButton = [](Glyph g, Color color) {
    // The white disc spans y = 24 to 136 and so ends above the label, which starts at 160. The
    // pictogram takes the button's own colour.
    return [=](ArtPainter& p, double w, double h) {
      p.shadowRect(2, 2, w - 4, h - 6, 20, 3);
      p.button(2, 2, w - 4, h - 4, 20, color);
      p.disc(w / 2, 80, 56, WHITE);
      p.glyph(g, w / 2, 80, 62, color);
    };
  };
  add("popup/login/facebook_button", 169, 215, accountButton(Glyph::Network, BLUE));
  add("popup/login/gamecenter_button", 169, 215, accountButton(Glyph::Gamepad, PURPLE));
  add("popup/login/user_button", 169, 215, accountButton(Glyph::Envelope, ORANGE));
  add("popup/login/local_button", 169, 215, accountButton(Glyph::Person, GREEN));
  // The tail is placed at half the height, 75, and points down to the left from there.
  add("popup/login/bubble", 520, 150,
      [](ArtPainter& p, double w, double h) { speechBubble(p, w, h, h / 2); });
  add("popup/login/cancel_button", 80, 70, buttonSkin(GREY, 18, Glyph::ArrowLeft));  // the arrow centred
  add("popup/login/login_button", 220, 70, buttonSkin(GREEN, 18));
  // beside the password input, as high as it
  add("popup/login/forgot_password", 62, 62, [](ArtPainter& p, double w, double h) {
    p.disc(w / 2, h / 2, w / 2 - 3, WHITE);
    // With a radius of half its side this square outline is a circle, and it follows the edge of
    // the white disc. The orange disc is 7 units smaller in radius, which leaves a white ring.
    p.roundedRect(3, 3, w - 6, h - 6, (h - 6) / 2);
    p.stroke(ORANGE.withAlpha(0.6), 2);
    p.disc(w / 2, h / 2, w / 2 - 10, ORANGE);
    p.glyph(Glyph::Question, w / 2, h / 2 - 1, 26, WHITE);
  });
  // the e-mail form: two rows of label and input, then the cancel and login buttons
  add("popup/login/data_entry_box", 864, 290, [](ArtPainter& p, double w, double h) {
    panel(p, 6, 5, w - 12, h - 12, 20, Color::hex(0xfbfbfb), Color::hex(0xe2e2e2));
  });
  // The same drawing is used for tutorial/monster_waving at 220 x 250, so a change to the file
  // shows in both places.
  addSvg("popup/login/monster", 180, 210, "monster_waving.svg");

  // messages: chat bubbles are cut vertically into 10 + 10 + the rest
  // the player's own bubble carries white text: a green dark enough to read it on
  add("popup/messages/bubble_me", 300, 60, [](ArtPainter& p, double w, double h) {
    // The inset of 1 and the radius of 9 end the left corners at 10, where the first part ends.
    // The friend's bubble uses the same numbers so that it can be cut in the same way.
    p.roundedRect(1, 1, w - 2, h - 2, 9);
    p.fill(GREEN);
  });
  add("popup/messages/bubble_friend", 300, 60, [](ArtPainter& p, double w, double h) {
    p.roundedRect(1, 1, w - 2, h - 2, 9);
    p.fill(WHITE, true);
    p.stroke(LIGHT, 2);
  });
  // These icons share the disc style of the notifications, and addfriend has the same pictogram
  // and colour as icon_add_friend there.
  const std::tuple<const char*, Glyph, Color> messageIcons[] = {
      {"addfriend", Glyph::PersonPlus, BLUE},
      {"highscore_lost", Glyph::Trophy, ORANGE},
      {"tessilony", Glyph::Coin, GOLD},
      {"player", Glyph::Person, GREEN},
  };
  for (const auto& [name, g, color] : messageIcons)
    add(std::string("popup/messages/icon/") + name, 64, 64, discIcon(g, color));

  add("popup/missions/pause_icon", 32, 32,
      [](ArtPainter& p, double w, double h) { p.glyph(Glyph::Pause, w / 2, h / 2, 24, ORANGE); });
  add("popup/missions/play_icon", 32, 32,
      [](ArtPainter& p, double w, double h) { p.glyph(Glyph::Play, w / 2, h / 2, 24, GREEN); });
  for (int level = 1; level <= 9; ++level)
    add("popup/missions/star_" + std::to_string(level), 72, 72, levelStar(level));

  // game types, rule modes and tile sets
  const std::tuple<const char*, Glyph, Color> modes[] = {
      {"SOLO", Glyph::Person, GREEN},    {"DUAL", Glyph::Persons, GREEN},
      {"EASY", Glyph::Robot, BLUE},      {"MEDIUM", Glyph::Robot, ORANGE},
      {"HARD", Glyph::Robot, RED},       {"VELMOTH", Glyph::Crown, PURPLE},
      {"P2P", Glyph::Devices, BLUE},     {"BATTLE", Glyph::Swords, RED},
      {"ONLINE", Glyph::Globe, BLUE},    {"SOLO_TIME", Glyph::Clock, ORANGE},
      {"CLASSIC", Glyph::Hexes, GREEN},  {"EXTENDED", Glyph::Hexes, BLUE},
      {"MINIMAL", Glyph::Hexes, GREY},   {"REGULAR", Glyph::List, GREEN},
      {"CUSTOM", Glyph::Pencil, ORANGE},
  };
  for (const auto& [name, g, color] : modes) {
    // A std::string is needed for the comparisons below, which would otherwise compare pointers.
    const std::string n = name;
    std::string label;
    // The three computer levels use the same robot, so a number tells them apart besides the
    // colour. The other modes pass an empty label and get the larger pictogram.
    if (n == "EASY") label = "1";
    if (n == "MEDIUM") label = "2";
    if (n == "HARD") label = "3";
    add("popup/modes_types/" + n, 54, 48, modeIcon(g, color, label));
  }

  const std::tuple<const char*, Glyph, Color> online[] = {
      {"icon_challenge", Glyph::Swords, ORANGE},   {"icon_facebook", Glyph::Network, BLUE},
      {"icon_gamecenter", Glyph::Gamepad, PURPLE}, {"icon_googleplay", Glyph::Play, GREEN},
      {"icon_mail", Glyph::Envelope, ORANGE},      {"icon_over_lost", Glyph::Flag, GREY},
      {"icon_over_won", Glyph::Trophy, GOLD},      {"icon_play", Glyph::Play, GREEN},
      {"icon_select", Glyph::Check, GREEN},        {"icon_wait", Glyph::Hourglass, BLUE},
  };
  for (const auto& [name, g, color] : online)
    add(std::string("popup/online/") + name, 56, 56, discIcon(g, color));

  add("popup/rewards/activate_button", 200, 64, buttonSkin(ORANGE, 18, Glyph::Bolt));
  // nine-slice frame laid over a list: border only, the middle stays clear
  add("popup/rewards/box_overlay", 60, 60, [](ArtPainter& p, double w, double h) {
    p.roundedRect(1.5, 1.5, w - 3, h - 3, 12);
    p.stroke(Color::hex(0xe0e0e0), LINE);
  });
  add("popup/rewards/details_costs_icon", 36, 36, coin(GOLD));
  // This skin and the selected one below have the same size, inset and radius, so switching
  // between them changes the colour and nothing moves.
  add("popup/rewards/toggle_button", 210, 64,
      [](ArtPainter& p, double w, double h) { p.button(2, 2, w - 4, h - 4, 16, Color::hex(0xe7e7e7)); });
  add("popup/rewards/toggle_button_selected", 210, 64,
      [](ArtPainter& p, double w, double h) { p.button(2, 2, w - 4, h - 4, 16, GREEN); });
  // power-up icons, one per icon name of the catalogue
  const std::tuple<const char*, Glyph, Color> powerUps[] = {
      {"undo", Glyph::Undo, GREEN},
      {"hint", Glyph::Bulb, GOLD},
      {"change", Glyph::Swap, BLUE},
      {"double", Glyph::Times, ORANGE},
      {"levelup", Glyph::Star, GOLD},
      {"gametype_2", Glyph::Robot, BLUE},
      {"gametype_3", Glyph::Robot, ORANGE},
      {"gametype_4", Glyph::Robot, RED},
      {"gametype_9", Glyph::Clock, ORANGE},
      {"120_finish", Glyph::Flag, GREEN},
      {"150_finish", Glyph::Flag, PURPLE},
      {"timeattack_5", Glyph::Hourglass, BLUE},
      {"timeattack_10", Glyph::Hourglass, PURPLE},
      {"4_change", Glyph::Swap, PURPLE},
      {"pro", Glyph::Crown, GOLD},
  };
  for (const auto& [name, g, color] : powerUps) {
    const std::string n = name;
    // clang before 16 cannot capture structured bindings: copied by init-captures
    add("popup/rewards/icons/" + n, 80, 80, [n, g = g, color = color](ArtPainter& p, double w, double h) {
      // The darker shape ends at y = 78 and the coloured one at 74, which leaves a lower edge 4
      // units high.
      p.roundedRect(4, 6, w - 8, h - 8, 18);
      p.fill(color.shade(0.28));
      p.roundedRect(4, 4, w - 8, h - 10, 18);
      p.fill(color);
      p.glyph(g, w / 2, h / 2 - 2, 44, WHITE);
      // The badge is chosen while drawing, from the copied name. It tells entries with the same
      // pictogram apart, such as 120_finish and 150_finish; names without a line here get none.
      std::string badge;
      if (n == "double") badge = "2";
      if (n == "120_finish") badge = "120";
      if (n == "150_finish") badge = "150";
      if (n == "timeattack_5") badge = "+5";
      if (n == "timeattack_10") badge = "+10";
      if (n == "4_change") badge = "4";
      if (!badge.empty()) {
        p.roundedRect(w - 40, h - 28, 36, 24, 12);
        p.fill(WHITE);
        // The text is centred on the pill: x = 40 to 76 gives 58, which is w - 22, and y = 52 to
        // 76 gives 64, which is h - 16. Three characters, as in +10, get size 13 and two, as in
        // +5, size 16.
        p.text(badge, w - 22, h - 16, badge.size() > 2 ? 13 : 16, color.shade(0.2));
      }
    });
  }

  // busy banner: spinner at (52, 49), text in (95, 31, 490, 36)
  add("popup/status/background", 600, 98, [](ArtPainter& p, double w, double h) {
    p.shadowRect(4, 4, w - 8, h - 12, 22, 3);
    p.roundedRect(4, 4, w - 8, h - 12, 22);
    p.fill(INK.withAlpha(0.95));
  });
  add("popup/status/loading_anim1", 68, 68, [](ArtPainter& p, double w, double h) {
    // Ten dots in steps of 36 degrees run clockwise from the top, growing from radius 3 to 6.15
    // and from opacity 0.25 to 0.925. The largest reaches 26 + 6.15 = 32.15 units from the centre
    // and so fits into the half size of 34 at any angle.
    for (int i = 0; i < 10; ++i) {
      const double a = -PI / 2 + i * PI / 5;
      p.circle(w / 2 + 26 * std::cos(a), h / 2 + 26 * std::sin(a), 3 + i * 0.35);
      p.fill(GREEN_LIGHT.withAlpha(0.25 + i * 0.075));
    }
  });
  // the wheel: rings of radius 240 and 125 around (240, 240)
  add("popup/wheel/background", 480, 480, [](ArtPainter& p, double w, double h) {
    p.circle(w / 2, h / 2 + 4, 238);
    p.fill(Color::hex(0x000000, 0.12));
    p.circle(w / 2, h / 2, 238);
    p.fill(WHITE, true);
    p.stroke(LIGHT, 2);
    // The inner disc is painted over the outer one, which leaves the outer ring between radius 125
    // and the rim. The hub comes last.
    p.circle(w / 2, h / 2, 125);
    p.fill(PAPER, true);
    p.stroke(LIGHT, 2);
    p.circle(w / 2, h / 2, 10);
    p.fill(LIGHT);
  });
  add("popup/wheel/overlay", 480, 480, [](ArtPainter& p, double w, double h) {
    // a marker at the top shows the chosen item of each ring
    for (double r : {182.0, 67.0}) {
      // The marker circles stand halfway across their rings: 182 lies between 125 and 240, and 67
      // between the hub's edge at 10 and 125.
      p.circle(w / 2, h / 2 - r, 34);
      p.stroke(GOLD, 4);
    }
    cairo_t* c = p.cr();
    cairo_new_path(c);
    // The triangle hangs from the top edge with its tip pointing down at y = 16. It belongs to the
    // overlay, so it can stay in place while the background turns.
    cairo_move_to(c, w / 2 - 14, 0);
    cairo_line_to(c, w / 2 + 14, 0);
    cairo_line_to(c, w / 2, 16);
    cairo_close_path(c);
    p.fill(GOLD);
    p.circle(w / 2, h / 2, 236);
    p.stroke(Color::hex(0xffffff, 0.5), 3);
  });
}

// ---- score bar -------------------------------------------------------------------

void TextureCatalog::addScores() {
  for (int d = 0; d <= 9; ++d)
    add("scores/numbers/" + std::to_string(d), 22, 34, digit(std::to_string(d), INK, std::nullopt, 31, 0));
  // The icons tell the kinds of player apart by pictogram and colour. The disc takes its measures
  // from the size, so 36 x 36 needs no numbers of its own.
  add("scores/types/PLAYER", 36, 36, discIcon(Glyph::Person, GREEN));
  add("scores/types/COMPUTER", 36, 36, discIcon(Glyph::Robot, BLUE));
  add("scores/types/ONLINE", 36, 36, discIcon(Glyph::Globe, ORANGE));
  const std::tuple<const char*, Color> status[] = {
      {"PASSED", GREY}, {"CHANGED", BLUE}, {"FOLDED", RED}, {"PLAYING", GREEN}};
  for (const auto& [name, color] : status) {
    // The copy serves as part of the key, as the text to draw and as the value held by both
    // closures.
    const std::string n = name;
    // The panel leaves 55 points right of the status place before the mode icon (at 960
    // wide) or the Login button: the pill is drawn for that, its word shrunk to fit.
    add("scores/status/small/" + n, 54, 28, [n, color = color](ArtPainter& p, double w, double h) {
      // The size is found while drawing because measuring needs the painter. It starts at 15 and
      // falls by 0.5 until the word fits into 44 units (54 - 10). At 8 the loop ends even if the
      // word is still wider, so a longer word needs a look.
      double size = 15;
      while (size > 8 && p.textWidth(n, size) > w - 10) size -= 0.5;
      labelPill(p, w, h, color, n, size);
    });
    add("scores/status/big/" + n, 260, 84, [n, color = color](ArtPainter& p, double w, double h) {
      p.shadowRect(4, 4, w - 8, h - 12, 30, 3);
      p.button(4, 4, w - 8, h - 8, 30, color);
      // A light line inside the button's edge; the bottom leaves more room than the top, for the
      // button's lower edge. The word has a fixed size here, since 260 units are wide enough to do
      // without measuring.
      p.roundedRect(10, 9, w - 20, h - 23, 25);
      p.stroke(Color::hex(0xffffff, 0.5), 2);
      p.text(n, w / 2, h / 2 - 2, 40, WHITE);
    });
  }
}

// ---- tutorial -------------------------------------------------------------------

void TextureCatalog::addTutorial() {
  // small enough for the top bar's free room right of the score, so the score and a
  // pop-up's title stay in sight for the whole tutorial
  add("tutorial/banner", 280, 48, [](ArtPainter& p, double w, double h) {
    // The ribbon ends go behind the band, which covers x = 18 to 262, so they have to be painted
    // before it.
    cairo_t* c = p.cr();
    for (int side : {0, 1}) {  // ribbon ends behind the band
      const double x = side == 0 ? 2 : w - 34;
      cairo_new_path(c);
      cairo_move_to(c, x, 12);
      cairo_line_to(c, x + 32, 12);
      cairo_line_to(c, x + 32, h - 2);
      cairo_line_to(c, x, h - 2);
      cairo_line_to(c, side == 0 ? x + 10 : x + 22, (12 + h - 2) / 2);
      cairo_close_path(c);
      p.fill(GREEN_DARK);
    }
    p.roundedRect(18, 2, w - 36, h - 10, 7);
    p.fill(GREEN);
    p.roundedRect(23, 6, w - 46, h - 18, 5);
    p.stroke(Color::hex(0xffffff, 0.45), 1.5);
    // The word is centred in the band, which spans y = 2 to 40, and so sits at 21 rather than at
    // the picture's middle of 24.
    p.text("TUTORIAL", w / 2, 2 + (h - 10) / 2, 26, WHITE);
  });
  // Here the body spans y = 22 to 288. The smaller bubble below leaves 40 units free at the top
  // instead of 20, and its body spans 42 to 218.
  add("tutorial/big_speech_bubble", 560, 320,
      [](ArtPainter& p, double w, double h) { guideBubble(p, w, h, 80, 20); });
  add("tutorial/small_speech_bubble", 540, 250,
      [](ArtPainter& p, double w, double h) { guideBubble(p, w, h, 70, 40); });
  add("tutorial/border_overlay", 91, 80, [](ArtPainter& p, double w, double h) {
    // The outer side of this line lies 1 unit from the picture's edge, so it covers the border of
    // the tile's face, which starts at 2.
    p.hexagon(3.5, 3.5, w - 7, h - 9, 6);
    p.stroke(GOLD, 5);
  });
  add("tutorial/glow_overlay", 91, 80, [](ArtPainter& p, double w, double h) {
    // Five rings, each 2.5 units further in and 3 wide, overlap by half a unit so that no gaps
    // show. Their opacity grows from 0.16 to 0.40 toward the inside.
    for (int i = 0; i < 5; ++i) {
      p.hexagon(2 + i * 2.5, 2 + i * 2.5, w - 4 - i * 5, h - 6 - i * 5, 6);
      p.stroke(GOLD.withAlpha(0.16 + i * 0.06), 3);
    }
  });
  addSvg("tutorial/finger", 110, 130, "finger.svg");
  add("tutorial/login_button", 540, 92, buttonSkin(GREEN, 20, Glyph::Person));
  addSvg("tutorial/monster_cheering", 220, 250, "monster_cheering.svg");
  addSvg("tutorial/monster_sad", 220, 250, "monster_sad.svg");
  addSvg("tutorial/monster_smiling", 220, 250, "monster_smiling.svg");
  addSvg("tutorial/monster_waving", 220, 250, "monster_waving.svg");
  // a tile with its six neighbours; the three pairs of opposite neighbours are joined;
  // sized to sit beside the text inside the big bubble
  add("tutorial/neighbors", 200, 184, [](ArtPainter& p, double w, double h) {
    // All main measures are scaled, so the tile layout follows the texture's width: at 200 s is
    // 0.8, a tile is 60.8 x 52.8, and 230 * 0.8 gives the height of 184. Keep that ratio when
    // changing the size.
    const double s = w / 250;  // drawn for 250 x 230
    const double tw = 76 * s, th = 66 * s;
    const double cx = w / 2, cy = h / 2;
    // Neighbouring columns of such hexagons are three quarters of a width apart and half a height
    // shifted. The added 2 * s and s leave narrow gaps between the tiles.
    const double dx = tw * 0.75 + 2 * s, dy = th / 2 + s;
    // The order matters: entries i and i + 3 are exact opposites. The colour index i % 3 gives
    // both the same colour, and the second loop reads the first three and negates them for the
    // other end.
    const std::pair<double, double> around[] = {{0, -2 * dy}, {dx, -dy}, {dx, dy},
                                                {0, 2 * dy},  {-dx, dy}, {-dx, -dy}};
    const Color pairs[] = {GREEN, BLUE, ORANGE};
    for (int i = 0; i < 6; ++i) {
      auto [ox, oy] = around[i];
      p.hexagon(cx + ox - tw / 2, cy + oy - th / 2, tw, th, 6);
      p.fill(WHITE, true);
      p.stroke(pairs[i % 3], 3);
    }
    for (int i = 0; i < 3; ++i) {
      auto [ax, ay] = around[i];
      cairo_new_path(p.cr());
      // The line passes through the centre and ends at 0.8 of the way to each neighbour's middle,
      // so that its dots lie on the outer tiles.
      cairo_move_to(p.cr(), cx + ax * 0.8, cy + ay * 0.8);
      cairo_line_to(p.cr(), cx - ax * 0.8, cy - ay * 0.8);
      p.stroke(pairs[i].withAlpha(0.85), 4);
      p.circle(cx + ax * 0.8, cy + ay * 0.8, 6);
      p.fill(pairs[i]);
      p.circle(cx - ax * 0.8, cy - ay * 0.8, 6);
      p.fill(pairs[i]);
    }
    // Painted last, the centre tile hides the crossing of the three lines. It is 16 x 14 units
    // smaller than its neighbours, so a piece of each line stays visible around it.
    p.hexagon(cx - tw / 2 + 8, cy - th / 2 + 7, tw - 16, th - 14, 6);
    p.fill(GOLD, true);
    p.stroke(GOLD.shade(0.25), 2);
  });
  add("tutorial/questionmark", 64, 92, [](ArtPainter& p, double w, double h) {
    // The darker copy, 3 units lower, is painted first and gives the sign depth; the outlined one
    // goes on top.
    p.text("?", w / 2, h / 2 + 3, 84, ORANGE.shade(0.3));
    p.text("?", w / 2, h / 2, 84, ORANGE, WHITE, 3);
  });
}

// ---- pictures outside the atlases ------------------------------------------------

void TextureCatalog::drawCoinMask(ArtPainter& p, double w, double h) {
  // Paints a white hexagon over the full size on a black ground. Unlike the tile pictures it has
  // no inset.
  cairo_rectangle(p.cr(), 0, 0, w, h);
  p.fill(Color::hex(0x000000));
  // Without smoothing each pixel is either black or white, with no grey along the slanted edges.
  // The default is set again at the end so that later shapes on this context are smooth.
  cairo_set_antialias(p.cr(), CAIRO_ANTIALIAS_NONE);
  p.hexagon(0, 0, w, h, 0);
  p.fill(WHITE);
  cairo_set_antialias(p.cr(), CAIRO_ANTIALIAS_DEFAULT);
}

// Paints the splash screen for any size. The tile field scales with the width, while the name and
// the three tiles below it scale with the height.
void TextureCatalog::drawSplash(ArtPainter& p, double w, double h) {
  cairo_rectangle(p.cr(), 0, 0, w, h);
  p.fillGradient(GREEN.shade(-0.1), GREEN_DARK, 0, h);
  // a loose field of tiles behind the name
  const double tw = 91 * w / 960, th = 80 * w / 960;
  // Rows lie half a tile apart, columns one and a half, and odd rows are shifted by three quarters
  // of a tile, which gives a honeycomb. Starting at -1 and ending one step late fills the edges
  // too.
  for (int row = -1; row < h / (th / 2) + 1; ++row) {
    for (int col = -1; col < w / (tw * 1.5) + 1; ++col) {
      // The test is for not equal to 0 because -1 % 2 is -1 in C++; comparing with 1 would leave
      // the first row unshifted.
      const double x = col * tw * 1.5 + (row % 2 != 0 ? tw * 0.75 : 0);
      const double y = row * th / 2;
      // A fixed pattern varies the tiles without random numbers, so each run gives the same
      // picture. The remainder 0 to 4 gives 0.04 to 0.09. It can be negative at the start: row 0,
      // column -1 gives -13 % 5 = -3 and 0.0025, which is still above zero.
      const double a = 0.04 + 0.05 * ((row * 7 + col * 13) % 5) / 4.0;
      p.hexagon(x, y, tw - 4, th - 4, 6);
      p.fill(Color::hex(0xffffff, a));
    }
  }
  const double cx = w / 2, cy = h * 0.4;
  const double size = h * 0.16;
  p.text("TESSILON", cx, cy + size * 0.06, size, GREEN_DARK.shade(0.3));
  p.text("TESSILON", cx, cy, size, WHITE);
  // A height of 640 gives tiles of 91 x 80, the size of the game's tile textures.
  const double bw = 91 * h / 640, bh = 80 * h / 640;
  const int numbers[] = {3, 7, 12};
  for (int i = 0; i < 3; ++i) {
    // The factor i - 1 places the tiles left of, on and right of the centre line, and half a width
    // is taken off because a hexagon is placed by its left edge. At height 640 they stand 100.1
    // units apart, with gaps of 9.1.
    const double x = cx + (i - 1) * bw * 1.1 - bw / 2;
    const double y = cy + size * 0.75;
    p.hexagon(x, y + 4, bw, bh, 8);
    p.fill(Color::hex(0x000000, 0.18));
    p.hexagon(x, y, bw, bh, 8);
    p.fill(i == 1 ? GOLD : WHITE);
    p.text(std::to_string(numbers[i]), x + bw / 2, y + bh / 2, bh * 0.5, i == 1 ? WHITE : INK);
  }
}

}  // namespace tessilon::tools::assetgen
