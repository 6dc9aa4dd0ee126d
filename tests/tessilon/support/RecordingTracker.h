#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tessilon/util/tracker/ITracker.h"

namespace tessilon::test {

/// Keeps the names of the analytics events logged, and the starts and stops of timed
/// events, in order.
class RecordingTracker : public ITracker {
 public:
  [[nodiscard]] bool active() const override { return true; }
  void setActive(bool) override {}
  void logEvent(const std::string& name, TrackerProperties properties = nullptr) override {
    events.push_back(name);
    lastProperties = properties;
  }
  void logError(const std::string&, const std::string&, const std::string& = "") override {}
  void startTimedEvent(const std::string& name, TrackerProperties = nullptr) override {
    timed.push_back("start " + name);
  }
  void stopTimedEvent(const std::string& name, TrackerProperties = nullptr) override {
    timed.push_back("stop " + name);
  }
  void setUserId(const std::string&) override {}
  void setUserInfo(int, const std::string&) override {}
  void startSession() override {}

  [[nodiscard]] bool logged(const std::string& name) const {
    return std::find(events.begin(), events.end(), name) != events.end();
  }

  std::vector<std::string> events;
  std::vector<std::string> timed;  ///< "start NAME" and "stop NAME", in order
  TrackerProperties lastProperties;
};

}  // namespace tessilon::test
