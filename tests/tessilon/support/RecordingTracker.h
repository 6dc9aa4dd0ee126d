#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tessilon/util/tracker/ITracker.h"

namespace tessilon::test {

/// Keeps the names of the analytics events logged, in order.
class RecordingTracker : public ITracker {
 public:
  [[nodiscard]] bool active() const override { return true; }
  void setActive(bool) override {}
  void logEvent(const std::string& name, TrackerProperties properties = nullptr) override {
    events.push_back(name);
    lastProperties = properties;
  }
  void logError(const std::string&, const std::string&, const std::string& = "") override {}
  void startTimedEvent(const std::string&, TrackerProperties = nullptr) override {}
  void stopTimedEvent(const std::string&, TrackerProperties = nullptr) override {}
  void setUserId(const std::string&) override {}
  void setUserInfo(int, const std::string&) override {}
  void startSession() override {}

  [[nodiscard]] bool logged(const std::string& name) const {
    return std::find(events.begin(), events.end(), name) != events.end();
  }

  std::vector<std::string> events;
  TrackerProperties lastProperties;
};

}  // namespace tessilon::test
