// Draws every texture of the game and packs them into the two atlases, and draws the
// tile-shape mask and the splash picture.
//
//   tessilon_artgen --art <svg folder> --fonts <ttf folder> --out <assets folder> --splash <png>
//                   [--sheet <png> --sheet-prefix <key prefix>] [--mockup <png>] [--popup-mockup <png>] (for
//                   looking the art over)

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtPainter.h"
#include "AtlasPacker.h"
#include "TextureCatalog.h"

namespace fs = std::filesystem;
using namespace tessilon::tools::assetgen;

namespace {

// Creates the missing parent folders first, because cairo opens the target file but makes no
// directories. The caller keeps ownership of the surface. A failed write comes back as false,
// whereas a folder that cannot be created throws a filesystem error, which main catches.
bool writePng(cairo_surface_t* surface, const fs::path& file) {
  fs::create_directories(file.parent_path());
  return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// A new ARGB32 surface starts fully transparent, so whatever the callback leaves unpainted stays
// transparent in the PNG. The callback gets the full pixel size as its drawing box. The surface
// outlives the context and is released whether or not the write succeeded.
bool drawPicture(const fs::path& file, int w, int h, void (*draw)(ArtPainter&, double, double)) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  ArtPainter painter(cr);
  draw(painter, w, h);
  cairo_destroy(cr);
  const bool ok = writePng(surface, file);
  cairo_surface_destroy(surface);
  return ok;
}

// What the game screen and the tutorial's first step draw: the first page of each atlas,
// decoded while the window opens. Matched as key prefixes.
constexpr const char* START_PAGE[] = {"pixels/",
                                      "board_background",
                                      "coins/",
                                      "scores/types/",
                                      "scores/numbers/",
                                      "scores/status/small/",
                                      "buttons/action_button",
                                      "buttons/icons/color/",
                                      "buttons/main_menu_button",
                                      "buttons/login_button",
                                      "buttons/logout_button",
                                      "popup/modes_types/",
                                      "effects/reward",
                                      "tutorial/banner",
                                      "tutorial/finger",
                                      "tutorial/monster_waving",
                                      "tutorial/login_button",
                                      "tutorial/small_speech_bubble"};

// The page of an atlas a picture goes on: "" for the first page; the others hold the
// pictures of one pop-up (or, in the big atlas, one effect) or one kind, and the game
// decodes a page only when one of its pictures is first drawn.
std::string pageOf(const std::string& key, bool bigAtlas) {
  // Searching backwards from position 0 can match nowhere but at the start of the key, which makes
  // this a prefix test. It runs before the folder rules below, so a key under "popup/modes_types/"
  // lands on the first page and not on a pop-up page of its own. An entry without a closing slash
  // also takes in every longer name that begins with it.
  for (const char* prefix : START_PAGE) {
    if (key.rfind(prefix, 0) == 0) return "";
  }
  // Without a slash the position is npos and substr returns the whole key, so such a texture gets
  // a page named after itself.
  const auto slash = key.find('/');
  std::string top = key.substr(0, slash);
  // Here two path levels name the page: "popup/rewards/toggle_button" goes on "popup/rewards". If
  // there is no second slash, the whole key becomes the page name. In the small atlas, effects
  // that are not on the first page share the single page "effects".
  if (slash != std::string::npos && (top == "popup" || (bigAtlas && top == "effects")))
    return key.substr(0, key.find('/', slash + 1));
  return top;
}

// Draws the pictures into one page picture; false when it cannot be written.
bool drawPage(const std::vector<const TextureSpec*>& specs, const AtlasPacker::Result& packed,
              const fs::path& file) {
  // Picture i is drawn into rectangle i, so both lists must have the same length and order. That
  // holds because packInto files each placement under its item's index, whatever order it placed
  // the items in.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
  cairo_t* cr = cairo_create(surface);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const AtlasPacker::Placed& r = packed.rects[i];
    // Save and restore keep each picture's clip and translation to itself. Cairo can only narrow a
    // clip, so without the restore the second picture would be cut to its overlap with the first,
    // which is nothing. The clip also stops a picture from painting into the padding or a
    // neighbour, and the translation lets it draw as if its corner were (0, 0).
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cairo_translate(cr, r.x, r.y);
    ArtPainter painter(cr);
    specs[i]->draw(painter, r.width, r.height);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const bool ok = writePng(surface, file);
  cairo_surface_destroy(surface);
  if (!ok) std::cerr << "artgen: cannot write " << file << "\n";
  return ok;
}

// Groups the textures by page, packs and draws each group, then writes one XML description for all
// of them. Pages are collected in map order and toXml takes the first as the atlas's main picture.
// A failure stops the work at once, and pages written before it stay on disk.
bool buildAtlas(const std::vector<const TextureSpec*>& specs, const std::string& name, const fs::path& outDir,
                bool bigAtlas) {
  std::map<std::string, std::vector<const TextureSpec*>> byPage;  // "" (the first page) sorts first
  for (const TextureSpec* s : specs) byPage[pageOf(s->key, bigAtlas)].push_back(s);
  // The bare subscript inserts an empty group. It makes sure a first page exists even if no key
  // matched START_PAGE; otherwise a named page would move to the front and be described as the
  // main picture.
  if (!byPage.contains("")) byPage[""];
  std::vector<AtlasPacker::Page> pages;
  for (const auto& [page, onPage] : byPage) {
    std::vector<AtlasPacker::Item> items;
    items.reserve(onPage.size());
    for (const TextureSpec* s : onPage) items.push_back({s->key, s->width, s->height});
    // An empty first page becomes a blank 64 x 64 picture with no regions. The explicit optional
    // gives both branches of the conditional the same type.
    auto packed = items.empty() ? std::optional<AtlasPacker::Result>(AtlasPacker::Result{64, 64, {}})
                                : AtlasPacker().pack(items);
    if (!packed) {
      std::cerr << "artgen: the textures of " << name << " " << page << " do not fit into one atlas\n";
      return false;
    }
    std::string file = name;
    // A page name may hold a slash, which would point into a subfolder, so slashes become
    // underscores: atlas "tessilon" with page "popup/rewards" gives "tessilon_popup_rewards.png".
    // The first page has no suffix and is simply "tessilon.png".
    if (!page.empty()) {
      file += "_" + page;
      std::replace(file.begin(), file.end(), '/', '_');
    }
    file += ".png";
    if (!drawPage(onPage, *packed, outDir / file)) return false;
    // The layout is moved away only after drawPage has read it; from here on it serves the XML.
    pages.push_back({file, std::move(*packed)});
  }
  std::ofstream xml(outDir / (name + ".xml"));
  xml << AtlasPacker::toXml(pages);
  return static_cast<bool>(xml);
}

// A contact sheet of the textures whose keys start with a prefix, on the game's
// background colour and on the green of the buttons, for looking the art over.
void drawSheet(const TextureCatalog& catalog, const std::string& prefix, const fs::path& file) {
  // Works in two passes: the first assigns each texture a place in left-to-right rows, the second
  // draws. The surface can be created only in between, because its height depends on how many rows
  // came out.
  std::vector<const TextureSpec*> chosen;
  for (const TextureSpec& s : catalog.textures()) {
    if (s.key.rfind(prefix, 0) == 0) chosen.push_back(&s);
  }
  const int width = 1400, gap = 12;
  int x = gap, y = gap, rowHeight = 0;
  std::vector<std::pair<int, int>> places;
  for (const TextureSpec* s : chosen) {
    // Starts a new row when the texture and its right-hand gap would pass the edge. With textures
    // 350 wide the places are x = 12, 374 and 736; a fourth at 1098 would need 1460 of the 1400
    // pixels, so it wraps. The new row begins below the tallest texture of the old one.
    if (x + s->width + gap > width) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    places.emplace_back(x, y);
    x += s->width + gap;
    rowHeight = std::max(rowHeight, s->height);
  }
  // The last row was never closed by a wrap, so its height is added here. If no key matches, the
  // sheet is an empty strip 12 + 0 + 12 = 24 pixels high.
  const int height = y + rowHeight + gap;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0xf3 / 255.0, 0xf3 / 255.0, 0xf3 / 255.0);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.38, 0.63, 0.11);
  // Only the right half, from x = 700 on, turns green. Each texture appears once, on whichever
  // side its place falls.
  cairo_rectangle(cr, width / 2.0, 0, width / 2.0, height);
  cairo_fill(cr);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, places[i].first, places[i].second);
    cairo_rectangle(cr, 0, 0, chosen[i]->width, chosen[i]->height);
    cairo_clip(cr);
    ArtPainter painter(cr);
    chosen[i]->draw(painter, chosen[i]->width, chosen[i]->height);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  writePng(surface, file);
  cairo_surface_destroy(surface);
}

