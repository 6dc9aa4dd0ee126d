/*
 * Parses text bundles into one map per locale and looks texts up in them. parseBundle() cuts the
 * content into lines, trims them and stores unescaped texts; getString() reads them back and
 * leaves placeholders to Log::format(). The instance lives in a service slot for one game
 * lifetime.
 */
#include "tessilon/util/ResourceManager.h"

#include "tessilon/util/Log.h"

namespace tessilon {

namespace {

constexpr const char* WHITESPACE = " \t\r\n\f";

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(WHITESPACE);
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(WHITESPACE);
  return text.substr(first, last - first + 1);
}

// Scans once, taking backslash and n as a pair; any other backslash, one at the very end included,
// is copied unchanged.
std::string unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

namespace {

constinit platform::runtime::ServiceSlot<ResourceManager> texts("the localised texts");

}  // namespace

ResourceManager& ResourceManager::getInstance() { return texts.get(); }

platform::runtime::ServiceScope ResourceManager::make() { return texts.open(); }

std::optional<std::string> ResourceManager::parseBundle(const std::string& locale,
                                                        const std::string& content) {
  // Creates the locale's map when it is new, even if the parse then fails. A later bundle for the
  // same locale adds to this map.
  auto& bundle = _bundles[locale];
  std::size_t start = 0;
  // The start passes the size only after the last line, so text without a final line feed is read
  // to its end; after a final line feed one empty line follows and is skipped.
  while (start <= content.size()) {
    auto end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string raw = content.substr(start, end - start);
    start = end + 1;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == '!') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) return "Error with line " + raw + ": More than 2 tokens found";
    const std::string key = trim(line.substr(0, equals));
    // Also finds keys that came from earlier bundles of this locale, so parsing the same bundle
    // twice fails unless clear() runs between.
    if (bundle.count(key)) return "Duplicate insert found for key " + key;
    // Unescaping comes after trimming, or a line feed written at the end of a text would be
    // trimmed away.
    bundle[key] = unescape(trim(line.substr(equals + 1)));
  }
  return std::nullopt;
}

std::string ResourceManager::getString(const std::string& key, const std::string& locale,
                                       const std::vector<platform::mvc::Body>& parameters) const {
  auto bundle = _bundles.find(locale);
  if (bundle == _bundles.end()) return "";
  auto text = bundle->second.find(key);
  if (text == bundle->second.end()) return "";
  if (parameters.empty()) return text->second;
  return Log::format(text->second, parameters);
}

bool ResourceManager::hasKey(const std::string& key, const std::string& locale) const {
  auto bundle = _bundles.find(locale);
  return bundle != _bundles.end() && bundle->second.count(key) != 0;
}

}  // namespace tessilon
