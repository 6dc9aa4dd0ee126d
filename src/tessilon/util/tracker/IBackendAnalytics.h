#pragma once

#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// The game backend's analytics log as the tracker sees it.
class IBackendAnalytics {
 public:
  virtual ~IBackendAnalytics() = default;
  virtual void logEvent(const std::string& name, const platform::mvc::BodyMap& properties) = 0;
  virtual void logError(const std::string& errorId, const std::string& text) = 0;
};

}  // namespace tessilon
