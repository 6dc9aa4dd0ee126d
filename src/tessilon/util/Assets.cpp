/*
 * Loads the packaged assets as a chain of steps that share one LoadState. loadAssets posts
 * loadCoinBackground to the event loop; that step reads and decodes the tile shape and then starts
 * loadSecondStage, where the asset manager works through ASSET_URIS. The manager's full ratio
 * leads to complete, which checks the kinds, parses both bundles and calls onComplete. Results
 * land in the static pointers coinBackground and assets, which are set along the way, so code that
 * needs finished assets has to wait for onComplete.
 */
#include "tessilon/util/Assets.h"

#include <cassert>
#include <string_view>
#include <utility>

#include "platform/runtime/EventLoop.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/TessilonLocale.h"

namespace tessilon {
namespace {

using platform::assets::AssetError;
using platform::assets::AssetManager;

// assetUrl cuts out exactly 3 characters at this mark, so a placeholder of another length needs
// that count changed too.
constexpr const char* PREFIX_PLACEHOLDER = "{0}";

// What one load keeps between its steps.
struct LoadState {
  std::string base;
  Assets::Complete onComplete;
  Assets::Progress onProgress;
  Assets::Failure onFailure;
  Assets::Environment environment;
  AssetManager::FileReader reader;
  bool completed = false;  ///< full progress may be reported more than once; completion is not
};

// rfind from position 0 can match just at the start, so this is a prefix test. Without it the
// three mark bytes would reach the bundle parser as part of the first line.
std::string withoutByteOrderMark(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

std::string urlOf(const LoadState& state, const Assets::AssetUri& uri) {
  return Assets::assetUrl(state.base, uri.path, Constants::system().assetsPrefix);
}

// Every asset came in as its kind: a garbage atlas or effect file is read as plain text
// by the manager, which tells kinds apart by content, and would leave holes for later.
std::optional<std::string> checkKinds(const LoadState& state, const AssetManager& manager) {
  for (const auto& uri : Assets::ASSET_URIS) {
    const std::string_view kind = uri.kind;
    const char* expected = nullptr;
    if (kind == "picture") {
      if (!manager.getTexture(uri.name)) expected = "a picture";
    } else if (kind == "atlas") {
      if (!manager.getTextureAtlas(uri.name)) expected = "a texture atlas";
    } else if (kind == "particles") {
      if (!manager.getXml(uri.name)) expected = "a particle effect's XML";
    } else if (kind == "font") {
      if (!manager.getBitmapFont(uri.name)) expected = "a bitmap font";
    } else if (!manager.getText(uri.name)) {
      // Whatever is none of the four kinds above is held to be a text bundle, so a new kind in
      // ASSET_URIS needs its own branch.
      expected = "a text bundle";
    }
    if (expected) return AssetError{uri.name, urlOf(state, uri), std::string("not ") + expected}.message();
  }
  return std::nullopt;
}

// Parses one loaded bundle; the failure message, if any.
std::optional<std::string> parseBundle(const LoadState& state, const AssetManager& manager,
                                       const Assets::AssetUri& uri, const char* locale) {
  const auto text = manager.getText(uri.name);
  if (!text) return AssetError{uri.name, urlOf(state, uri), "the bundle was not loaded as text"}.message();
  // A value from the parser is its error text; an empty optional means the bundle was taken in.
  if (auto error = ResourceManager::getInstance().parseBundle(locale, withoutByteOrderMark(*text))) {
    return AssetError{uri.name, urlOf(state, uri), "bad bundle: " + *error}.message();
  }
  return std::nullopt;
}

const Assets::AssetUri& uriNamed(std::string_view name) {
  for (const auto& uri : Assets::ASSET_URIS) {
    if (name == uri.name) return uri;
  }
  // With asserts compiled out, an unknown name yields the first table entry instead of stopping
  // the program.
  assert(false && "not a packaged asset");
  return Assets::ASSET_URIS.front();
}

void complete(const std::shared_ptr<LoadState>& state) {
  if (state->completed) return;
  // Set before the checks, so a load that fails here counts as finished too and a repeated full
  // ratio cannot report the failure again.
  state->completed = true;
  if (auto error = checkKinds(*state, *Assets::assets)) {
    if (state->onFailure) state->onFailure(*error);
    return;
  }
  for (const auto& [name, locale] :
       {std::pair{"locale_enUS", TessilonLocale::EN_US}, std::pair{"locale_deDE", TessilonLocale::DE_DE}}) {
    if (auto error = parseBundle(*state, *Assets::assets, uriNamed(name), locale)) {
      if (state->onFailure) state->onFailure(*error);
      return;
    }
  }
  if (state->onComplete) state->onComplete();
}

void loadSecondStage(const std::shared_ptr<LoadState>& state) {
  // The new manager takes the place of one from an earlier load and is visible to other code while
  // its queue is still empty.
  Assets::assets = std::make_shared<AssetManager>(*state->environment.textures, state->reader);
  for (const auto& uri : Assets::ASSET_URIS) {
    Assets::assets->enqueue(uri.name,
                            Assets::assetUrl(state->base, uri.path, Constants::system().assetsPrefix));
  }
  // The callbacks hold the shared state, which keeps the caller's functions alive after loadAssets
  // has returned.
  Assets::assets->loadQueue(
      *state->environment.loop,
      [state](double ratio) {
        if (state->completed) return;
        if (state->onProgress) state->onProgress(ratio);
        // The caller has seen the ratio 1 by now, so a wrong kind or a bad bundle is reported
        // after full progress.
        if (ratio >= 1.0) complete(state);
      },
      [] {},  // the full ratio above has completed the load
      [state](const AssetError& error) {
        if (state->onFailure) state->onFailure(error.message());
      });
}

void loadCoinBackground(const std::shared_ptr<LoadState>& state) {
  const std::string url = state->base + Assets::COIN_BACKGROUND_PATH;
  const auto bytes = state->reader(url);
  if (!bytes) {
    if (state->onFailure)
      state->onFailure(AssetError{"coinBackground", url, "cannot read the file"}.message());
    return;
  }
  std::string reason;
  auto pixels =
      platform::render::PixelImage::decode(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), &reason);
  if (!pixels) {
    if (state->onFailure) {
      state->onFailure(AssetError{"coinBackground", url, "not a readable picture: " + reason}.message());
    }
    return;
  }
  Assets::coinBackground = std::make_shared<const platform::render::PixelImage>(std::move(*pixels));
  // Reached just with a decoded tile shape in place; both failures above return before the manager
  // is created.
  loadSecondStage(state);
}

}  // namespace

// Works on the joined text: base "x/", path "assets/images/tessilon.png{0}" and prefix "v=2" give
// "x/assets/images/tessilon.png?v=2". One placeholder is replaced at most, and a path without it,
// such as those of the effects and fonts, ignores the prefix.
std::string Assets::assetUrl(const std::string& base, const std::string& path, const std::string& prefix) {
  std::string url = base + path;
  const auto at = url.find(PREFIX_PLACEHOLDER);
  if (at != std::string::npos) url.replace(at, 3, prefix.empty() ? std::string() : "?" + prefix);
  return url;
}

void Assets::loadAssets(const std::string& base, Complete onComplete, Progress onProgress, Failure onFailure,
                        const Environment& environment) {
  assert(environment.loop && environment.textures && "the asset load needs a loop and a texture factory");
  auto state = std::make_shared<LoadState>();
  state->base = base;
  state->onComplete = std::move(onComplete);
  state->onProgress = std::move(onProgress);
  state->onFailure = std::move(onFailure);
  state->environment = environment;
  state->reader = environment.reader ? environment.reader : AssetManager::FileReader(&AssetManager::readFile);
  environment.loop->post([state] { loadCoinBackground(state); });
}

std::string Assets::pathOf(const std::string& name) {
  // The tile shape is not in ASSET_URIS, because the first stage loads it separately, so its name
  // is matched here.
  if (name == "coinBackground") return COIN_BACKGROUND_PATH;
  for (const auto& uri : ASSET_URIS) {
    if (name == uri.name) return assetUrl("", uri.path, "");
  }
  return "";
}

void Assets::resetForTests() {
  assets.reset();
  coinBackground.reset();
}

}  // namespace tessilon
