#include "tessilon/model/BaseProxy.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/SafeLogText.h"

namespace tessilon {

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

}  // namespace tessilon
