#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/GameVO.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// The saved match: the whole match and who was playing.
class SaveGameVO : public platform::mvc::Record {
 public:
  void describe(platform::amf3::Fields& fields);

  GamePtr game;
  std::string currentPlayerID;  ///< id of the player whose turn it is
  std::string myPlayerID;       ///< id of the device's own player
};

using SaveGamePtr = std::shared_ptr<SaveGameVO>;

}  // namespace tessilon
