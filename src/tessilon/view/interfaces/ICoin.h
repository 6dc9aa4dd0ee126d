#pragma once

#include "platform/display/DisplayObject.h"
#include "tessilon/model/vo/CoinVO.h"

namespace tessilon {

/// A tile view of the board, the rack or the drag layer: shows one tile or field record.
class ICoin {
 public:
  virtual ~ICoin() = default;

  [[nodiscard]] virtual const CoinPtr& data() const = 0;
  /// Stores the record and redraws once the tile's images exist.
  virtual void setData(CoinPtr coin) = 0;

  /// The display object behind the view (position, alpha, touchability, stage).
  [[nodiscard]] virtual platform::display::DisplayObject& displayObject() = 0;
  /// Stage point of the tile box's centre (45, 40 in tile coordinates).
  [[nodiscard]] virtual platform::display::Point globalCenter() const = 0;
};

}  // namespace tessilon
