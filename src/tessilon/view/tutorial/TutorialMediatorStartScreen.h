#pragma once

#include <cstdint>

#include "tessilon/view/tutorial/BaseTutorialMediator.h"

namespace tessilon {

/// The first step: creates the scripted match with its prepared hand, shows the welcome
/// with the star-fire shower, and offers to leave the tutorial through the login button.
/// Done by a touch ending on the speech bubble.
class TutorialMediatorStartScreen : public BaseTutorialMediator {
 public:
  explicit TutorialMediatorStartScreen(std::shared_ptr<ITutorialLayer> layer)
      : BaseTutorialMediator(std::move(layer)) {}

  static constexpr const char* LOGIN_EVENT = "tutorial_login_instead";
  static constexpr int LEAVE_STEP = 99;  ///< past the last step: the driver ends the tutorial
  /// The prepared hand, in order.
  static constexpr std::int32_t HAND[] = {6, 6, 7, 8, 14};

  void activate() override;
  void deactivate() override;

 private:
  void loginInstead(platform::display::Event& event);
  void removeListeners();

  platform::display::ListenerId _touchListener = 0;
  platform::display::ListenerId _loginListener = 0;
};

}  // namespace tessilon
