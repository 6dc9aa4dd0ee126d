#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/assets/TextureFactory.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace tessilon::platform::runtime {
class EventLoop;
}

namespace tessilon::platform::assets {

/// A queue of named files loaded one per loop step, and the store of what they held.
///
/// What a file is comes from the file itself:
///   - ".png", ".jpg", ".jpeg": a texture (through the TextureFactory);
///   - XML whose root is <TextureAtlas>: an atlas over the texture named like its
///     imagePath without folder and extension ("atlas.png" -> texture "atlas"); its further
///     <Page> pictures are read from beside the atlas file and decoded when first drawn
///     (TextureFactory::fromEncodedLater);
///   - an AngelCode font (".fnt" text format, or XML whose root is <font>): a bitmap font,
///     registered with TextField under its asset name; its pages come from a loaded texture
///     named like the page file without extension, else from the page file beside the font;
///   - any other XML: kept as an XML document (its text);
///   - anything else: kept as text.
/// Atlases and fonts are bound after every file is read, so the queue order of pictures
/// and their descriptions does not matter.
///
/// A URL may carry a query ("x.png?v=3"); it is dropped when the file is read. Relative
/// URLs are read from the application folder (runtime::readApplicationFile, which refuses
/// paths leaving it), absolute ones and "file://" URLs as they are.
///
///   manager.enqueue("atlas", "assets/atlas.png");
///   manager.enqueue("atlas_xml", "assets/atlas.xml");
///   manager.loadQueue(loop, [](double ratio) { ... }, [] { ... }, [](const AssetError& e) { ... });
class AssetManager {
 public:
  /// The bytes of a URL, or nullopt when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& url)>;
  using Progress = std::function<void(double ratio)>;
  using Complete = std::function<void()>;
  using Failure = std::function<void(const AssetError& error)>;

  // lifecycle
  /// `factory` must outlive the manager. Without a reader, readFile() is used.
  explicit AssetManager(TextureFactory& factory, FileReader reader = {});
  ~AssetManager();
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;

  /// The default reader (see the class comment).
  [[nodiscard]] static std::optional<std::string> readFile(const std::string& url);
  /// The URL without its query part.
  [[nodiscard]] static std::string withoutQuery(const std::string& url);

  // queue
  /// Queues a URL under a name; a later entry of the same name replaces the asset.
  void enqueue(std::string name, std::string url);
  [[nodiscard]] std::size_t numQueuedAssets() const { return _queue.size(); }
  /// The queued entries in order, as (name, url).
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& queue() const { return _queue; }
  /// Loads the queue, one file per step of the loop. `onProgress` gets the share of files
  /// read after each one (below 1) and 1 once everything is bound; `onComplete` follows
  /// the 1. On the first failure loading stops: `onFailure` gets the asset, and neither 1
  /// nor completion are reported. The queue is empty afterwards. Calling it while a load
  /// runs is a programming error.
  void loadQueue(runtime::EventLoop& loop, Progress onProgress, Complete onComplete, Failure onFailure);
  [[nodiscard]] bool isLoading() const { return _loading != nullptr; }
  /// The same load without a loop, all at once (tools, tests): nullopt or the failure.
  [[nodiscard]] std::optional<AssetError> loadQueueNow(const Progress& onProgress = {});

  // what was loaded
  /// A stand-alone texture of that name, else the region of that name of the first
  /// loaded atlas that has one (in load order), else nullptr.
  [[nodiscard]] display::TexturePtr getTexture(const std::string& name) const;
  [[nodiscard]] display::TextureAtlasPtr getTextureAtlas(const std::string& name) const;
  [[nodiscard]] display::BitmapFontPtr getBitmapFont(const std::string& name) const;
  /// The text of an XML document asset, or nullopt.
  [[nodiscard]] std::optional<std::string> getXml(const std::string& name) const;
  /// The text of a text asset, or nullopt.
  [[nodiscard]] std::optional<std::string> getText(const std::string& name) const;

  /// The factory the pictures are made with (for pictures made by code next to them).
  [[nodiscard]] TextureFactory& textureFactory() const { return _factory; }

  // filling by hand (tests, pictures made by code)
  void addTexture(const std::string& name, display::TexturePtr texture);
  void addTextureAtlas(const std::string& name, display::TextureAtlasPtr atlas);
  void addXml(const std::string& name, std::string xml);
  void addText(const std::string& name, std::string text);
  /// Forgets everything loaded; fonts it registered are unregistered.
  void purge();

 private:
  struct Load;         ///< the state of a running loadQueue
  struct PendingFont;  ///< a font read, waiting for its pages
  /// Reads and sorts one queued file; the failure, if any.
  std::optional<AssetError> loadOne(const std::string& name, const std::string& url, Load& load);
  /// Binds the atlases and fonts read so far.
  std::optional<AssetError> bind(Load& load);
  void step(runtime::EventLoop& loop);
  void postStep(runtime::EventLoop& loop);
  void finishWith(std::optional<AssetError> error);

  TextureFactory& _factory;  ///< not owned
  FileReader _reader;
  std::vector<std::pair<std::string, std::string>> _queue;
  std::unique_ptr<Load> _loading;  ///< set while loadQueue runs
  std::shared_ptr<int> _alive =
      std::make_shared<int>(0);  ///< posted steps check it: the manager may go first

  std::map<std::string, display::TexturePtr> _textures;
  std::vector<std::pair<std::string, display::TextureAtlasPtr>> _atlases;  ///< in load order
  std::map<std::string, display::BitmapFontPtr> _fonts;
  std::map<std::string, std::string> _xmls;
  std::map<std::string, std::string> _texts;
};

}  // namespace tessilon::platform::assets
