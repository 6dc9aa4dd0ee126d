#pragma once

#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace tessilon::platform::display {

class Texture;

/// What applies to one object while it is drawn: where its local coordinates land in the
/// target (the stage or a render texture), its alpha with all ancestors', its blend mode.
struct RenderState {
  Matrix matrix;                            ///< local -> target coordinates
  double alpha = 1;                         ///< product of the alphas down the tree
  BlendMode blendMode = BlendMode::Normal;  ///< never Auto here
};

/// The drawing side a renderer offers the display list. Display objects describe
/// themselves with these calls; the renderer may batch them.
class Painter {
 public:
  virtual ~Painter() = default;

  /// A solid rectangle (local coordinates), colour 0xRRGGBB.
  virtual void fillRect(const RenderState& state, const Rectangle& local, std::uint32_t color) = 0;
  /// The source pixels `sourceRegion` of the texture stretched onto `local`, tinted by
  /// 0xRRGGBB (white leaves the picture unchanged).
  virtual void drawTexture(const RenderState& state, const Texture& texture, const Rectangle& local,
                           const Rectangle& sourceRegion, std::uint32_t tint) = 0;
  /// Limits drawing to a rectangle in target coordinates, within the current limit.
  virtual void pushClip(const Rectangle& targetRect) = 0;
  virtual void popClip() = 0;
};

}  // namespace tessilon::platform::display
