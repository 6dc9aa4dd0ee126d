#pragma once

#include <cstdint>
#include <memory>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/HighscoreEntryVO.h"

namespace pugi {
class xml_node;
}

namespace tessilon {

/// The high-score slot of one game type, rule mode and deck: the device's best,
/// this week's and the all-time best the service reported, and a score saved here
/// that the service has not accepted yet.
class HighscoreVO : public platform::mvc::Record {
 public:
  static constexpr const char* ALIAS = "com.kestrowain.tessilon.model.vo.HighscoreVO";

  HighscoreVO();
  HighscoreVO(std::int32_t gameType, std::int32_t gameMode, std::int32_t coinDeck);

  /// The numbers and a clone of every entry (no pending score stays none).
  [[nodiscard]] std::shared_ptr<HighscoreVO> clone() const;
  /// Appends the slot's "score" element (mode, type, deck and the pending score's
  /// uuid, name, date, points, level) to `parent`; nothing without a pending score.
  /// Texts are escaped by the XML writer, so a name cannot add elements.
  bool toXML(pugi::xml_node& parent) const;

  void describe(platform::amf3::Fields& fields);

  std::int32_t gameMode = 0;
  std::int32_t gameType = 0;
  std::int32_t coinDeck = 0;
  HighscoreEntryPtr localRecord;   ///< the device's best; always present
  HighscoreEntryPtr weeklyRecord;  ///< this week's best as last loaded; always present
  HighscoreEntryPtr worldRecord;   ///< the all-time best as last loaded; always present
  HighscoreEntryPtr syncRecord;    ///< waiting for upload, or none
};

using HighscorePtr = std::shared_ptr<HighscoreVO>;

}  // namespace tessilon
