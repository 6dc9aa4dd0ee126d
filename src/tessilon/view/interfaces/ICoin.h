#pragma once

#include "platform/display/DisplayObject.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/view/interfaces/IDisplayObject.h"

namespace tessilon {

/// A tile view of the board, the rack or the drag layer: shows one tile or field record.
class ICoin : public virtual IDisplayObject {
 public:
  ~ICoin() override = default;

  [[nodiscard]] virtual const CoinPtr& data() const = 0;
  /// Stores the record and redraws once the tile's images exist.
  virtual void setData(CoinPtr coin) = 0;
};

}  // namespace tessilon