// A mock-up of the game screen at its 960 x 640 design size, built from the textures,
// for judging the art together.
void drawMockup(const TextureCatalog& catalog, const fs::path& file) {
  std::map<std::string, const TextureSpec*> byKey;
  for (const TextureSpec& s : catalog.textures()) byKey[s.key] = &s;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
  cairo_t* cr = cairo_create(surface);
  ArtPainter p(cr);
  // A negative width or height stands for the texture's own size. A given size is passed to the
  // draw function instead of scaling the context, so the texture draws itself for that box. A key
  // the catalog lacks makes at() throw, which main reports before exiting with 1.
  auto put = [&](const std::string& key, double x, double y, double w = -1, double h = -1) {
    const TextureSpec* t = byKey.at(key);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    t->draw(p, w < 0 ? t->width : w, h < 0 ? t->height : h);
    cairo_restore(cr);
  };
  // The type indexes the backgrounds and must be 0 to 3. What the number means depends on it: type
  // 0 shows it, types 2 and 3 use only whether it is odd to choose an icon, and type 1 ignores it.
  auto tile = [&](double x, double y, int type, int number) {
    static const char* backgrounds[] = {"number", "empty", "extra", "arithmetic"};
    put(std::string("coins/backgrounds/") + backgrounds[type], x, y);
    if (type == 0 && number < 10) put("coins/numbers/" + std::to_string(number), x + 33, y + 18);
    // Two digits sit side by side: 37 draws a 3 at x + 22 and a 7 at x + 45. There is room for
    // numbers up to 99; the calls below stay under 40.
    if (type == 0 && number >= 10) {
      put("coins/numbers/" + std::to_string(number / 10), x + 22, y + 18);
      put("coins/numbers/" + std::to_string(number % 10), x + 45, y + 18);
    }
    if (type == 2) put(number % 2 ? "coins/icons/2x" : "coins/icons/3x", x + 28, y + 29);
    if (type == 3) put(number % 2 ? "coins/icons/plus" : "coins/icons/multiply", x + 25, y + 29);
  };
  put("pixels/f3f3f3", 0, 0, 960, 640);
  put("board_background", 128, 46, 672, 594);
  // The fixed seed yields the same board on every run, so two mock-ups can be compared by their
  // art alone. The unsigned arithmetic wraps by definition, and the shift drops the low bits,
  // which repeat quickly in this kind of generator.
  unsigned seed = 7;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int r = 0; r <= 12; ++r) {
    // Even rows hold five tiles and odd rows four, shifted by half a column step (68.25 of 136.5)
    // so that the hexagons interlock. The 13 rows make 7 x 5 + 6 x 4 = 59 tiles. The first tile of
    // row 1 is at x = 128 + 17 + 68.25 = 213.25 and y = 46 + 18 + 40 = 104.
    for (int c = 0; c < (r % 2 == 0 ? 5 : 4); ++c) {
      const double x = 128 + 17 + 136.5 * c + (r % 2 ? 68.25 : 0), y = 46 + 18 + 40 * r;
      const unsigned k = rnd() % 10;
      // Out of ten values, 0 to 3 give an empty tile, 4 to 7 a number, 8 an extra and 9 an
      // arithmetic tile, so about 40, 40, 10 and 10 percent.
      const int type = k < 4 ? 1 : k < 8 ? 0 : k == 8 ? 2 : 3;
      tile(x, y, type, static_cast<int>(rnd() % 40));
    }
  }
  // The overlays repeat the position formula of the board loop, so they lie exactly on tiles:
  // column 2 of row 6, and column 3 of row 9 with the odd-row shift. A change to the grid above
  // has to be made here too.
  put("coins/overlays/green_border", 128 + 17 + 136.5 * 2, 46 + 18 + 40 * 6);
  put("coins/overlays/red_solid", 128 + 17 + 136.5 * 3 + 68.25, 46 + 18 + 40 * 9);
  // Five tiles 80 high share 542 pixels with six equal gaps, before, between and after them: (542
  // - 400) / 6 is about 23.7.
  const double gap = (542 - 5 * 80) / 6.0;
  for (int i = 0; i < 5; ++i) tile((128 - 91) / 2.0, 98 + gap + (80 + gap) * i, 0, 3 + i * 7);
  put("buttons/main_menu_button", 0, 0);
  p.text("MENU", 62, 82, 22, Color::hex(0xc0daa5));
  put("buttons/login_button", 800, 0);
  p.text("Login", 106, 24, 20, palette::WHITE);
  const char* icons[] = {"PASS", "UNDO", "HINT", "CHANGE", "REWARDS"};
  const char* labels[] = {"PASS", "UNDO", "HINT", "CHANGE", "POWER UP"};
  for (int i = 0; i < 5; ++i) {
    const double x = 800 + 29, y = 46 + 22 + 112 * i;
    put("buttons/action_button", x, y);
    put(std::string("buttons/icons/color/") + icons[i], x + 51 - 30, y + 36 - 30);
    p.text(labels[i], x + 51, y + 85, 16, palette::WHITE);
  }
  // The extra 112 is one button step, which puts the star on the second button, UNDO.
  put("buttons/icons/color/star_overlay", 800 + 29 + 2, 46 + 22 + 112 + 2);
  put("scores/types/PLAYER", 140, 5);
  put("scores/types/COMPUTER", 480, 5);
  const char* scoreA = "128";
  const char* scoreB = "96";
  for (int i = 0; scoreA[i] != 0; ++i) put(std::string("scores/numbers/") + scoreA[i], 182 + 22 * i, 6);
  for (int i = 0; scoreB[i] != 0; ++i) put(std::string("scores/numbers/") + scoreB[i], 522 + 22 * i, 6);
  put("scores/status/small/PLAYING", 280, 9);
  put("scores/status/small/PASSED", 590, 9);
  put("effects/multiplier_full_2", 380, 60);
  cairo_destroy(cr);
  writePng(surface, file);
  cairo_surface_destroy(surface);
}

