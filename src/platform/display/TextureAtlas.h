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
class TextureAtlas {
 public:
  /// One region as read from the file.
  struct Region {
    Rectangle rect;
    std::optional<Rectangle> frame;
  };

  // reading
  /// The imagePath attribute of an atlas document, or nullopt when the text is not one.
  [[nodiscard]] static std::optional<std::string> readImagePath(std::string_view xml);
  /// The atlas over `texture` described by `xml`; nullptr with a reason in `error` when the
  /// document is malformed (not XML, wrong root, a missing or non-numeric attribute, a
  /// negative size, a region outside the texture, rotated regions, duplicate names).
  [[nodiscard]] static TextureAtlasPtr fromXml(const TexturePtr& texture, std::string_view xml,
                                               std::string* error = nullptr);

  // lifecycle
  explicit TextureAtlas(TexturePtr texture) : _texture(std::move(texture)) {}
  void addRegion(const std::string& name, const Region& region);

  // textures
  /// The texture of a name, or nullptr. The same name gives the same texture object.
  [[nodiscard]] TexturePtr getTexture(const std::string& name) const;
  /// The textures whose names start with a prefix, sorted by name (animation frames).
  [[nodiscard]] std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
  [[nodiscard]] std::vector<std::string> getNames(const std::string& prefix = "") const;
  [[nodiscard]] std::optional<Region> getRegion(const std::string& name) const;
  [[nodiscard]] const TexturePtr& texture() const { return _texture; }

 private:
  struct Entry {
    Region region;
    TexturePtr texture;  ///< made when the region is added
  };
  TexturePtr _texture;
  std::map<std::string, Entry> _entries;  ///< sorted by name
};

}  // namespace tessilon::platform::display
