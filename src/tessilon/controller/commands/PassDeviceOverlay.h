#pragma once

#include <memory>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The pass-the-device screen of two players on one device: at a hand-over the
/// screen goes modal with the pass text shown and the rack hidden; from 500 ms on,
/// the first touch that ends on the stage takes it away again.
///
/// One overlay for the whole program. It belongs to the match it was shown in:
/// cancel() (a new match, a restore, the end of the match) drops the pending wait
/// and the stage listener, and gives the screen back when the overlay was up, so a
/// match never starts on a modal screen. Its callbacks check that the game proxy
/// they were armed for still lives, so none acts on a later facade.
class PassDeviceOverlay {
 public:
  static constexpr int TOUCH_DELAY = 500;  ///< ms before a touch may dismiss it

  /// Shows the overlay (again): modal, "SHOW_PASS_DEVICE_TEXT" true, "HIDE_STORE_COINS".
  static void show();
  /// Removes it: not modal, "SHOW_PASS_DEVICE_TEXT" false, "SHOW_STORE_COINS".
  static void dismiss();
  /// Forgets the pending wait and the touch listener; when the overlay was up,
  /// dismisses it.
  static void cancel();
  /// The overlay is up (shown and not yet dismissed or cancelled).
  [[nodiscard]] static bool isShown();
  /// A touch listener is attached (tests).
  [[nodiscard]] static bool isListening();
  /// The overlay of one game lifetime (not shown), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();

 private:
  static void attachListener();
  /// Drops the wait and the listener; true when the overlay was up.
  static bool detach();
  static void restoreScreen();
};

}  // namespace tessilon
