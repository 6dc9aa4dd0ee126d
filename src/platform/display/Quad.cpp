/*
 * Paints one solid rectangle over the unscaled bounds; scaling comes from the state's matrix.
 */
#include "platform/display/Quad.h"

namespace tessilon::platform::display {

void Quad::draw(Painter& painter, const RenderState& state) {
  painter.fillRect(state, localBounds(), _color);
}

}  // namespace tessilon::platform::display
