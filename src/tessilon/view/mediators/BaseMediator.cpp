/*
 * Routes incoming notifications by name to handlers in a table that is filled once, and sends
 * outgoing ones through the facade with a log line. The order is construct, initialize(),
 * register; asserts check it in debug builds. The banner helpers get a name and body from
 * MessageEffects and send them the same way as any other notification.
 */
#include "tessilon/view/mediators/BaseMediator.h"

#include <cassert>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/SafeLogText.h"

namespace tessilon {

// The argument is moved into the base, which is constructed first, so the prefix must read the
// name back through mediatorName() and not from the parameter.
BaseMediator::BaseMediator(std::string mediatorName)
    : platform::mvc::Mediator(std::move(mediatorName)),
      _logPrefix("[MEDIATOR] " + this->mediatorName() + " - ") {
  log("initialize");
}

void BaseMediator::initialize() {
  assert(!_initialized && "a mediator is initialised once");
  _initialized = true;
  // The proxies are still null while this runs. Handlers must therefore read the proxy members
  // when they are called and not capture copies of them here.
  initializeNotifications();
  _tableFixed = true;
  gameProxy = TessilonFacade::gameProxy();
  playerProxy = TessilonFacade::playerProxy();
  tessilonProxy = TessilonFacade::tessilonProxy();
  bitmapProxy = TessilonFacade::bitmapProxy();
  highscoreProxy = TessilonFacade::highscoreProxy();
  userProxy = TessilonFacade::userProxy();
}

std::vector<std::string> BaseMediator::listNotificationInterests() const {
  assert(_initialized && "initialize() a mediator before registering it");
  return _notifications;
}

void BaseMediator::handleNotification(platform::mvc::Notification& notification) {
  // The check comes first so that the text is not built when logging is off.
  if (Log::enabled()) log("handleNotification - " + notification.name());
  auto it = _handlers.find(notification.name());
  if (it == _handlers.end()) return;
  // The table is fixed after initialize(), so the entry outlives the call.
  const Handler& handler = it->second;
  if (handler.applyBody) {
    handler.handlerFunction(notification.body());
  } else {
    handler.handlerFunction(platform::mvc::Body());
  }
}

void BaseMediator::onRegister() { log("onRegister"); }

void BaseMediator::onRemove() { log("onRemove"); }

void BaseMediator::sendNotification(const std::string& name, platform::mvc::Body body, std::string type) {
  // The log line has to be made before the next statement, which moves the body away.
  if (Log::enabled()) log(SafeLogText::sendLine(name, body));
  TessilonFacade::instance().sendNotification(name, std::move(body), std::move(type));
}

void BaseMediator::addNotificationHandler(const std::string& name, std::function<void()> handler) {
  addNotificationHandler(
      name, [handler = std::move(handler)](const platform::mvc::Body&) { handler(); }, false);
}

void BaseMediator::addNotificationHandler(const std::string& name,
                                          std::function<void(const platform::mvc::Body&)> handler,
                                          bool applyBody) {
  assert(!_tableFixed && "handlers are added in initializeNotifications()");
  // A second handler under the same name would replace the first in the map and put the name on
  // the interest list twice.
  assert(!_handlers.count(name) && "one handler per name");
  _notifications.push_back(name);
  _handlers[name] = Handler{std::move(handler), applyBody};
}

ITracker& BaseMediator::tracker() const { return TessilonFacade::tracker(); }

void BaseMediator::log(const std::string& message, const std::vector<platform::mvc::Body>& parameters) const {
  Log::log(_logPrefix, message, parameters);
}

void BaseMediator::showErrorMessageEffect(const std::string& message, double duration) {
  auto [name, body] = MessageEffects::error(message, duration);
  sendNotification(name, std::move(body));
}

void BaseMediator::showInfoMessageEffect(const std::string& message, double duration) {
  auto [name, body] = MessageEffects::info(message, duration);
  sendNotification(name, std::move(body));
}

void BaseMediator::showBusyMessageEffect(const std::string& message) {
  auto [name, body] = MessageEffects::busy(message);
  sendNotification(name, std::move(body));
}

void BaseMediator::hideBusyMessageEffect() {
  auto [name, body] = MessageEffects::hideBusy();
  sendNotification(name, std::move(body));
}

}  // namespace tessilon
