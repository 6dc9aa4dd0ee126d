#pragma once

namespace tessilon::platform::display {

/// How an object's pixels combine with what is drawn below them.
/// Auto takes the parent's mode (the stage's is Normal).
enum class BlendMode {
  Auto,    ///< inherit from the parent
  Normal,  ///< source over destination by the source's alpha
  None,    ///< replace the destination (opaque backgrounds: cheaper)
  Add,     ///< add the source, weighted by its alpha (glows)
};

}  // namespace tessilon::platform::display
