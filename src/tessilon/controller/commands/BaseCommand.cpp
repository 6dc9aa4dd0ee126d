/*
 * Gives commands their shared plumbing: a prefixed log, a logged send through the facade, and
 * banner helpers. A banner helper asks MessageEffects for a name and a body and passes both to
 * sendNotification, so banners are logged like other sends.
 */
#include "tessilon/controller/commands/BaseCommand.h"

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/SafeLogText.h"

namespace tessilon {

// The prefix reads the member _name, because the parameter has been moved from by then. This
// relies on _name being declared before _logPrefix, since members are initialised in declaration
// order.
BaseCommand::BaseCommand(std::string name)
    : _name(std::move(name)), _logPrefix("[COMMAND] " + _name + " - ") {
  log("initialize");
}

void BaseCommand::execute(platform::mvc::Notification&) { log("execute"); }

void BaseCommand::sendNotification(const std::string& name, platform::mvc::Body body, std::string type) {
  // Must come before the send, which moves the body away. The check skips building the text when
  // logging is off.
  if (Log::enabled()) log(SafeLogText::sendLine(name, body));
  TessilonFacade::instance().sendNotification(name, std::move(body), std::move(type));
}

ITracker& BaseCommand::tracker() const { return TessilonFacade::tracker(); }

std::shared_ptr<IGameCenter> BaseCommand::gameCenter() const { return Constants::system().gameCenter; }

void BaseCommand::log(const std::string& message, const std::vector<platform::mvc::Body>& parameters) const {
  Log::log(_logPrefix, message, parameters);
}

void BaseCommand::showErrorMessageEffect(const std::string& message, double duration) {
  auto [name, body] = MessageEffects::error(message, duration);
  sendNotification(name, std::move(body));
}

void BaseCommand::showInfoMessageEffect(const std::string& message, double duration) {
  auto [name, body] = MessageEffects::info(message, duration);
  sendNotification(name, std::move(body));
}

void BaseCommand::showBusyMessageEffect(const std::string& message) {
  auto [name, body] = MessageEffects::busy(message);
  sendNotification(name, std::move(body));
}

void BaseCommand::hideBusyMessageEffect() {
  auto [name, body] = MessageEffects::hideBusy();
  sendNotification(name, std::move(body));
}

}  // namespace tessilon
