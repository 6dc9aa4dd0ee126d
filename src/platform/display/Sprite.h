#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DrawCache.h"

namespace tessilon::platform::display {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

/// The plain container that views derive from.
///
/// flatten() records how the children draw at the next frame and from then on draws that
/// recording, moved, scaled and faded with the sprite: changes inside it (children,
/// their positions, textures, text) show only at the next flatten(). Hit tests and
/// bounds always use the live children. unflatten() returns to live drawing.
class Sprite : public DisplayObjectContainer {
 public:
  /// Records the children again at the next draw (and keeps drawing the recording).
  void flatten();
  void unflatten();
  [[nodiscard]] bool isFlattened() const { return _flattened; }

  void draw(Painter& painter, const RenderState& state) override;

 private:
  bool _flattened = false;
  bool _recordPending = false;        ///< the next draw records
  std::unique_ptr<DrawCache> _cache;  ///< while flattened
};

}  // namespace tessilon::platform::display
