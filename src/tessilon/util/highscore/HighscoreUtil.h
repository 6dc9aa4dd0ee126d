#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "tessilon/model/vo/HighscoreEntryVO.h"

namespace tessilon {

/// Reading and writing the parts the high-score requests and replies share.
class HighscoreUtil {
 public:
  /// Game type, rule mode and deck of one slot.
  struct SlotKey {
    std::int32_t gameType = 0;
    std::int32_t gameMode = 0;
    std::int32_t coinDeck = 0;
  };

  /// A child's text as a decimal integer (spaces around it allowed); none when the
  /// child is missing or its text is no 32-bit integer.
  [[nodiscard]] static std::optional<std::int32_t> readInt(const pugi::xml_node& parent, const char* name);
  /// The slot an element names by its "type", "mode" and "deck" children; none
  /// unless all three are present and name a known game type, rule mode and deck,
  /// so a reply can neither make nor touch a slot of made-up values.
  [[nodiscard]] static std::optional<SlotKey> readSlotKey(const pugi::xml_node& element);
  /// Takes "points", "uuid", "name" and "level" from an element (a missing or
  /// unreadable number reads 0, a missing text ""); date and os stay.
  static void readRecord(const pugi::xml_node& element, HighscoreEntryVO& entry);
  /// Appends the "info" element every request starts with: the account id when
  /// logged in, else the device id; the platform name; the version.
  static void appendInfo(pugi::xml_node& data);
  /// The document as text, without declaration or indentation.
  [[nodiscard]] static std::string toText(const pugi::xml_document& document);
};

}  // namespace tessilon
