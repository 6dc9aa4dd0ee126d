// Draws every texture of the game and packs them into the two atlases, and draws the
// tile-shape mask and the splash picture.
//
//   tessilon_artgen --art <svg folder> --fonts <ttf folder> --out <assets folder> --splash <png>

#include <cairo.h>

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

bool writePng(cairo_surface_t* surface, const fs::path& file) {
  fs::create_directories(file.parent_path());
  return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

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

bool buildAtlas(const std::vector<const TextureSpec*>& specs, const std::string& name, const fs::path& outDir) {
  std::vector<AtlasPacker::Item> items;
  for (const TextureSpec* s : specs) items.push_back({s->key, s->width, s->height});
  const auto packed = AtlasPacker().pack(items);
  if (!packed) {
    std::cerr << "artgen: the textures of " << name << " do not fit into one atlas\n";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed->width, packed->height);
  cairo_t* cr = cairo_create(surface);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const AtlasPacker::Placed& r = packed->rects[i];
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cairo_translate(cr, r.x, r.y);
    ArtPainter painter(cr);
    specs[i]->draw(painter, r.width, r.height);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const bool ok = writePng(surface, outDir / (name + ".png"));
  cairo_surface_destroy(surface);
  if (!ok) {
    std::cerr << "artgen: cannot write " << (outDir / (name + ".png")) << "\n";
    return false;
  }
  std::ofstream xml(outDir / (name + ".xml"));
  xml << AtlasPacker::toXml(*packed, name + ".png");
  return static_cast<bool>(xml);
}

// A contact sheet of the textures whose keys start with a prefix, on the game's
// background colour and on the green of the buttons, for looking the art over.
void drawSheet(const TextureCatalog& catalog, const std::string& prefix, const fs::path& file) {
  std::vector<const TextureSpec*> chosen;
  for (const TextureSpec& s : catalog.textures()) {
    if (s.key.rfind(prefix, 0) == 0) chosen.push_back(&s);
  }
  const int width = 1400, gap = 12;
  int x = gap, y = gap, rowHeight = 0;
  std::vector<std::pair<int, int>> places;
  for (const TextureSpec* s : chosen) {
    if (x + s->width + gap > width) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    places.emplace_back(x, y);
    x += s->width + gap;
    rowHeight = std::max(rowHeight, s->height);
  }
  const int height = y + rowHeight + gap;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0xf3 / 255.0, 0xf3 / 255.0, 0xf3 / 255.0);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.38, 0.63, 0.11);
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

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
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
    const TextureCatalog catalog(args["--art"]);
    std::set<std::string> seen;
    std::vector<const TextureSpec*> small, big;
    for (const TextureSpec& s : catalog.textures()) {
      if (!seen.insert(s.key).second) {
        std::cerr << "artgen: texture key drawn twice: " << s.key << "\n";
        return 1;
      }
      (s.atlas == AtlasId::Small ? small : big).push_back(&s);
    }
    const fs::path images = fs::path(args["--out"]) / "images";
    fs::create_directories(images);
    if (!buildAtlas(small, "tessilon", images) || !buildAtlas(big, "tessilon_big", images)) return 1;
    if (!drawPicture(images / "bitmaps" / "coin.png", 91, 80, TextureCatalog::drawCoinMask)) return 1;
    if (!drawPicture(args["--splash"], 1280, 800, TextureCatalog::drawSplash)) return 1;
    if (args.contains("--sheet")) drawSheet(catalog, args["--sheet-prefix"], args["--sheet"]);
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
