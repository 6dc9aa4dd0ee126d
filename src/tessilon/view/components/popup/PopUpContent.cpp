/*
 * Times how long a content is on show and stores the area it is given. Preparing starts the timed
 * event and cleaning up stops it, so an override of either has to call the base version.
 */
#include "tessilon/view/components/popup/PopUpContent.h"

#include <memory>
#include <utility>

#include "tessilon/TessilonFacade.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

PopUpContent::PopUpContent(std::string name) : TessilonSprite(std::move(name)) {}

// The event name must match the one started in prepareBeforeShow.
void PopUpContent::cleanUpOnClose() {
  if (tracksDisplayTime()) TessilonFacade::tracker().stopTimedEvent("display_popup_" + viewName());
}

void PopUpContent::prepareBeforeShow() {
  if (tracksDisplayTime()) TessilonFacade::tracker().startTimedEvent("display_popup_" + viewName());
}

// The field starts empty and without a parent: the caller sets its text and adds it.
platform::display::TextFieldPtr PopUpContent::makeText(double x, double y, double w, double h,
                                                       const std::string& font, double size,
                                                       std::uint32_t color, LabelStyle style) {
  auto field = std::make_shared<platform::display::TextField>(w, h, "", font, size, color);
  field->setHAlign(style.align);
  field->setVAlign(style.vAlign);
  field->setWordWrap(style.wrap);
  field->setAutoScale(true);
  field->setPosition(x, y);
  field->setTouchable(false);
  return field;
}

void PopUpContent::updateLayout(const Rectangle& area) {
  _bounds = area;
  platform::display::Sprite::setPosition(area.x, area.y);
}

}  // namespace tessilon
