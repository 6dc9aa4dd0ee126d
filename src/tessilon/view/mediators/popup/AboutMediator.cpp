/*
 * Reacts to the about screen's single select event, whose boolean body picks the action: true for
 * the feedback mail, false for replaying the tutorial. The listener lives from constructor to
 * destructor.
 */
#include "tessilon/view/mediators/popup/AboutMediator.h"

#include <any>

#include "platform/runtime/Browser.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/events/TessilonEvent.h"
#include "tessilon/view/tutorial/TutorialUtil.h"

namespace tessilon {

using platform::mvc::Body;

AboutMediator::AboutMediator(std::shared_ptr<IPopUpContent> content)
    : PopUpContentMediator(NAME, std::move(content)) {
  // The explicit this-> is needed: the parameter of the same name hides the method and has already
  // been moved from.
  _selectListener = this->content()->addEventListener(
      TessilonEvent::POPUP_SELECT, [this](platform::display::Event& event) { selected(event); });
}

AboutMediator::~AboutMediator() { content()->removeEventListener(_selectListener); }

std::string AboutMediator::feedbackMailUrl() {
  const auto& system = Constants::system();
  return platform::runtime::mailtoUrl(
      getString("email.feedback.address"),
      getString("email.feedback.title", {Body(system.platform), Body(system.version)}));
}

void AboutMediator::selected(platform::display::Event& event) {
  event.stopPropagation();
  const auto* body = std::any_cast<Body>(&event.data());
  // A missing body or one that is not a boolean does nothing, so it cannot be mistaken for false
  // and restart the tutorial.
  if (!body || !body->isBool()) return;
  if (body->asBool()) {
    // the frame stays open; the mail program comes up beside the game, and without one
    // the player is given the address to write to
    if (!platform::runtime::hasUrlHandler("mailto") || !platform::runtime::openUrl(feedbackMailUrl())) {
      log("no mail program for the feedback mail");
      showInfoMessageEffect(getString("email.feedback.nomail", {Body(getString("email.feedback.address"))}),
                            NO_MAIL_PROGRAM_SECONDS);
    }
  } else {
    TutorialUtil::restart();
  }
}

}  // namespace tessilon
