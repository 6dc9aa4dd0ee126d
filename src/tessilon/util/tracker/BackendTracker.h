#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/Clock.h"
#include "tessilon/util/tracker/IBackendAnalytics.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {

/// The tracker that forwards to the game backend's analytics. Inactive when made;
/// while inactive every call returns at once.
class BackendTracker : public ITracker {
 public:
  /// `clock` times the timed events (milliseconds since the application started).
  BackendTracker(std::string gameId, std::string applicationKey, std::shared_ptr<IBackendAnalytics> backend,
                 std::shared_ptr<const platform::runtime::Clock> clock);

  [[nodiscard]] bool active() const override { return _active; }
  void setActive(bool active) override { _active = active; }

  void logEvent(const std::string& name, TrackerProperties properties = nullptr) override;
  /// Reaches the backend as the id and the message immediately followed by the stack trace.
  void logError(const std::string& errorId, const std::string& message,
                const std::string& stackTrace = "") override;
  void startTimedEvent(const std::string& name, TrackerProperties properties = nullptr) override;
  void stopTimedEvent(const std::string& name, TrackerProperties properties = nullptr) override;

  void setUserId(const std::string& userId) override;
  void setUserInfo(int age, const std::string& gender) override;
  void startSession() override;

  [[nodiscard]] bool sessionRunning() const { return _sessionRunning; }

 private:
  bool _active = false;
  std::string _gameId;          ///< kept for the backend; never read here
  std::string _applicationKey;  ///< a secret; never logged
  std::shared_ptr<IBackendAnalytics> _backend;
  std::shared_ptr<const platform::runtime::Clock> _clock;
  std::map<std::string, std::int64_t> _timedEvents;  ///< name to start time in ms
  bool _sessionRunning = false;
};

}  // namespace tessilon
