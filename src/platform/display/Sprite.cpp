/*
 * Draws children either live or from a recording. Flattening only raises flags; the next draw
 * fills the cache by running the normal container drawing with the cache as painter, then replays
 * it under the current state. An unusable recording falls back to live drawing.
 */
#include "platform/display/Sprite.h"

namespace tessilon::platform::display {

void Sprite::flatten() {
  _flattened = true;
  // Flattening again keeps the existing cache object and refills it.
  _recordPending = true;
  markDamaged();
}

void Sprite::unflatten() {
  _flattened = false;
  _recordPending = false;
  _cache.reset();
  markDamaged();
}

void Sprite::draw(Painter& painter, const RenderState& state) {
  if (!_flattened) {
    DisplayObjectContainer::draw(painter, state);
    return;
  }
  // Children that inherit the blend mode were recorded with the old one: record again.
  if (!_cache || _recordPending || _cache->inherited() != state.blendMode) {
    if (!_cache) _cache = std::make_unique<DrawCache>();
    _cache->begin(state.blendMode);
    DisplayObjectContainer::draw(*_cache, _cache->base());
    _recordPending = false;
  }
  if (!_cache->usable()) {
    DisplayObjectContainer::draw(painter, state);
    return;
  }
  _cache->replay(painter, state);
}

}  // namespace tessilon::platform::display
