#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/vo/CoinVO.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

/// The undo record of one drop.
class MoveVO : public platform::mvc::Record {
 public:
  struct PropertyValue {
    std::string property;
    double value = 0;
  };

  /// Defaults back; the same list object is emptied.
  void reset();
  void addPropertyValue(std::string property, double value);
  void describe(platform::amf3::Fields& fields);

  CoinPtr setCoin;                ///< the board's own field that received the number
  double displayedPoints = 0;     ///< points before the user's multiplier (what the effects show)
  double receivedPoints = 0;      ///< points actually added to the player
  double previousMultiplier = 1;  ///< the player's chain multiplier before the drop
  std::vector<PropertyValue> affectedProperties;  ///< statistics added by the drop, in order
};

using MovePtr = std::shared_ptr<MoveVO>;

}  // namespace tessilon
