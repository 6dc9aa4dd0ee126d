#pragma once

#include "tessilon/view/interfaces/ICoin.h"

namespace tessilon {

/// A rack tile: knows its slot and can carry the new-tile mark.
class IStoreCoin : public virtual ICoin {
 public:
  [[nodiscard]] virtual double newX() const = 0;
  [[nodiscard]] virtual double newY() const = 0;
  virtual void setNewX(double value) = 0;
  virtual void setNewY(double value) = 0;
  [[nodiscard]] virtual bool marked() const = 0;
  virtual void setMarked(bool value) = 0;
};

}  // namespace tessilon
