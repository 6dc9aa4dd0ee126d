/*
 * Runs the command registered for a notification's name, reusing the idle object in the pool when
 * there is one.
 */
#include "tessilon/Controller.h"

#include "tessilon/TessilonFacade.h"

namespace tessilon {

Controller& Controller::getInstance() { return TessilonFacade::instance().controller(); }

void Controller::executeCommand(platform::mvc::Notification& notification) {
  const std::string name = notification.name();  // the command may rename a pooled notification
  platform::mvc::CommandPtr command;
  auto slot = _commandPool.find(name);
  if (slot != _commandPool.end() && slot->second) {
    // Moving the object out leaves the slot null, so a nested run of this name makes its own.
    command = std::move(slot->second);
  } else {
    auto factory = _facade.commandFactory(name);
    if (!factory) return;
    command = factory();
  }
  command->execute(notification);
  // Looked up again, since the slot may not have existed before or a nested run may have filled
  // it.
  auto& after = _commandPool[name];
  if (!after) after = std::move(command);
}

platform::mvc::CommandPtr Controller::pooledCommand(const std::string& name) const {
  auto it = _commandPool.find(name);
  return it == _commandPool.end() ? nullptr : it->second;
}

}  // namespace tessilon
