#pragma once

namespace tessilon {

/// The player profile.
/// The identifier is what code writes; the value is what travels and is matched.
struct UserNotifications {
  static constexpr const char* TESSILONS_CHANGED = "TESSILONS_CHANGED";
  static constexpr const char* LEVEL_CHANGED = "LEVEL_CHANGED";
  static constexpr const char* MESSAGES_CHANGED = "MESSAGES_CHANGED";
  static constexpr const char* MESSAGES_UNREAD_CHANGED = "MESSAGES_UNREAD_CHANGED";
  static constexpr const char* THREADS_UPDATED = "USER_THREADS_UPDATED";
};

}  // namespace tessilon
