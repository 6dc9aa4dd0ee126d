/*
 * Forwards events and errors to the backend analytics while the tracker is active, and measures
 * timed events itself. startTimedEvent() notes the clock time under the event's name;
 * stopTimedEvent() takes that entry out, adds the duration and sends the result through
 * logEvent().
 */
#include "tessilon/util/tracker/BackendTracker.h"

#include <cstdio>

namespace tessilon {

BackendTracker::BackendTracker(std::string gameId, std::string applicationKey,
                               std::shared_ptr<IBackendAnalytics> backend,
                               std::shared_ptr<const platform::runtime::Clock> clock)
    : _gameId(std::move(gameId)),
      _applicationKey(std::move(applicationKey)),
      _backend(std::move(backend)),
      _clock(std::move(clock)) {}

void BackendTracker::logEvent(const std::string& name, TrackerProperties properties) {
  if (!_active || !_backend) return;
  _backend->logEvent(name, properties ? *properties : platform::mvc::BodyMap{});
}

void BackendTracker::logError(const std::string& errorId, const std::string& message,
                              const std::string& stackTrace) {
  if (!_active || !_backend) return;
  _backend->logError(errorId, message + stackTrace);
}

void BackendTracker::startTimedEvent(const std::string& name, TrackerProperties) {
  if (!_active) return;
  // Starting a name again before it is stopped overwrites its start time, so the duration counts
  // from the latest start.
  _timedEvents[name] = _clock->nowMs();
}

void BackendTracker::stopTimedEvent(const std::string& name, TrackerProperties properties) {
  if (!_active) return;
  auto it = _timedEvents.find(name);
  // A stop without a matching start logs nothing.
  if (it == _timedEvents.end()) return;
  const double seconds = static_cast<double>(_clock->nowMs() - it->second) / 1000.0;
  _timedEvents.erase(it);
  // A map handed in is changed in place, so the caller sees the added entry too.
  if (!properties) properties = std::make_shared<platform::mvc::BodyMap>();
  char text[32];
  // The duration travels as text in seconds: a start at 1000 ms and a stop at 3500 ms give "2.50".
  std::snprintf(text, sizeof text, "%.2f", seconds);
  (*properties)["eventDuration"] = std::string(text);
  logEvent(name, properties);
}

void BackendTracker::setUserId(const std::string&) {}

void BackendTracker::setUserInfo(int, const std::string&) {}

void BackendTracker::startSession() {
  if (!_active) return;
  _sessionRunning = true;
}

}  // namespace tessilon
