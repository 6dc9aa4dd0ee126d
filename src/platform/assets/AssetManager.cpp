/*
 * Loads queued files into stores of textures, atlases, fonts, XML and texts, each looked up by
 * name. The queue is worked through either one file per event-loop step, with callbacks, or in a
 * single blocking call. Both ways read each file with loadOne, which sets atlases and fonts aside
 * in a Load, and then call bind, which joins them to their pictures once all files are in. The
 * first error ends the load.
 */
#include "platform/assets/AssetManager.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "platform/display/TextField.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Paths.h"

namespace tessilon::platform::assets {
namespace {

std::string lower(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string extensionOf(const std::string& path) {
  return lower(std::filesystem::path(path).extension().string());
}

// Drops the folder and the last extension, so "images/ui.png" gives "ui", the name bind looks a
// picture up by.
std::string stemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool isPicture(const std::string& path) {
  const std::string ext = extensionOf(path);
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// The first character that is not white space (a byte-order mark counts as space).
std::string_view trimmedStart(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text;
}

// Matches the text form of a bitmap font; the XML form starts with "<" and is told apart by its
// root element.
bool isTextFont(std::string_view text) { return trimmedStart(text).substr(0, 5) == "info "; }

// The folder part of a URL (without query), with its trailing slash, or "".
std::string folderOf(const std::string& url) {
  // The query goes first, so a slash inside it is not taken for a folder:
  // "assets/ui/main.xml?v=a/b" gives "assets/ui/".
  const std::string path = AssetManager::withoutQuery(url);
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// A font that is parsed but has no page textures yet; bind supplies them.
struct AssetManager::PendingFont {
  std::string name;
  std::string url;
  display::BitmapFontPtr font;
};

// The state of one load: the entries taken from the queue, and what must wait until all of them
// are read. The blocking load keeps its own on the stack and leaves the callbacks unset.
struct AssetManager::Load {
  std::vector<std::pair<std::string, std::string>> entries;
  std::size_t next = 0;
  std::vector<std::pair<std::string, std::string>> atlasXmls;  ///< (name, xml), in load order
  // Runs parallel to atlasXmls: index i is the address of atlas i, used in its errors and to find
  // its pages.
  std::vector<std::string> atlasUrls;
  std::vector<PendingFont> fonts;
  Progress onProgress;
  Complete onComplete;
  Failure onFailure;
};

// An empty reader is replaced by readFile, so _reader can be called without a check.
AssetManager::AssetManager(TextureFactory& factory, FileReader reader)
    : _factory(factory), _reader(reader ? std::move(reader) : FileReader(&AssetManager::readFile)) {}

// Purging also takes this manager's fonts out of the TextField registry, which would otherwise
// keep them.
AssetManager::~AssetManager() { purge(); }

// Without a "?" find gives npos, and substr then returns the whole address.
std::string AssetManager::withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// Gives the bytes of a file, or nullopt when it cannot be opened. Relative paths are left to
// runtime::readApplicationFile; only absolute ones are opened here.
std::optional<std::string> AssetManager::readFile(const std::string& url) {
  std::string path = withoutQuery(url);
  if (path.rfind("file://", 0) == 0) path.erase(0, 7);
  if (path.empty()) return std::nullopt;
  if (!std::filesystem::path(path).is_absolute()) return runtime::readApplicationFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the fail bit on the output stream only, so it gives an empty string and not
  // nullopt.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

// A name queued while a load runs waits for the next load, since a load takes the whole queue when
// it starts.
void AssetManager::enqueue(std::string name, std::string url) {
  _queue.emplace_back(std::move(name), std::move(url));
}

// Reads one entry and returns an error, or nullopt on success. Pictures are known by their
// extension, everything else by how its content begins. Textures, plain XML and texts go straight
// into their stores, where a later entry replaces an earlier one of the same name; atlases and
// fonts wait in `load` for bind.
std::optional<AssetError> AssetManager::loadOne(const std::string& name, const std::string& url, Load& load) {
  auto content = _reader(url);
  if (!content) return AssetError{name, url, "cannot read the file"};

  if (isPicture(withoutQuery(url))) {
    std::string reason;
    auto texture = _factory.fromEncoded(bytesOf(*content), name, &reason);
    if (!texture) return AssetError{name, url, "not a readable picture: " + reason};
    _textures[name] = std::move(texture);
    return std::nullopt;
  }
  if (isTextFont(*content)) {
    std::string reason;
    auto font = display::BitmapFont::parse(*content, &reason);
    if (!font) return AssetError{name, url, "not a readable font: " + reason};
    load.fonts.push_back({name, url, std::move(font)});
    return std::nullopt;
  }
  if (trimmedStart(*content).substr(0, 1) == "<") {
    pugi::xml_document document;
    // No DTDs and no entity expansion: the default options parse neither.
    const auto parsed = document.load_buffer(content->data(), content->size());
    if (!parsed) return AssetError{name, url, std::string("not readable XML: ") + parsed.description()};
    // The document is parsed only to check it and to learn its root element; what is stored is the
    // source text.
    const std::string root = document.document_element().name();
    if (root == "TextureAtlas") {
      load.atlasXmls.emplace_back(name, *content);
      load.atlasUrls.push_back(url);
    } else if (root == "font") {
      std::string reason;
      auto font = display::BitmapFont::parse(*content, &reason);
      if (!font) return AssetError{name, url, "not a readable font: " + reason};
      load.fonts.push_back({name, url, std::move(font)});
    } else {
      _xmls[name] = std::move(*content);
    }
    return std::nullopt;
  }
  _texts[name] = std::move(*content);
  return std::nullopt;
}

// Runs after the last entry, so an atlas may be queued before its picture. Atlases come before
// fonts because a font page may be a region of an atlas added just above. An error returns at once
// and leaves in place what was already stored.
std::optional<AssetError> AssetManager::bind(Load& load) {
  for (std::size_t i = 0; i < load.atlasXmls.size(); ++i) {
    const auto& [name, xml] = load.atlasXmls[i];
    const auto imagePath = display::TextureAtlas::readImagePath(xml);
    if (!imagePath) return AssetError{name, load.atlasUrls[i], "the atlas names no picture"};
    // The picture is found by its stem, not its path: an atlas naming "ui.png" needs a texture
    // stored as "ui", so a picture queued under another name does not count. Atlas regions are not
    // searched.
    const auto texture = _textures.find(stemOf(*imagePath));
    if (texture == _textures.end()) {
      return AssetError{name, load.atlasUrls[i], "its picture \"" + stemOf(*imagePath) + "\" was not loaded"};
    }
    // Further pages are read now and decoded when something on them is first drawn.
    std::vector<display::TexturePtr> pages;
    for (const std::string& file : display::TextureAtlas::readPagePaths(xml)) {
      // The page name is appended to the atlas's folder, so it must be a bare file name; an empty
      // name, ".." or one with either kind of slash ends the load with an error.
      if (file.empty() || file.find_first_of("/\\") != std::string::npos || file == "..") {
        return AssetError{name, load.atlasUrls[i], "the atlas page \"" + file + "\" is not a file beside it"};
      }
      const std::string pageUrl = folderOf(load.atlasUrls[i]) + file;
      auto bytes = _reader(pageUrl);
      if (!bytes) return AssetError{name, pageUrl, "cannot read the atlas page"};
      std::string reason;
      auto page = _factory.fromEncodedLater(bytesOf(*bytes), file, &reason);
      if (!page) return AssetError{name, pageUrl, "not a readable atlas page: " + reason};
      pages.push_back(std::move(page));
    }
    std::string reason;
    auto atlas = display::TextureAtlas::fromXml(texture->second, xml, &reason, pages);
    if (!atlas) return AssetError{name, load.atlasUrls[i], "not a readable atlas: " + reason};
    addTextureAtlas(name, std::move(atlas));
  }
  std::map<std::string, display::TexturePtr> pagesRead;  // fonts in two colours share their pages
  for (auto& pending : load.fonts) {
    for (const auto& [page, file] : pending.font->pageFiles()) {
      // A page is sought first among the stored textures and atlas regions, then among the pages
      // this call has read, and only then through the reader. A page read here is not stored under
      // a name of its own.
      display::TexturePtr texture = getTexture(stemOf(file));
      const std::string pageUrl = folderOf(pending.url) + file;
      if (!texture) {
        // The key is the full address, so pages of the same name in different folders stay apart.
        if (const auto read = pagesRead.find(pageUrl); read != pagesRead.end()) texture = read->second;
      }
      if (!texture) {
        auto bytes = _reader(pageUrl);
        if (!bytes) return AssetError{pending.name, pageUrl, "cannot read the font page"};
        std::string reason;
        texture = _factory.fromEncoded(bytesOf(*bytes), file, &reason);
        if (!texture) return AssetError{pending.name, pageUrl, "not a readable font page: " + reason};
        pagesRead[pageUrl] = texture;
      }
      pending.font->setPageTexture(page, texture);
    }
    // Reached only when every page has its texture. The store and the registry get the same
    // pointer, which purge compares later.
    _fonts[pending.name] = pending.font;
    display::TextField::registerBitmapFont(pending.name, pending.font);
  }
  return std::nullopt;
}

// Takes the queue and the callbacks and posts the first step; results arrive through the
// callbacks. An empty queue still passes through bind and ends with progress 1.0 and onComplete. A
// set _loading marks a load as running, so a second one must wait until it is over.
void AssetManager::loadQueue(runtime::EventLoop& loop, Progress onProgress, Complete onComplete,
                             Failure onFailure) {
  assert(!_loading && "loadQueue while a load runs");
  _loading = std::make_unique<Load>();
  _loading->entries = std::exchange(_queue, {});
  _loading->onProgress = std::move(onProgress);
  _loading->onComplete = std::move(onComplete);
  _loading->onFailure = std::move(onFailure);
  postStep(loop);
}

void AssetManager::postStep(runtime::EventLoop& loop) {
  // The weak pointer lets a step still waiting in the loop do nothing once the manager is gone, as
  // `this` would then dangle. The loop is captured by reference and must outlive the step.
  loop.post([this, &loop, alive = std::weak_ptr<int>(_alive)] {
    if (alive.lock()) step(loop);
  });
}

void AssetManager::step(runtime::EventLoop& loop) {
  if (!_loading) return;
  Load& load = *_loading;
  if (load.next < load.entries.size()) {
    // The index moves on before the read, so it already counts this entry when the progress is
    // worked out below.
    const auto& [name, url] = load.entries[load.next++];
    if (auto error = loadOne(name, url, load)) return finishWith(std::move(error));
    if (load.next < load.entries.size()) {
      if (load.onProgress)
        load.onProgress(static_cast<double>(load.next) / static_cast<double>(load.entries.size()));
      postStep(loop);
      return;
    }
  }
  finishWith(bind(load));
}

void AssetManager::finishWith(std::optional<AssetError> error) {
  // The load is over before anyone hears of it, so a callback may start the next one.
  const std::unique_ptr<Load> load = std::move(_loading);
  // A failure is told to onFailure alone, without a final progress call. The local pointer keeps
  // the callbacks alive while they run, even if one starts another load.
  if (error) {
    if (load->onFailure) load->onFailure(*error);
    return;
  }
  if (load->onProgress) load->onProgress(1.0);
  if (load->onComplete) load->onComplete();
}

// Does the work of loadQueue before it returns, and hands back the error instead of calling a
// callback. After an error the remaining entries are gone, as the queue was emptied at the start.
std::optional<AssetError> AssetManager::loadQueueNow(const Progress& onProgress) {
  assert(!_loading && "loadQueueNow while a load runs");
  Load load;
  load.entries = std::exchange(_queue, {});
  for (std::size_t i = 0; i < load.entries.size(); ++i) {
    if (auto error = loadOne(load.entries[i].first, load.entries[i].second, load)) return error;
    // The last entry is not reported here, because 1.0 is kept for after bind.
    if (onProgress && i + 1 < load.entries.size())
      onProgress(static_cast<double>(i + 1) / static_cast<double>(load.entries.size()));
  }
  if (auto error = bind(load)) return error;
  if (onProgress) onProgress(1.0);
  return std::nullopt;
}

// Textures stored by name win over atlas regions. Among the atlases the first to know the name
// wins, in the order they were added.
display::TexturePtr AssetManager::getTexture(const std::string& name) const {
  if (const auto found = _textures.find(name); found != _textures.end()) return found->second;
  for (const auto& [atlasName, atlas] : _atlases) {
    if (auto texture = atlas->getTexture(name)) return texture;
  }
  return nullptr;
}

display::TextureAtlasPtr AssetManager::getTextureAtlas(const std::string& name) const {
  for (const auto& [atlasName, atlas] : _atlases) {
    if (atlasName == name) return atlas;
  }
  return nullptr;
}

display::BitmapFontPtr AssetManager::getBitmapFont(const std::string& name) const {
  const auto found = _fonts.find(name);
  return found == _fonts.end() ? nullptr : found->second;
}

// Returns a copy of the source; nullopt means the name is unknown, so a stored empty text can be
// told from a missing one.
std::optional<std::string> AssetManager::getXml(const std::string& name) const {
  const auto found = _xmls.find(name);
  if (found == _xmls.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> AssetManager::getText(const std::string& name) const {
  const auto found = _texts.find(name);
  if (found == _texts.end()) return std::nullopt;
  return found->second;
}

// Replaces a texture of the same name. One added before a load ends can also serve as the picture
// of an atlas in that load.
void AssetManager::addTexture(const std::string& name, display::TexturePtr texture) {
  _textures[name] = std::move(texture);
}

// Replacing an atlas keeps its place in the list, so the search order of getTexture does not
// change.
void AssetManager::addTextureAtlas(const std::string& name, display::TextureAtlasPtr atlas) {
  for (auto& entry : _atlases) {
    if (entry.first == name) {
      entry.second = std::move(atlas);
      return;
    }
  }
  _atlases.emplace_back(name, std::move(atlas));
}

void AssetManager::addXml(const std::string& name, std::string xml) { _xmls[name] = std::move(xml); }

void AssetManager::addText(const std::string& name, std::string text) { _texts[name] = std::move(text); }

// Empties the stores but leaves the queue and a running load as they are. The fonts are
// unregistered before _fonts is cleared, because the loop needs their names and pointers.
void AssetManager::purge() {
  for (const auto& [name, font] : _fonts) {
    // Only the registration this manager made: another may have replaced it since.
    if (display::TextField::getBitmapFont(name) == font) display::TextField::unregisterBitmapFont(name);
  }
  _fonts.clear();
  _textures.clear();
  _atlases.clear();
  _xmls.clear();
  _texts.clear();
}

}  // namespace tessilon::platform::assets