// A texture stretched as nine slices around its centre grid (gx, gy, gw, gh).
void nineSlice(cairo_t* cr, const TextureSpec& t, double gx, double gy, double gw, double gh, double x,
               double y, double w, double h) {
  // The texture is first drawn at its own size onto a scratch surface, then copied in nine cells.
  // Corners keep their size, edge cells stretch along one axis and the centre along both, so
  // rounded corners are not distorted.
  cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height);
  cairo_t* sc = cairo_create(src);
  ArtPainter sp(sc);
  t.draw(sp, t.width, t.height);
  cairo_destroy(sc);
  // Four cut lines per axis bound three bands. The outer bands are equally wide in source and
  // target, and the middle one takes up the whole difference. For the accept button (gx 12, gw 8,
  // drawn 220 wide) the left band is 12 pixels wide on both sides, and the 8-pixel middle
  // stretches to fill what the outer bands leave.
  const double sxs[4] = {0, gx, gx + gw, static_cast<double>(t.width)};
  const double sys[4] = {0, gy, gy + gh, static_cast<double>(t.height)};
  const double dxs[4] = {x, x + gx, x + w - (t.width - gx - gw), x + w};
  const double dys[4] = {y, y + gy, y + h - (t.height - gy - gh), y + h};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double sw = sxs[i + 1] - sxs[i], sh = sys[j + 1] - sys[j];
      const double dw = dxs[i + 1] - dxs[i], dh = dys[j + 1] - dys[j];
      // Skips bands without extent. The accept button has gy = 0, so its top row is 0 high, and
      // the scale below would divide by zero. A target smaller than the two outer bands together
      // gives a middle of negative size, which is left out as well.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, dxs[i], dys[j], dw, dh);
      cairo_clip(cr);
      // The order matters. The clip is set in target pixels; after the translation and scale one
      // unit is one source pixel, so the negative offset brings the band's source corner to the
      // cell's corner. Cairo fixes a source to the transformation in force when it is set, hence
      // the source comes last.
      cairo_translate(cr, dxs[i], dys[j]);
      cairo_scale(cr, dw / sw, dh / sh);
      cairo_set_source_surface(cr, src, -sxs[i], -sys[j]);
      // Setting a source surface creates a new pattern, so the filter has to be chosen again for
      // each cell.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  cairo_surface_destroy(src);
}

