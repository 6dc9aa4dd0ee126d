/*
 * Normalizes the configured address into a base URL and cuts the host out of that result, so both
 * follow the same defaults.
 */
#include "tessilon/model/constants/ServiceConstants.h"

#include "platform/runtime/Settings.h"

namespace tessilon {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string ServiceConstants::SERVER_URL() {
  std::string url = trimmed(platform::runtime::Settings::global().get(HOST_SETTING, ""));
  if (url.empty()) return DEFAULT_SERVER_URL;
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.find("://") == std::string::npos) {
    // a bare host name: the service's own protocol and port
    url = std::string(PROTOCOL) + "://" + url;
    if (url.find(':', std::string(PROTOCOL).size() + 3) == std::string::npos)
      url += ":" + std::to_string(SERVER_PORT);
  }
  return url;
}

std::string ServiceConstants::SERVER_HOST() {
  const std::string url = SERVER_URL();
  // SERVER_URL returns text containing "://", so this find succeeds.
  std::string rest = url.substr(url.find("://") + 3);
  const auto end = rest.find_first_of(":/");
  return end == std::string::npos ? rest : rest.substr(0, end);
}

}  // namespace tessilon
