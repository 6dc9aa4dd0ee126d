/*
 * Keeps one shared mediators object for the whole program, replaced by install and lent out as a
 * raw pointer.
 */
#include "tessilon/controller/ViewHooks.h"

#include <utility>

namespace tessilon {

namespace {

std::shared_ptr<IViewMediators>& installed() {
  static std::shared_ptr<IViewMediators> mediators;
  return mediators;
}

}  // namespace

void ViewHooks::install(std::shared_ptr<IViewMediators> mediators) { installed() = std::move(mediators); }

// The pointer carries no ownership: a later install may destroy the object, so fetch it anew for
// each use.
IViewMediators* ViewHooks::mediators() { return installed().get(); }

}  // namespace tessilon