// A mock-up of a pop-up with a prompt dialog over it.
void drawPopupMockup(const TextureCatalog& catalog, const fs::path& file) {
  // Paints strictly from back to front: the pop-up and its list, then a dark veil, then the dialog
  // with its buttons. Later calls cover earlier ones, so moving a call changes what lies on top.
  std::map<std::string, const TextureSpec*> byKey;
  for (const TextureSpec& s : catalog.textures()) byKey[s.key] = &s;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
  cairo_t* cr = cairo_create(surface);
  ArtPainter p(cr);
  auto put = [&](const std::string& key, double x, double y) {
    const TextureSpec* t = byKey.at(key);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    t->draw(p, t->width, t->height);
    cairo_restore(cr);
  };
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  cairo_paint(cr);
  nineSlice(cr, *byKey.at("popup_background"), 19, 88, 198, 51, 0, 0, 960, 640);
  p.text("High Scores", 480, 44, 36, palette::WHITE);
  put("popup/rewards/toggle_button_selected", 30, 102);
  put("popup/rewards/toggle_button", 250, 102);
  p.text("This week", 135, 132, 24, palette::WHITE);
  p.text("All time", 355, 132, 24, palette::INK);
  nineSlice(cr, *byKey.at("scroller_background"), 4, 4, 120, 53, 30, 180, 900, 420);
  for (int i = 0; i < 5; ++i) {
    put(i < 3 ? "popup/highscore/medal" : "popup/highscore/star", 50, 196 + 70 * i);
    p.text(std::to_string(1000 - 130 * i), 820, 220 + 70 * i, 28, palette::GREEN);
    p.text("Player " + std::to_string(i + 1), 220, 220 + 70 * i, 28, palette::INK);
  }
  put("buttons/close_button", 880, 12);
  // One fifth black over the whole canvas dims everything painted so far. The dialog follows and
  // keeps its full brightness.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_paint(cr);
  nineSlice(cr, *byKey.at("controls/prompt/background"), 32, 32, 36, 36, 237, 200, 486, 241);
  p.text("Use a hint for 500?", 480, 270, 30, palette::INK);
  nineSlice(cr, *byKey.at("controls/prompt/accept_button"), 12, 0, 8, 71, 255, 352, 220, 71);
  nineSlice(cr, *byKey.at("controls/prompt/cancel_button"), 12, 0, 8, 71, 485, 352, 220, 71);
  p.text("YES", 365, 385, 28, palette::WHITE);
  p.text("NO", 595, 385, 28, palette::WHITE);
  put("effects/reward", 560, 252);
  cairo_destroy(cr);
  writePng(surface, file);
  cairo_surface_destroy(surface);
}

}  // namespace

