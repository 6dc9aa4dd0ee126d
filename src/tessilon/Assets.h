#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureFactory.h"
#include "platform/render/PixelImage.h"

namespace tessilon::platform::runtime {
class EventLoop;
}

namespace tessilon {

/// The packaged assets of the game, loaded once per run in two stages: the tile shape
/// (kept as pixels for hit tests), then the atlases, particle effects, fonts and text
/// bundles through the asset manager. When everything is in, the English and then the
/// German bundle are parsed into the localisation store and the caller hears of it once.
///
/// A missing or unreadable asset stops the load: the failure callback gets a message
/// naming it, and nothing else is called. Start-up cannot go on without every asset.
class Assets {
 public:
  /// One packaged file: what it is (for the reader; the manager tells kinds apart by
  /// itself), its name in the store and its path. "{0}" in a path takes the assets prefix.
  struct AssetUri {
    const char* kind;
    const char* name;
    const char* path;
  };
  static constexpr const char* COIN_BACKGROUND_PATH = "assets/images/bitmaps/coin.png";
  static constexpr std::array<AssetUri, 12> ASSET_URIS{{
      {"image", "tessilon", "assets/images/tessilon.png{0}"},
      {"image", "tessilon_big", "assets/images/tessilon_big.png{0}"},
      {"xml", "textures_xml", "assets/images/tessilon.xml{0}"},
      {"xml", "textures_big_xml", "assets/images/tessilon_big.xml{0}"},
      {"xml", "explosion_pex", "assets/effects/explosion.pex"},
      {"xml", "fire_pex", "assets/effects/fire.pex"},
      {"xml", "whirl_pex", "assets/effects/whirl.pex"},
      {"xml", "starfire_pex", "assets/effects/starfire.pex"},
      {"xml", "arch_white", "assets/fonts/arch_white.fnt"},
      {"xml", "arch_green", "assets/fonts/arch_green.fnt"},
      {"txt", "locale_deDE", "assets/bundles/TessilonBundle_deDE.txt"},
      {"txt", "locale_enUS", "assets/bundles/TessilonBundle_enUS.txt"},
  }};

  using Complete = std::function<void()>;
  using Progress = std::function<void(double ratio)>;
  using Failure = std::function<void(const std::string& message)>;

  /// What a load needs of the program; both pointers must outlive the load and the
  /// loaded assets.
  struct Environment {
    platform::runtime::EventLoop* loop = nullptr;
    platform::assets::TextureFactory* textures = nullptr;
    platform::assets::AssetManager::FileReader reader;  ///< empty: AssetManager::readFile
  };

  /// The tile shape's pixels, set by the first stage.
  static inline std::shared_ptr<const platform::render::PixelImage> coinBackground;
  /// Every loaded asset by name, set when the second stage begins.
  static inline std::shared_ptr<platform::assets::AssetManager> assets;

  /// base + path, with "{0}" replaced by "" for an empty prefix and by "?" + prefix otherwise.
  [[nodiscard]] static std::string assetUrl(const std::string& base, const std::string& path,
                                            const std::string& prefix);

  /// Starts the load on the environment's loop (nothing happens before its next step),
  /// with the prefix of Constants::SYSTEM. `onProgress` gets the second stage's ratios,
  /// ending with 1, right before `onComplete`.
  static void loadAssets(const std::string& base, Complete onComplete, Progress onProgress, Failure onFailure,
                         const Environment& environment);

  /// Tests only: forgets the loaded assets.
  static void resetForTests();
};

}  // namespace tessilon
