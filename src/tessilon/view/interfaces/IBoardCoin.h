#pragma once

#include "tessilon/view/interfaces/ICoin.h"

namespace tessilon {

/// A board tile: a field that can carry the mark of a recent drop.
class IBoardCoin : public virtual ICoin {
 public:
  [[nodiscard]] virtual bool marked() const = 0;
  /// True puts the mark overlay over the tile, false takes it off.
  virtual void setMarked(bool value) = 0;
};

}  // namespace tessilon
