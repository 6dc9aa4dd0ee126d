/*
 * Reads an XML atlas into a map of named regions, each stored with a sub-texture cut from its
 * page. The two path readers parse the text on their own, so a caller can load the pictures first
 * and then pass them to fromXml, which parses the text again. fromXml checks each SubTexture
 * element in full before addRegion stores it, and the first bad one gives up the whole atlas.
 * Lookups only read the map and hand out the textures made when the regions were added.
 */
#include "platform/display/TextureAtlas.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/display/SubTexture.h"

namespace tessilon::platform::display {
namespace {

// pugixml parses no DTDs and expands no entities beyond the five predefined ones.
constexpr unsigned PARSE_OPTIONS = pugi::parse_default & ~pugi::parse_doctype;

// Spaces at both ends are dropped, then the whole rest must be one finite number: " 12 " gives 12,
// while "12px", "+5" and "inf" give nullopt, just as a missing attribute does. A caller that must
// tell missing from malformed has to look at the attribute itself.
std::optional<double> number(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  std::string_view text = attribute.value();
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// A TextureAtlas root without an imagePath gives an empty string; nullopt is kept for text that
// does not parse or has another root.
std::optional<std::string> TextureAtlas::readImagePath(std::string_view xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size(), PARSE_OPTIONS)) return std::nullopt;
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) return std::nullopt;
  return std::string(root.attribute("imagePath").value());
}

std::vector<std::string> TextureAtlas::readPagePaths(std::string_view xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size(), PARSE_OPTIONS)) return {};
  std::vector<std::string> paths;
  // pugixml answers queries on a null node with empty results, so a document with another root
  // yields no pages. A Page without an imagePath still adds an empty string, which keeps the
  // numbers of the pages after it in step.
  for (const pugi::xml_node page : document.child("TextureAtlas").children("Page"))
    paths.emplace_back(page.attribute("imagePath").value());
  return paths;
}

const TexturePtr* TextureAtlas::pageTexture(int page) const {
  if (page == 0) return &_texture;
  // Page N is stored at index N - 1, so N may equal the vector's size: with two pages, 2 gives
  // _pages[1] and 3 gives nullptr.
  if (page < 0 || static_cast<std::size_t>(page) > _pages.size()) return nullptr;
  return &_pages[static_cast<std::size_t>(page) - 1];
}

TextureAtlasPtr TextureAtlas::fromXml(const TexturePtr& texture, std::string_view xml, std::string* error,
                                      const std::vector<TexturePtr>& pages) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), PARSE_OPTIONS);
  if (!parsed) {
    fail(error, std::string("atlas is not XML: ") + parsed.description());
    return nullptr;
  }
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) {
    fail(error, "atlas has no TextureAtlas element");
    return nullptr;
  }
  if (!texture) {
    fail(error, "atlas has no texture");
    return nullptr;
  }
  // Checked before any region is read, because the bounds check below dereferences the page's
  // texture and addRegion would skip a region on a null page without reporting it.
  for (const TexturePtr& page : pages) {
    if (!page) {
      fail(error, "atlas page has no texture");
      return nullptr;
    }
  }
  auto atlas = std::make_shared<TextureAtlas>(texture, pages);
  for (const pugi::xml_node node : root.children("SubTexture")) {
    const std::string name = node.attribute("name").value();
    const std::string where = "sub-texture '" + name + "': ";
    if (name.empty()) {
      fail(error, "sub-texture without a name");
      return nullptr;
    }
    // addRegion would replace the earlier entry, so a repeated name has to be caught here.
    if (atlas->_entries.contains(name)) {
      fail(error, where + "duplicate name");
      return nullptr;
    }
    if (node.attribute("rotated").as_bool(false)) {
      fail(error, where + "rotated regions are not supported");
      return nullptr;
    }
    const auto x = number(node, "x"), y = number(node, "y");
    const auto w = number(node, "width"), h = number(node, "height");
    if (!x || !y || !w || !h) {
      fail(error, where + "x, y, width and height must be numbers");
      return nullptr;
    }
    const pugi::xml_attribute pageAttribute = node.attribute("page");
    // No page attribute means page 0, but one that is present and not a number stays nullopt and
    // is refused. With two pages, 0, 1 and 2 pass, while 1.5, -1 and 3 do not, so the later cast
    // to int is exact.
    const auto page = pageAttribute ? number(node, "page") : std::optional<double>(0);
    if (!page || *page != std::floor(*page) || *page < 0 || *page > static_cast<double>(pages.size())) {
      fail(error, where + "lies on a page the atlas does not have");
      return nullptr;
    }
    Region region{{*x, *y, *w, *h}, std::nullopt, static_cast<int>(*page)};
    const TexturePtr& onPage = *atlas->pageTexture(region.page);
    const Rectangle bounds{0, 0, onPage->width(), onPage->height()};
    // A region may touch the edge: on a texture 64 wide, x 44 with width 20 ends at 64 and passes,
    // while x 45 fails. Empty regions pass too.
    if (*w < 0 || *h < 0 || *x < 0 || *y < 0 || region.rect.right() > bounds.right() ||
        region.rect.bottom() > bounds.bottom()) {
      fail(error, where + "region lies outside the texture");
      return nullptr;
    }
    const auto fx = number(node, "frameX"), fy = number(node, "frameY");
    const auto fw = number(node, "frameWidth"), fh = number(node, "frameHeight");
    // Counts the attributes that are present, not those that parsed, so a full frame with a
    // non-numeric value gets its own message instead of being reported as incomplete.
    const int frameParts = !!node.attribute("frameX") + !!node.attribute("frameY") +
                           !!node.attribute("frameWidth") + !!node.attribute("frameHeight");
    if (frameParts == 4) {
      if (!fx || !fy || !fw || !fh || *fw < 0 || *fh < 0) {
        fail(error, where + "frame attributes must be numbers with a size of 0 or more");
        return nullptr;
      }
      region.frame = Rectangle{*fx, *fy, *fw, *fh};
    } else if (frameParts != 0) {
      fail(error, where + "frame needs frameX, frameY, frameWidth and frameHeight");
      return nullptr;
    }
    atlas->addRegion(name, region);
  }
  return atlas;
}

// Adding a name again replaces its entry and makes a new sub-texture; textures handed out earlier
// live on with their holders but are no longer what getTexture returns.
void TextureAtlas::addRegion(const std::string& name, const Region& region) {
  const TexturePtr* page = pageTexture(region.page);
  if (!page || !*page) return;
  _entries[name] = Entry{region, SubTexture::make(*page, region.rect, region.frame)};
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
  const auto found = _entries.find(name);
  return found == _entries.end() ? nullptr : found->second.texture;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> result;
  // The map is sorted, so names sharing a prefix form one run that starts at lower_bound, and an
  // empty prefix covers the whole map. The order is by character: "run_10" comes before "run_2",
  // so frame numbers need leading zeros to play in sequence.
  for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.starts_with(prefix); ++it) {
    result.push_back(it->second.texture);
  }
  return result;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> result;
  // Walks the same run as getTextures, so equal indexes in both results mean the same region as
  // long as none is added in between.
  for (auto it = _entries.lower_bound(prefix); it != _entries.end() && it->first.starts_with(prefix); ++it) {
    result.push_back(it->first);
  }
  return result;
}

std::optional<TextureAtlas::Region> TextureAtlas::getRegion(const std::string& name) const {
  const auto found = _entries.find(name);
  if (found == _entries.end()) return std::nullopt;
  return found->second.region;
}

}  // namespace tessilon::platform::display
