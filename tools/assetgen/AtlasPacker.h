#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessilon::tools::assetgen {

/// Packs rectangles into one atlas picture (maximal rectangles, best short side fit) and
/// writes the atlas description in the Sparrow/Starling XML format.
class AtlasPacker {
 public:
  struct Item {
    std::string name;
    int width = 0;
    int height = 0;
  };
  struct Placed {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  struct Result {
    int width = 0;
    int height = 0;
    std::vector<Placed> rects;  ///< in the order of the items
  };

  /// padding: empty pixels between pictures and along the edges, so filtering never
  /// bleeds a neighbour in. maxSize: the largest edge tried.
  explicit AtlasPacker(int padding = 2, int maxSize = 4096) : _padding(padding), _maxSize(maxSize) {}

  /// The smallest atlas (by area; width and height multiples of 64) that holds
  /// every item, or nothing when they do not fit into maxSize x maxSize or an item has no area.
  [[nodiscard]] std::optional<Result> pack(const std::vector<Item>& items) const;

  /// One picture of an atlas and what lies on it.
  struct Page {
    std::string imagePath;
    Result result;
  };

  /// The atlas description: <TextureAtlas imagePath="..."><SubTexture name x y width height/>...
  [[nodiscard]] static std::string toXml(const Result& result, const std::string& imagePath);
  /// An atlas over several pictures: the first is the imagePath, each further one a
  /// <Page imagePath="..."/>, and their regions say page="N" (N from 1).
  [[nodiscard]] static std::string toXml(const std::vector<Page>& pages);

 private:
  [[nodiscard]] std::optional<Result> packInto(const std::vector<Item>& items, int width, int height) const;

  int _padding;
  int _maxSize;
};

}  // namespace tessilon::tools::assetgen
