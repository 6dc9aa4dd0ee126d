#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Texture.h"

namespace tessilon::platform::display {

class TextureAtlas;
using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

/// Named regions of one texture, read from an XML atlas:
///   <TextureAtlas imagePath="atlas.png">
///     <SubTexture name="icons/star" x="0" y="0" width="20" height="20"
///                 frameX="-2" frameY="-1" frameWidth="24" frameHeight="22"/>
///   </TextureAtlas>
/// The frame attributes are optional (all four or none); regions must lie inside the
/// texture. Names are compared exactly.
///
/// An atlas may spread over more pictures: each <Page imagePath="atlas_2.png"/> adds one
/// (numbered from 1 in document order), and a region with page="N" lies on page N; regions
/// without it lie on the imagePath picture. Pages let the pictures of one screen share a
/// texture that is decoded only when that screen draws.
class TextureAtlas {
 public:
  /// One region as read from the file.
  struct Region {
    Rectangle rect;
    std::optional<Rectangle> frame;
    int page = 0;  ///< 0: the imagePath picture, N: the Nth <Page>
  };

  // reading
  /// The imagePath attribute of an atlas document, or nullopt when the text is not one.
  [[nodiscard]] static std::optional<std::string> readImagePath(std::string_view xml);
  /// The imagePath attributes of the document's <Page> elements, in order (empty when it
  /// has none or is not an atlas).
  [[nodiscard]] static std::vector<std::string> readPagePaths(std::string_view xml);
  /// The atlas over `texture` (and `pages`, the textures of its <Page> elements in order)
  /// described by `xml`; nullptr with a reason in `error` when the document is malformed
  /// (not XML, wrong root, a missing or non-numeric attribute, a negative size, a region
  /// outside its texture, a page it does not have, rotated regions, duplicate names).
  [[nodiscard]] static TextureAtlasPtr fromXml(const TexturePtr& texture, std::string_view xml,
                                               std::string* error = nullptr,
                                               const std::vector<TexturePtr>& pages = {});

  // lifecycle
  explicit TextureAtlas(TexturePtr texture, std::vector<TexturePtr> pages = {})
      : _texture(std::move(texture)), _pages(std::move(pages)) {}
  /// A region on a page the atlas does not have is left out.
  void addRegion(const std::string& name, const Region& region);

  // textures
  /// The texture of a name, or nullptr. The same name gives the same texture object.
  [[nodiscard]] TexturePtr getTexture(const std::string& name) const;
  /// The textures whose names start with a prefix, sorted by name (animation frames).
  [[nodiscard]] std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
  [[nodiscard]] std::vector<std::string> getNames(const std::string& prefix = "") const;
  [[nodiscard]] std::optional<Region> getRegion(const std::string& name) const;
  [[nodiscard]] const TexturePtr& texture() const { return _texture; }
  /// The textures of the <Page> elements, page 1 first.
  [[nodiscard]] const std::vector<TexturePtr>& pages() const { return _pages; }

 private:
  struct Entry {
    Region region;
    TexturePtr texture;  ///< made when the region is added
  };
  [[nodiscard]] const TexturePtr* pageTexture(int page) const;

  TexturePtr _texture;
  std::vector<TexturePtr> _pages;
  std::map<std::string, Entry> _entries;  ///< sorted by name
};

}  // namespace tessilon::platform::display
