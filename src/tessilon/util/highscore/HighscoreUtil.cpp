/*
 * Converts between the high-score XML and the program's values. Replies are read through
 * readInt(), on which the slot and record readers build: a slot with one bad number is refused
 * whole, while a record falls back to defaults field by field. Requests get their common head from
 * appendInfo() and are turned into text by toText().
 */
#include "tessilon/util/highscore/HighscoreUtil.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinDeckType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"

namespace tessilon {

std::optional<std::int32_t> HighscoreUtil::readInt(const pugi::xml_node& parent, const char* name) {
  const pugi::xml_node child = parent.child(name);
  if (!child) return std::nullopt;
  std::string_view text = child.text().get();
  constexpr std::string_view SPACE = " \t\r\n";
  const auto first = text.find_first_not_of(SPACE);
  // An empty or blank element counts as no number, not as 0.
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(SPACE) - first + 1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" is refused although from_chars reads 12 from it; a
  // value beyond 32 bits comes back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<HighscoreUtil::SlotKey> HighscoreUtil::readSlotKey(const pugi::xml_node& element) {
  const auto type = readInt(element, "type");
  const auto mode = readInt(element, "mode");
  const auto deck = readInt(element, "deck");
  if (!type || !mode || !deck) return std::nullopt;
  // Numbers that parse may still name nothing known, so each is checked against its own set of
  // constants before a key is made.
  if (!GameType::isValid(*type) || !GameMode::isValid(*mode) || !CoinDeckType::isValid(*deck))
    return std::nullopt;
  return SlotKey{*type, *mode, *deck};
}

void HighscoreUtil::readRecord(const pugi::xml_node& element, HighscoreEntryVO& entry) {
  entry.points = readInt(element, "points").value_or(0);
  entry.uuid = element.child("uuid").text().get();
  entry.name = element.child("name").text().get();
  entry.level = readInt(element, "level").value_or(0);
}

void HighscoreUtil::appendInfo(pugi::xml_node& data) {
  auto user = TessilonFacade::userProxy();
  auto account = user->account();
  // The login state is read anew for each request, so the id sent can change between two requests
  // of one session.
  const std::string uuid = account->isLoggedIn() ? account->accountID : user->uuid();
  pugi::xml_node info = data.append_child("info");
  info.append_child("uuid").text().set(uuid.c_str());
  info.append_child("os").text().set(Constants::system().platform.c_str());
  info.append_child("version").text().set(Constants::system().version.c_str());
}

std::string HighscoreUtil::toText(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

}  // namespace tessilon
