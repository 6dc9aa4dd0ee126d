/*
 * Gives a proxy its log prefix and routes its sends, log lines and store failures to the shared
 * facade and log. A send is logged first and then moved into the facade. A store failure is
 * logged, then passed on to the main proxy if one exists.
 */
#include "tessilon/model/BaseProxy.h"

#include "platform/runtime/FileStore.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/SafeLogText.h"

namespace tessilon {

// Reads the name back from the base, since the parameter is already moved from when _logPrefix is
// built.
BaseProxy::BaseProxy(std::string name)
    : platform::mvc::Proxy(std::move(name)), _logPrefix("[PROXY] " + this->proxyName() + " - ") {
  log("initialize");
}

void BaseProxy::onRegister() { log("onRegister"); }

void BaseProxy::onRemove() { log("onRemove"); }

void BaseProxy::sendNotification(const std::string& name, platform::mvc::Body body, std::string type) {
  if (Log::enabled()) log(SafeLogText::sendLine(name, body));
  TessilonFacade::instance().sendNotification(name, std::move(body), std::move(type));
}

ITracker& BaseProxy::tracker() const { return TessilonFacade::tracker(); }

void BaseProxy::log(const std::string& message, const std::vector<platform::mvc::Body>& parameters) const {
  Log::log(_logPrefix, message, parameters);
}

void BaseProxy::warn(const std::string& message, const std::vector<platform::mvc::Body>& parameters) const {
  Log::warn(_logPrefix, message, parameters);
}

std::shared_ptr<platform::runtime::LocalStore> BaseProxy::makeFileStore() {
  return std::make_shared<platform::runtime::FileStore>(
      platform::runtime::userDataFolder(), [](const std::string& line) { Log::warn("[STORE] ", line); });
}

void BaseProxy::storeNotWritten(const std::string& storeName) const {
  warn("store \"{0}\" not written; progress is not being saved", {storeName});
  // The lookup may give null; the warning above is then the only report.
  if (auto app = TessilonFacade::tessilonProxy()) app->progressNotSaved();
}

}  // namespace tessilon
