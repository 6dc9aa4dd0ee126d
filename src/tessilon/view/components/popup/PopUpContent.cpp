#include "tessilon/view/components/popup/PopUpContent.h"

#include <utility>

#include "tessilon/TessilonFacade.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

PopUpContent::PopUpContent(std::string name) : TessilonSprite(std::move(name)) {}

void PopUpContent::cleanUpOnClose() {
  if (tracksDisplayTime()) TessilonFacade::tracker().stopTimedEvent("display_popup_" + viewName());
}

void PopUpContent::prepareBeforeShow() {
  if (tracksDisplayTime()) TessilonFacade::tracker().startTimedEvent("display_popup_" + viewName());
}

void PopUpContent::updateLayout(const Rectangle& area) {
  _bounds = area;
  platform::display::Sprite::setPosition(area.x, area.y);
}

}  // namespace tessilon
