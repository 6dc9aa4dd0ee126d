#include "tessilon/util/FlattenUtil.h"

#include <exception>
#include <memory>

#include "platform/display/Event.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

namespace {

void flattenNow(platform::display::Sprite& sprite) {
  try {
    sprite.flatten();
  } catch (const std::exception& error) {
    TessilonFacade::tracker().logError("0", error.what(), "");
  }
}

}  // namespace

void FlattenUtil::safeFlatten(const std::shared_ptr<platform::display::Sprite>& sprite) {
  if (!sprite) return;
  if (sprite->stage()) {
    flattenNow(*sprite);
    return;
  }
  // One listener, removed when it fires; it holds the sprite weakly so a sprite
  // that never reaches the stage can still go away.
  auto id = std::make_shared<platform::display::ListenerId>();
  std::weak_ptr<platform::display::Sprite> weak = sprite;
  *id = sprite->addEventListener(platform::display::Event::ADDED_TO_STAGE,
                                 [weak, id](platform::display::Event&) {
                                   auto target = weak.lock();
                                   if (!target) return;
                                   target->removeEventListener(*id);
                                   flattenNow(*target);
                                 });
}

}  // namespace tessilon
