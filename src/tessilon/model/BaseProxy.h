#pragma once

#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/mvc/Proxy.h"

namespace tessilon {

class ITracker;

/// Base of every proxy: a log prefix, the tracker and the logged, pooled send.
class BaseProxy : public platform::mvc::Proxy {
 public:
  explicit BaseProxy(std::string proxyName);

  void onRegister() override;
  void onRemove() override;

  /// Logs the send (secrets masked) and sends through the facade.
  void sendNotification(const std::string& name, platform::mvc::Body body = {}, std::string type = {});

 protected:
  [[nodiscard]] ITracker& tracker() const;
  void log(const std::string& message, const std::vector<platform::mvc::Body>& parameters = {}) const;

  std::string _logPrefix;  ///< "[PROXY] " + name + " - "
};

}  // namespace tessilon
