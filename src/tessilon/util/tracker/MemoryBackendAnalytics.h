#pragma once

#include <string>
#include <vector>

#include "tessilon/util/tracker/IBackendAnalytics.h"

namespace tessilon {

/// Keeps what would go to the backend's analytics and sends nothing; serves
/// until the online client exists, and in tests.
class MemoryBackendAnalytics : public IBackendAnalytics {
 public:
  struct Event {
    std::string name;
    platform::mvc::BodyMap properties;
  };
  struct Error {
    std::string errorId;
    std::string text;
  };

  void logEvent(const std::string& name, const platform::mvc::BodyMap& properties) override {
    events.push_back({name, properties});
  }
  void logError(const std::string& errorId, const std::string& text) override {
    errors.push_back({errorId, text});
  }

  std::vector<Event> events;  ///< in the order logged
  std::vector<Error> errors;  ///< in the order logged
};

}  // namespace tessilon
