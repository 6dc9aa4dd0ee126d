#pragma once

#include <memory>

#include "platform/display/Event.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"

namespace tessilon {

/// The about screen's mediator: opens the feedback mail in the desktop's mail program
/// (or, without one, shows the address to write to) and plays the tutorial again.
/// Handles no notifications.
class AboutMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "AboutMediator";
  /// Long enough to read and note the address.
  static constexpr double NO_MAIL_PROGRAM_SECONDS = 8;

  explicit AboutMediator(std::shared_ptr<IPopUpContent> content);
  ~AboutMediator() override;

  /// The feedback mail link: the address, and the subject naming platform and version,
  /// percent-encoded so that no text can add fields to the link.
  [[nodiscard]] static std::string feedbackMailUrl();

 private:
  void selected(platform::display::Event& event);

  IEventDispatcher::ListenerId _selectListener = 0;
};

}  // namespace tessilon
