#pragma once

namespace tessilon {

/// Starting the tutorial, the same way for start-up and for the about screen's restart.
class TutorialUtil {
 public:
  /// Shows the overlay and sends the first "TUTORIAL_STEP_COMPLETED". The step counter
  /// goes back to 0 when the stored status is "not started"; start-up has saved the
  /// user record already. Needs the root view in the application state.
  static void start();
  /// Hides the open pop-up, lets a registered explanation go, stores the status
  /// "not started" (saved at once, so a run left halfway plays it again) and starts
  /// the tutorial from its first step.
  static void restart();
};

}  // namespace tessilon
