#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArtPainter.h"

namespace tessilon::tools::assetgen {

/// Which packed picture a texture goes into.
enum class AtlasId { Small, Big };

/// One texture key of the game and how to draw it.
struct TextureSpec {
  std::string key;
  int width = 0;
  int height = 0;
  AtlasId atlas = AtlasId::Small;
  std::function<void(ArtPainter&, double width, double height)> draw;
};

/// The table of every texture key the game looks up, each with its size and its drawing.
/// Pictures too rich for code come from SVG files in the art folder.
class TextureCatalog {
 public:
  explicit TextureCatalog(std::filesystem::path artDir);

  [[nodiscard]] const std::vector<TextureSpec>& textures() const { return _textures; }

  /// The tile shape: white hexagon on black, the hit mask of tiles (91 x 80).
  static void drawCoinMask(ArtPainter& p, double width, double height);
  /// The splash picture shown while the game loads.
  static void drawSplash(ArtPainter& p, double width, double height);

 private:
  void add(std::string key, int w, int h, std::function<void(ArtPainter&, double, double)> draw);
  void addSvg(std::string key, int w, int h, const std::string& file);
  void addBasics();
  void addButtons();
  void addIcons();
  void addCoins();
  void addControls();
  void addEffects();
  void addPopups();
  void addScores();
  void addTutorial();

  std::filesystem::path _artDir;
  std::vector<TextureSpec> _textures;
};

}  // namespace tessilon::tools::assetgen
