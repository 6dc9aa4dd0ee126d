#pragma once

#include <memory>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// Properties of an analytics event; shared so a callee can add to the caller's map.
using TrackerProperties = std::shared_ptr<platform::mvc::BodyMap>;

/// Analytics: events, timed events, errors and sessions. Fire and forget: no call
/// fails towards its caller or returns anything to read.
class ITracker {
 public:
  virtual ~ITracker() = default;

  // state
  [[nodiscard]] virtual bool active() const = 0;
  virtual void setActive(bool active) = 0;

  // events
  virtual void logEvent(const std::string& name, TrackerProperties properties = nullptr) = 0;
  virtual void logError(const std::string& errorId, const std::string& message,
                        const std::string& stackTrace = "") = 0;
  virtual void startTimedEvent(const std::string& name, TrackerProperties properties = nullptr) = 0;
  /// Logs the event with "eventDuration" added to `properties` (a new map when null).
  virtual void stopTimedEvent(const std::string& name, TrackerProperties properties = nullptr) = 0;

  // user and session
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setUserInfo(int age, const std::string& gender) = 0;
  virtual void startSession() = 0;
};

}  // namespace tessilon
