#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ServiceSlot.h"
#include "tessilon/interfaces/IServerTime.h"

namespace tessilon {

/// A clock based on the game backend's time, never on the device's date.
///
/// Until a server time is cached, each call asks the backend (a second call
/// while the first is open asks again; each answer replaces the cache and goes
/// to its own caller). Once cached, a call moves the cached date forward by the
/// monotonic milliseconds since the last call and answers at once with that same
/// object: callers read its time right away.
class SecureTimer {
 public:
  struct Date {
    std::int64_t time = 0;  ///< milliseconds since 1970-01-01 UTC
  };
  using DatePtr = std::shared_ptr<Date>;
  using ResultHandler = std::function<void(const DatePtr& date)>;
  using ErrorHandler = std::function<void(const std::string& message, int code)>;

  static constexpr int NO_SERVICE = -1;  ///< error code when no backend clock is installed

  /// Either handler may be empty.
  static void getTime(const ResultHandler& resultHandler, const ErrorHandler& errorHandler);

  /// The backend clock and the monotonic clock to use; also forgets the cache.
  static void setServices(std::shared_ptr<IServerTime> serverTime,
                          std::shared_ptr<const platform::runtime::Clock> clock);
  /// Forgets the cached date and the services (tests).
  static void reset();
  /// The timer of one game lifetime (no services, nothing cached), until the scope goes.
  [[nodiscard]] static platform::runtime::ServiceScope make();
};

}  // namespace tessilon
