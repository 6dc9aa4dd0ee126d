/*
 * Records painter calls as commands and later issues them again on another painter. Call begin()
 * first, draw the subtree with the state from base(), then check usable() before calling replay().
 */
#include "platform/display/DrawCache.h"

#include "platform/display/Texture.h"

namespace tessilon::platform::display {

void DrawCache::begin(BlendMode inherited) {
  _commands.clear();
  _inherited = inherited;
  _usable = true;
}

void DrawCache::fillRect(const RenderState& state, const Rectangle& local, std::uint32_t color) {
  _commands.push_back({Kind::Rect, state, local, {}, color, nullptr});
}

void DrawCache::drawTexture(const RenderState& state, const Texture& texture, const Rectangle& local,
                            const Rectangle& sourceRegion, std::uint32_t tint) {
  // The lock gives nothing when no shared pointer owns the texture, and the whole recording is
  // then marked unusable until the next begin().
  auto held = texture.weak_from_this().lock();
  if (!held) {
    _usable = false;
    return;
  }
  _commands.push_back({Kind::Texture, state, local, sourceRegion, tint, std::move(held)});
}

void DrawCache::pushClip(const Rectangle& targetRect) {
  _commands.push_back({Kind::PushClip, {}, targetRect, {}, 0, nullptr});
}

void DrawCache::popClip() { _commands.push_back({Kind::PopClip, {}, {}, {}, 0, nullptr}); }

void DrawCache::replay(Painter& target, const RenderState& state) const {
  for (const Command& c : _commands) {
    switch (c.kind) {
      case Kind::Rect:
        target.fillRect({c.state.matrix.concat(state.matrix), c.state.alpha * state.alpha, c.state.blendMode},
                        c.rect, c.color);
        break;
      case Kind::Texture:
        target.drawTexture(
            {c.state.matrix.concat(state.matrix), c.state.alpha * state.alpha, c.state.blendMode}, *c.texture,
            c.rect, c.source, c.color);
        break;
      case Kind::PushClip:
        target.pushClip(state.matrix.transformBounds(c.rect));
        break;
      case Kind::PopClip:
        target.popClip();
        break;
    }
  }
}

}  // namespace tessilon::platform::display
