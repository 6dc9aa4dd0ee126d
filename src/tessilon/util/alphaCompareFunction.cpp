/*
 * Orders display objects by alpha alone: 0.8 against 0.3 gives -1, and equal alphas tie.
 */
#include "tessilon/util/alphaCompareFunction.h"

namespace tessilon {

int alphaCompareFunction(const platform::display::DisplayObject& a,
                         const platform::display::DisplayObject& b) {
  if (a.alpha() > b.alpha()) return -1;
  if (a.alpha() < b.alpha()) return 1;
  return 0;
}

}  // namespace tessilon
