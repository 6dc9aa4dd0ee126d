#pragma once

namespace tessilon {

/// The game's process-wide state — the facade with its proxies and mediators, the
/// message polling, the screen's juggler, the pools, the loaded pictures and the fonts
/// registered from them — let go of in one order: what holds display objects first,
/// the pictures and fonts they draw with after. The program calls it while its renderer
/// still exists, so nothing is left for the static destructors, whose order between
/// files is not defined (tests call it between tests).
class GameLifetime {
 public:
  /// Wires the layers together for what is made from now on: the controller's command
  /// table into the facade, and the view's mediators for the commands that start screens.
  /// The program calls it before the facade starts; tests before each test.
  static void install();
  static void release();
};

}  // namespace tessilon
