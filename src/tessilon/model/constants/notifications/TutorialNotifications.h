#pragma once

namespace tessilon {

/// The tutorial's steps.
/// The identifier is what code writes; the value is what travels and is matched.
struct TutorialNotifications {
  static constexpr const char* TUTORIAL_FORBID_ALL_ACTIONS = "TUTORIAL_FORBID_ALL_ACTIONS";
  static constexpr const char* TUTORIAL_ALLOW_ALL_ACTIONS = "TUTORIAL_ALLOW_ALL_ACTIONS";
  static constexpr const char* TUTORIAL_ALLOW_PASS = "TUTORIAL_ALLOW_PASS";
  static constexpr const char* USER_DRAGS_INVALID_NUMBER = "TUTORIAL_USER_DRAGS_INVALID_NUMBER";
  static constexpr const char* NOT_DROP_ENABLED = "TUTORIAL_NOT_DROP_ENABLED";
  static constexpr const char* INVALID_DROP = "TUTORIAL_INVALID_DROP";
  static constexpr const char* INCORRECT_DROP_TARGET = "TUTORIAL_INCORRECT_DROP_TARGET";
  static constexpr const char* GAME_ENDED = "TUTORIAL_GAME_ENDED";
};

}  // namespace tessilon
