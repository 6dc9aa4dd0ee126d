#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Body.h"
#include "platform/mvc/Proxy.h"

namespace tessilon {

class ITracker;

namespace platform::runtime {
class LocalStore;
}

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
  /// Always written (see Log::warn): for damaged and unwritable stores.
  void warn(const std::string& message, const std::vector<platform::mvc::Body>& parameters = {}) const;
  /// The stores on disk in the user's data folder, reporting into the log.
  [[nodiscard]] static std::shared_ptr<platform::runtime::LocalStore> makeFileStore();
  /// A store could not be written: logged, and the player told (once a run)
  /// that progress is not being saved.
  void storeNotWritten(const std::string& storeName) const;

  std::string _logPrefix;  ///< "[PROXY] " + name + " - "
};

}  // namespace tessilon
