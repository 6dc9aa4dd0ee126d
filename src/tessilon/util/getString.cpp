/*
 * Looks the text up in the shared ResourceManager under the locale that is current at each call.
 */
#include "tessilon/util/getString.h"

#include "tessilon/util/ResourceManager.h"
#include "tessilon/util/TessilonLocale.h"

namespace tessilon {

std::string getString(const std::string& key, const std::vector<platform::mvc::Body>& parameters) {
  return ResourceManager::getInstance().getString(key, TessilonLocale::locale(), parameters);
}

}  // namespace tessilon
