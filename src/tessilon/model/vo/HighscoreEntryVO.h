#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// One score: who made it, on which platform, when, how many points, at which level.
class HighscoreEntryVO : public platform::mvc::Record {
 public:
  static constexpr const char* ALIAS = "com.kestrowain.tessilon.model.vo.HighscoreEntryVO";

  HighscoreEntryVO() { reset(); }

  /// Every field empty or 0.
  void reset();
  [[nodiscard]] std::shared_ptr<HighscoreEntryVO> clone() const;

  void describe(platform::amf3::Fields& fields);

  std::string uuid;  ///< the account id when logged in, else the device id
  std::string name;  ///< as entered when saving
  std::string os;    ///< platform name of the scoring device
  double date = 0;   ///< milliseconds since the Unix epoch
  std::int32_t points = 0;
  std::int32_t level = 0;  ///< the player's level when scoring
};

using HighscoreEntryPtr = std::shared_ptr<HighscoreEntryVO>;

}  // namespace tessilon
