/*
 * Cuts a region out of a parent texture by translating it into source pixels and sharing the
 * parent's source. Nested cuts work the same way, because each level starts from its parent's
 * region and placement.
 */
#include "platform/display/SubTexture.h"

#include <cassert>

namespace tessilon::platform::display {
namespace {

// The parent's pixels that a region of its picture covers, in source pixels.
Rectangle toSource(const Texture& parent, const Rectangle& region) {
  const Rectangle placed = parent.placement();
  // Trimmed-away parts have no pixels, so they are clipped off before the shift. With a placement
  // at 4 and a base at 100, a region at 10 starts at source 106.
  const Rectangle stored = region.intersection(placed);
  const Rectangle& base = parent.region();
  return {base.x + stored.x - placed.x, base.y + stored.y - placed.y, stored.width, stored.height};
}

}  // namespace

// The base reads the parent before the member takes it over, so the parent must not be null.
SubTexture::SubTexture(TexturePtr parent, const Rectangle& region, std::optional<Rectangle> frame)
    : Texture(parent->source(), toSource(*parent, region), frame), _parent(std::move(parent)) {}

TexturePtr SubTexture::make(TexturePtr parent, const Rectangle& region, std::optional<Rectangle> frame) {
  assert(parent && "a sub-texture needs a parent");
  return std::make_shared<SubTexture>(std::move(parent), region, frame);
}

}  // namespace tessilon::platform::display
