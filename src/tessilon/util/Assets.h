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
/// A missing or unreadable asset, or one that loads as something other than its kind
/// (a picture, an atlas, an effect's XML, a font, a bundle), stops the load: the failure
/// callback gets a message naming it and its file, and nothing else is called. Start-up
/// cannot go on without every asset.
class Assets {
 public:
  /// One packaged file: what it must load as, its name in the store and its path. "{0}"
  /// in a path takes the assets prefix.
  struct AssetUri {
    const char* kind;  ///< "picture", "atlas", "particles", "font" or "bundle"
    const char* name;
    const char* path;
  };
  static constexpr const char* COIN_BACKGROUND_PATH = "assets/images/bitmaps/coin.png";
  static constexpr std::array<AssetUri, 12> ASSET_URIS{{
      {"picture", "tessilon", "assets/images/tessilon.png{0}"},
      {"picture", "tessilon_big", "assets/images/tessilon_big.png{0}"},
      {"atlas", "textures_xml", "assets/images/tessilon.xml{0}"},
      {"atlas", "textures_big_xml", "assets/images/tessilon_big.xml{0}"},
      {"particles", "explosion_pex", "assets/effects/explosion.pex"},
      {"particles", "fire_pex", "assets/effects/fire.pex"},
      {"particles", "whirl_pex", "assets/effects/whirl.pex"},
      {"particles", "starfire_pex", "assets/effects/starfire.pex"},
      {"font", "arch_white", "assets/fonts/arch_white.fnt"},
      {"font", "arch_green", "assets/fonts/arch_green.fnt"},
      {"bundle", "locale_deDE", "assets/bundles/TessilonBundle_deDE.txt"},
      {"bundle", "locale_enUS", "assets/bundles/TessilonBundle_enUS.txt"},
  }};

  /// The packaged path of the asset of the name (without the prefix), or "" for none.
  [[nodiscard]] static std::string pathOf(const std::string& name);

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
  /// with the prefix of Constants::system(). `onProgress` gets the second stage's ratios,
  /// ending with 1, right before `onComplete`.
  static void loadAssets(const std::string& base, Complete onComplete, Progress onProgress, Failure onFailure,
                         const Environment& environment);

  /// Tests only: forgets the loaded assets.
  static void resetForTests();
};

}  // namespace tessilon
