/*
 * Finds the smallest page that holds a set of pictures and describes finished pages as XML.
 * Candidate page sizes are tried in order of area; for each one the pictures are placed one at a
 * time, largest first, into a list of free rectangles that is cut up after every placement. The
 * first size that takes every picture wins. Writing the XML is independent of the search and needs
 * just the finished layouts. Nothing is remembered between calls apart from the padding and the
 * size limit.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <pugixml.hpp>
#include <sstream>

namespace tessilon::tools::assetgen {
namespace {

// Right and bottom edges are exclusive: a rectangle from x = 0 with width 10 does not intersect
// one starting at x = 10. Containment allows shared edges, so a rectangle contains itself.
struct Rect {
  int x, y, w, h;
  [[nodiscard]] bool contains(const Rect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
  }
  [[nodiscard]] bool intersects(const Rect& o) const {
    return o.x < x + w && o.x + o.w > x && o.y < y + h && o.y + o.h > y;
  }
};

// Splits every free rectangle that the placed one overlaps into the up to four maximal
// rectangles around it, then drops free rectangles contained in others.
void place(std::vector<Rect>& free, const Rect& used) {
  std::vector<Rect> next;
  next.reserve(free.size() + 4);
  for (const Rect& f : free) {
    if (!f.intersects(used)) {
      next.push_back(f);
      continue;
    }
    // The pieces are maximal and overlap one another on purpose, so a later picture may use
    // whichever shape suits it. Placing 30 x 20 in the corner of a free 100 x 100 leaves 70 x 100
    // on the right and 100 x 80 below. Because of the overlap, one placement can cut several free
    // rectangles.
    if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
    if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
    if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
    if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
  }
  free.clear();
  for (std::size_t i = 0; i < next.size(); ++i) {
    bool redundant = false;
    for (std::size_t j = 0; j < next.size() && !redundant; ++j) {
      if (i == j) continue;
      // of two equal rectangles keep the first
      redundant = next[j].contains(next[i]) && (!next[i].contains(next[j]) || j < i);
    }
    if (!redundant) free.push_back(next[i]);
  }
}

}  // namespace

std::optional<AtlasPacker::Result> AtlasPacker::packInto(const std::vector<Item>& items, int width,
                                                         int height) const {
  // Sorting indices instead of the items lets each result go back to its item's position, which
  // callers rely on.
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  // Places large pictures first, while big free areas remain. The longer side decides, then the
  // area: 100 x 20 goes before 90 x 90. The stable sort keeps equal pictures in their given order,
  // so the layout is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int sa = std::max(items[a].width, items[a].height), sb = std::max(items[b].width, items[b].height);
    if (sa != sb) return sa > sb;
    return items[a].width * items[a].height > items[b].width * items[b].height;
  });

  // Each picture takes its size plus the padding to its right and below; the atlas keeps
  // a padding strip along its top and left edges.
  std::vector<Rect> free{{_padding, _padding, width - _padding, height - _padding}};
  Result result{width, height, std::vector<Placed>(items.size())};
  for (std::size_t index : order) {
    const int w = items[index].width + _padding;
    const int h = items[index].height + _padding;
    const Rect* best = nullptr;
    int bestShort = 0, bestLong = 0;
    for (const Rect& f : free) {
      if (f.w < w || f.h < h) continue;
      // Measures what would be left over on each axis and prefers the smallest shorter leftover,
      // then the smallest longer one. A 30 x 20 picture in a 40 x 25 space leaves 10 and 5, so it
      // scores 5, then 10.
      const int shortSide = std::min(f.w - w, f.h - h), longSide = std::max(f.w - w, f.h - h);
      if (!best || shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
        best = &f;
        bestShort = shortSide;
        bestLong = longSide;
      }
    }
    // One picture without a place rejects the whole page size, and pack moves on to the next.
    if (!best) return std::nullopt;
    // The pointer refers into the free list, which place() rebuilds, so the position is copied out
    // first. The reserved box includes the padding, while the recorded size does not.
    const Rect used{best->x, best->y, w, h};
    result.rects[index] = {items[index].name, used.x, used.y, items[index].width, items[index].height};
    place(free, used);
  }
  return result;
}

std::optional<AtlasPacker::Result> AtlasPacker::pack(const std::vector<Item>& items) const {
  long area = 0;
  for (const Item& item : items) {
    if (item.width <= 0 || item.height <= 0) return std::nullopt;
    area += static_cast<long>(item.width + _padding) * (item.height + _padding);
  }
  std::vector<std::pair<int, int>> sizes;
  // widths and heights in steps of 64: every renderer the game uses takes such textures,
  // and a page of a few pictures wastes little
  for (int w = 64; w <= _maxSize; w += 64) {
    for (int h = 64; h <= _maxSize; h += 64) {
      // Limits the shape to at most twice as high as wide and four times as wide as high: 64 x 128
      // and 256 x 64 pass, 64 x 192 does not.
      if (h <= 2 * w && w <= 4 * h) sizes.emplace_back(w, h);
    }
  }
  // smallest area first; of equal areas the squarer one, wider before taller
  std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
    const long aa = static_cast<long>(a.first) * a.second, ab = static_cast<long>(b.first) * b.second;
    if (aa != ab) return aa < ab;
    const int ma = std::max(a.first, a.second), mb = std::max(b.first, b.second);
    return ma != mb ? ma < mb : a.first > b.first;
  });
  for (auto [w, h] : sizes) {
    // The summed area, padding included, is a lower bound, so smaller pages are skipped without
    // trying. Enough area is no guarantee, as the shapes may still not fit.
    if (static_cast<long>(w) * h < area) continue;
    if (auto result = packInto(items, w, h)) return result;
  }
  return std::nullopt;
}

std::string AtlasPacker::toXml(const Result& result, const std::string& imagePath) {
  return toXml(std::vector<Page>{{imagePath, result}});
}

std::string AtlasPacker::toXml(const std::vector<Page>& pages) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node atlas = doc.append_child("TextureAtlas");
  atlas.append_attribute("imagePath") = pages.empty() ? "" : pages.front().imagePath.c_str();
  for (std::size_t page = 1; page < pages.size(); ++page)
    atlas.append_child("Page").append_attribute("imagePath") = pages[page].imagePath.c_str();
  std::vector<std::pair<const Placed*, std::size_t>> sorted;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    for (const Placed& p : pages[page].result.rects) sorted.emplace_back(&p, page);
  }
  // Regions of all pages are sorted together by name, so each pointer carries its page number
  // along. The pointers refer into the caller's pages.
  std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a.first->name < b.first->name; });
  for (const auto& [p, page] : sorted) {
    pugi::xml_node sub = atlas.append_child("SubTexture");
    sub.append_attribute("name") = p->name.c_str();
    // Regions on the first page get no page attribute, so a single-page atlas comes out in the
    // plain form.
    if (page > 0) sub.append_attribute("page") = static_cast<unsigned>(page);
    sub.append_attribute("x") = p->x;
    sub.append_attribute("y") = p->y;
    sub.append_attribute("width") = p->width;
    sub.append_attribute("height") = p->height;
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

}  // namespace tessilon::tools::assetgen
