/*
 * Routes named notifications through observer lists kept per name. Registering a mediator or
 * command adds entries to those lists, removing one takes them out, and sending looks up the name
 * and walks a copy of its list. An entry with a mediator goes to that mediator, one without goes
 * through the command table. Register and remove hooks run after the tables are updated, so a hook
 * already sees the new state.
 */
#include "platform/mvc/Facade.h"

#include <algorithm>
#include <cassert>

namespace tessilon::platform::mvc {

// The flag is set before the hooks run, so isInitialized() is already true inside them. Commands
// registered in the controller step get their observers ahead of mediators registered in the view
// step.
void Facade::initialize() {
  assert(!_initialized && "a facade is initialised once");
  _initialized = true;
  initializeModel();
  initializeController();
  initializeView();
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
  assert(proxy);
  // The reference stays valid when onRegister() registers further proxies, since inserting into a
  // std::map moves no elements. A proxy already under this name is replaced.
  auto& slot = _proxies[proxy->proxyName()];
  slot = std::move(proxy);
  slot->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(const std::string& name) const {
  auto it = _proxies.find(name);
  return it == _proxies.end() ? nullptr : it->second;
}

bool Facade::hasProxy(const std::string& name) const { return _proxies.count(name) != 0; }

std::shared_ptr<Proxy> Facade::removeProxy(const std::string& name) {
  auto it = _proxies.find(name);
  if (it == _proxies.end()) return nullptr;
  auto proxy = it->second;
  _proxies.erase(it);
  proxy->onRemove();
  return proxy;
}

void Facade::registerMediator(const std::shared_ptr<Mediator>& mediator) {
  assert(mediator);
  const auto& name = mediator->mediatorName();
  if (_mediators.count(name)) return;
  _mediators[name] = mediator;
  // An interest listed twice adds two observers, so the mediator hears that notification twice.
  for (const auto& interest : mediator->listNotificationInterests()) {
    _observers[interest].push_back(Observer{mediator});
  }
  mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(const std::string& name) const {
  auto it = _mediators.find(name);
  return it == _mediators.end() ? nullptr : it->second;
}

bool Facade::hasMediator(const std::string& name) const { return _mediators.count(name) != 0; }

std::shared_ptr<Mediator> Facade::removeMediator(const std::string& name) {
  auto it = _mediators.find(name);
  if (it == _mediators.end()) return nullptr;
  auto mediator = it->second;
  _mediators.erase(it);
  for (auto obs = _observers.begin(); obs != _observers.end();) {
    auto& list = obs->second;
    // Matches by object, so the command executor's entry, whose mediator is null, stays.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Observer& o) { return o.mediator == mediator; }),
        list.end());
    obs = list.empty() ? _observers.erase(obs) : std::next(obs);
  }
  mediator->onRemove();
  return mediator;
}

void Facade::registerCommand(const std::string& name, CommandFactory factory) {
  assert(factory);
  // Must be read before the assignment, which creates the entry. A replaced command keeps its
  // place in the delivery order.
  const bool known = _commands.count(name) != 0;
  _commands[name] = std::move(factory);
  if (!known) _observers[name].push_back(Observer{nullptr});
}

bool Facade::hasCommand(const std::string& name) const { return _commands.count(name) != 0; }

void Facade::removeCommand(const std::string& name) {
  if (!_commands.erase(name)) return;
  auto obs = _observers.find(name);
  if (obs == _observers.end()) return;
  auto& list = obs->second;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Observer& o) { return !o.mediator; }),
             list.end());
  if (list.empty()) _observers.erase(obs);
}

CommandFactory Facade::commandFactory(const std::string& name) const {
  auto it = _commands.find(name);
  return it == _commands.end() ? CommandFactory{} : it->second;
}

void Facade::sendNotification(const std::string& name, Body body, std::string type) {
  Notification notification(name, std::move(body), std::move(type));
  notifyObservers(notification);
}

void Facade::notifyObservers(Notification& notification) {
  auto it = _observers.find(notification.name());
  if (it == _observers.end()) return;
  // The copy also shares ownership, so a mediator removed during the delivery stays alive for its
  // turn.
  const std::vector<Observer> snapshot = it->second;  // changes during delivery apply to later ones
  for (const auto& observer : snapshot) {
    if (observer.mediator) {
      observer.mediator->handleNotification(notification);
    } else {
      executeCommand(notification);
    }
  }
}

void Facade::executeCommand(Notification& notification) {
  // Looked up at run time: if an earlier observer removed the command, its entry is still in the
  // copied list and the empty factory ends the turn here.
  auto factory = commandFactory(notification.name());
  if (!factory) return;
  auto command = factory();
  command->execute(notification);
}

}  // namespace tessilon::platform::mvc