// Exits with 2 when a required argument is missing, with 1 when a step reports failure or throws,
// and otherwise with 0. The atlases come first, then the mask and the splash, and last the
// optional pictures.
int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  // Arguments are read strictly in pairs of flag and value. A flag at the very end without a value
  // is dropped, so a required one is then reported as missing. A repeated flag keeps its last
  // value, and unknown flags are stored but have no effect.
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  for (const char* required : {"--art", "--fonts", "--out", "--splash"}) {
    if (!args.contains(required)) {
      std::cerr << "usage: tessilon_artgen --art <dir> --fonts <dir> --out <assets dir> --splash <png>\n";
      return 2;
    }
  }
  std::string error;
  if (!ArtPainter::loadFonts(args["--fonts"], error)) {
    std::cerr << "artgen: " << error << "\n";
    return 1;
  }
  try {
    // The lists below hold pointers to the catalog's textures, so it has to stay alive until the
    // last picture is drawn.
    const TextureCatalog catalog(args["--art"]);
    std::set<std::string> seen;
    std::vector<const TextureSpec*> small, big;
    for (const TextureSpec& s : catalog.textures()) {
      // One set serves both atlases, so a key must be unique across the two together, not just
      // within each.
      if (!seen.insert(s.key).second) {
        std::cerr << "artgen: texture key drawn twice: " << s.key << "\n";
        return 1;
      }
      (s.atlas == AtlasId::Small ? small : big).push_back(&s);
    }
    const fs::path images = fs::path(args["--out"]) / "images";
    fs::create_directories(images);
    // The big atlas is not started if the small one fails. The last argument gives each effect
    // folder of the big atlas a page of its own.
    if (!buildAtlas(small, "tessilon", images, false) || !buildAtlas(big, "tessilon_big", images, true))
      return 1;
    if (!drawPicture(images / "bitmaps" / "coin.png", 91, 80, TextureCatalog::drawCoinMask)) return 1;
    if (!drawPicture(args["--splash"], 1280, 800, TextureCatalog::drawSplash)) return 1;
    if (args.contains("--mockup")) drawMockup(catalog, args["--mockup"]);
    if (args.contains("--popup-mockup")) drawPopupMockup(catalog, args["--popup-mockup"]);
    // Without a prefix argument the subscript yields an empty string, which every key starts with,
    // so the sheet shows the whole catalog.
    if (args.contains("--sheet")) drawSheet(catalog, args["--sheet-prefix"], args["--sheet"]);
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
