/*
 * Passes busy messages and the request to close on to the frame mediator given to setOwner();
 * while no owner is set, these calls do nothing, so a content mediator also works without a frame.
 */
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

#include <utility>

#include "tessilon/view/mediators/PopUpMediator.h"

namespace tessilon {

PopUpContentMediator::PopUpContentMediator(std::string mediatorName, std::shared_ptr<IPopUpContent> content)
    : BaseMediator(std::move(mediatorName)), _content(std::move(content)) {}

void PopUpContentMediator::showBusyMessage(const std::string& text) {
  if (_owner) _owner->showBusyMessage(text);
}

void PopUpContentMediator::hideBusyMessage(bool animated) {
  if (_owner) _owner->hideBusyMessage(animated);
}

void PopUpContentMediator::hidePopUp() {
  if (_owner) _owner->hidePopUp();
}

}  // namespace tessilon
