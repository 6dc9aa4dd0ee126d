/*
 * Checks the raw text of selected settings against a table of rules and collects a message for
 * each one refused. A check returns nothing to accept a value, or the reason for refusing it;
 * problems() puts the setting's place in front of that reason. The address checks build on each
 * other: a web address is a scheme plus an authority that must pass as a host name with an
 * optional port.
 */
#include "tessilon/SettingsCheck.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "platform/runtime/Settings.h"
#include "tessilon/TessilonDesktop.h"
#include "tessilon/model/constants/ServiceConstants.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/util/CryptUtil.h"

namespace tessilon {

namespace {

using Check = std::function<std::optional<std::string>(const std::string& value)>;

std::string lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative char values other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool validPort(const std::string& digits) {
  // At most five digits keeps std::stoi far from overflow; 65536 gets this far and fails the range
  // test below.
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return false;
  const int port = std::stoi(digits);
  return port >= 1 && port <= 65535;
}

bool validHostName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_';
  });
}

std::optional<std::string> flag(const std::string& value) {
  const std::string v = lower(value);
  for (const char* word : {"true", "false", "yes", "no", "on", "off", "1", "0"}) {
    if (v == word) return std::nullopt;
  }
  return "\"" + value + "\" is no flag: use true or false";
}

std::optional<std::string> webAddress(const std::string& value) {
  if (SettingsCheck::isWebAddress(value)) return std::nullopt;
  return "\"" + value + "\" is no web address (http:// or https://, a host, an optional port and path)";
}

std::optional<std::string> webAddressOrEmpty(const std::string& value) {
  return value.empty() ? std::nullopt : webAddress(value);
}

// Trailing slashes are dropped only for the host name test, so "example.test/" passes, while "/"
// alone leaves an empty host and is refused.
std::optional<std::string> webAddressOrHost(const std::string& value) {
  std::string host = value;
  while (!host.empty() && host.back() == '/') host.pop_back();  // the service drops them too
  if (value.empty() || SettingsCheck::isWebAddress(value) || SettingsCheck::isHostName(host))
    return std::nullopt;
  return "\"" + value + "\" is neither a web address (http://host:port) nor a host name";
}

std::optional<std::string> cipherKey(const std::string& value) {
  // size() counts bytes, so a key with non-ASCII characters in UTF-8 reaches 8 with fewer
  // characters. The message gives the length and leaves the key itself out.
  if (value.size() == 8) return std::nullopt;
  return "must be 8 characters (bytes), not " + std::to_string(value.size()) +
         "; nothing could be saved or read with it";
}

struct Rule {
  const char* key;
  bool required;
  Check check;
};

}  // namespace

bool SettingsCheck::isWebAddress(const std::string& text) {
  // The lowered copy only serves to match the scheme in any case; it has the same length as the
  // text, so `start` fits both.
  const std::string l = lower(text);
  std::size_t start = 0;
  if (l.rfind("http://", 0) == 0) {
    start = 7;
  } else if (l.rfind("https://", 0) == 0) {
    start = 8;
  } else {
    return false;
  }
  const std::string rest = text.substr(start);
  if (std::any_of(rest.begin(), rest.end(),
                  [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '\\'; }))
    return false;
  const auto pathAt = rest.find_first_of("/?#");
  const std::string authority = rest.substr(0, pathAt);
  if (authority.find('@') != std::string::npos) return false;  // no credentials in a setting's address
  return isHostName(authority);
}

bool SettingsCheck::isHostName(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return validHostName(text);
  // A colon makes the port mandatory: "example.test:" fails on its empty port.
  return validHostName(text.substr(0, colon)) && validPort(text.substr(colon + 1));
}

std::vector<std::string> SettingsCheck::problems(const platform::runtime::Settings& settings) {
  // The table's order is the order of the reported lines, so a new rule belongs at its key's
  // place.
  const Rule rules[] = {
      // in key order
      {TessilonDesktop::BACKEND_URL_SETTING, false, webAddress},
      {CryptUtil::KEY_SETTING, true, cipherKey},
      {OnlineProxy::PROFILE_URL_SETTING, false, webAddressOrEmpty},
      {TessilonDesktop::ONLINE_SETTING, false, flag},
      {TessilonDesktop::PRO_LINK_SETTING, false, webAddressOrEmpty},
      {TessilonDesktop::ZEPHRAND_LINK_SETTING, false, webAddressOrEmpty},
      {ServiceConstants::HOST_SETTING, false, webAddressOrHost},
  };
  std::vector<std::string> found;
  for (const auto& rule : rules) {
    const auto value = settings.get(rule.key);
    // An absent optional setting is accepted, but one present with an empty value still goes
    // through its check, and webAddress refuses it where webAddressOrEmpty does not.
    if (!value) {
      if (rule.required) found.push_back(std::string(rule.key) + ": missing");
      continue;
    }
    if (auto why = rule.check(*value)) found.push_back(settings.where(rule.key) + ": " + *why);
  }
  return found;
}

}  // namespace tessilon
