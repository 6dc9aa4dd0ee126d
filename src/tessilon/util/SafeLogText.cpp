/*
 * Turns a notification's name and body into one log line with credentials masked. sendLine either
 * masks the body whole, decided by the notification's name, or has bodyText walk it, which
 * recurses through lists and maps and asks isSecretKey about map keys. Other values are written
 * with their own toString.
 */
#include "tessilon/util/SafeLogText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "tessilon/model/constants/notifications/OnlineNotifications.h"

namespace tessilon {

namespace {

bool bodyIsSecret(const std::string& name) { return name == OnlineNotifications::REGISTER_DEVICE; }

}  // namespace

bool SafeLogText::isSecretKey(const std::string& key) {
  std::string lower = key;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Matched as substrings of the lowered key, so "accessToken" is masked and so is "keyboard".
  // Words added here must be lower case.
  static constexpr std::array<const char*, 5> words{"password", "secret", "key", "token", "passwd"};
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return lower.find(w) != std::string::npos; });
}

std::string SafeLogText::bodyText(const platform::mvc::Body& body) {
  if (auto list = body.list()) {
    std::string out = "[";
    for (std::size_t i = 0; i < list->size(); ++i) out += (i ? "," : "") + bodyText((*list)[i]);
    return out + "]";
  }
  if (auto map = body.map()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : *map) {
      // A secret key hides its whole value, nested containers included, because bodyText is not
      // called for it.
      out += (first ? "" : ",") + key + ":" + (isSecretKey(key) ? std::string(MASK) : bodyText(value));
      first = false;
    }
    return out + "}";
  }
  return body.toString();
}

std::string SafeLogText::sendLine(const std::string& name, const platform::mvc::Body& body) {
  std::string line = "sendNotification - " + name;
  if (!body.isNone()) line += " - " + (bodyIsSecret(name) ? std::string(MASK) : bodyText(body));
  return line;
}

}  // namespace tessilon
