/*
 * Keeps one locale text in a service slot and fills it lazily: an empty text means not chosen yet,
 * so locale() runs choose() on the device's languages and stores the result.
 */
#include "tessilon/util/TessilonLocale.h"

#include "platform/runtime/Languages.h"

namespace tessilon {

namespace {

struct Chosen {
  std::string locale;
};

constinit platform::runtime::ServiceSlot<Chosen> chosenLocale("the locale");

std::string& chosen() { return chosenLocale.get().locale; }

}  // namespace

const std::string& TessilonLocale::locale() {
  auto& locale = chosen();
  if (locale.empty()) locale = choose(platform::runtime::deviceLanguages());
  return locale;
}

std::string TessilonLocale::choose(const std::vector<std::string>& languages) {
  // Tag order decides: "fr", "de_DE", "en_US" gives German, as the second tag matches first.
  for (const auto& tag : languages) {
    if (tag.find("en") != std::string::npos) return EN_US;
    if (tag.find("de") != std::string::npos) return DE_DE;
  }
  return EN_US;
}

platform::runtime::ServiceScope TessilonLocale::make() { return chosenLocale.open(); }

void TessilonLocale::setLocale(std::string locale) { chosen() = std::move(locale); }

}  // namespace tessilon
