#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon {

/// The one owner of the game's process-wide services. Making it makes their states in
/// the order they depend on each other: settings, clocks and the log; the random source,
/// the timers and the cipher key; texts and the platform configuration; the backend
/// client and the stores; the loaded pictures and the view's pools and factories; the
/// facade with its proxies and mediators; the message polling and push channel. The
/// static accessors (Clocks::monotonic(), GameBackend::backend(), TessilonFacade::
/// instance() and the rest) read the states this lifetime holds; a few (the facade, the
/// polling, the pools) fill theirs on first use, so what a program or a test installs
/// first (a backend, a store, a clock) is what they are made with.
///
/// Releasing (or destroying) it lets go of them in the reverse order: what holds display
/// objects before the pictures and fonts they draw with, the facade before the backend
/// and stores its proxies use, the log and the clocks last. The program releases it
/// while its renderer still exists, so nothing is left for the static destructors.
///
/// A second lifetime made while one lives (a test's own) holds states of its own until
/// it goes, then the first one's are read again; lifetimes end in the reverse order of
/// making.
class GameLifetime {
 public:
  GameLifetime();
  ~GameLifetime();
  GameLifetime(const GameLifetime&) = delete;
  GameLifetime& operator=(const GameLifetime&) = delete;

  /// Lets go of every service, last made first; a second call does nothing.
  void release();
  [[nodiscard]] bool isReleased() const { return _services.empty(); }

  /// The services held, in the order they were made.
  [[nodiscard]] std::vector<std::string> services() const;

  /// Called with each service's name right after it is let go of (tests).
  using ReleaseObserver = std::function<void(const std::string& service)>;
  void setReleaseObserver(ReleaseObserver observer) { _observer = std::move(observer); }

 private:
  void add(platform::runtime::ServiceScope scope) { _services.push_back(std::move(scope)); }

  std::vector<platform::runtime::ServiceScope> _services;  ///< in the order made
  ReleaseObserver _observer;
};

}  // namespace tessilon
