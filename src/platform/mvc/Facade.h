#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Notification.h"
#include "platform/mvc/Proxy.h"

namespace tessilon::platform::mvc {

/// The core of an MVC application: proxies by name, mediators by name with their
/// interests, and a command table by notification name.
///
/// Delivery of a notification calls every observer of its name, in the order the
/// observers were added, over a copy of the list taken when the delivery began:
///   - registering a command for a name adds one observer (the command executor),
///     once per name; commands are normally registered before any mediator, so
///     the command runs first;
///   - registering a mediator appends it behind the observers already there;
///   - a mediator registered during a delivery does not hear it; one removed
///     during it is still called when its turn in the copy comes.
/// A send made during a delivery is delivered completely before the sender goes
/// on. Exceptions are not caught: they end the delivery and reach the sender.
///
/// Call initialize() once after construction; it runs initializeModel,
/// initializeController and initializeView, which subclasses override.
class Facade {
 public:
  Facade() = default;
  virtual ~Facade() = default;
  Facade(const Facade&) = delete;
  Facade& operator=(const Facade&) = delete;

  // lifecycle
  void initialize();
  [[nodiscard]] bool isInitialized() const { return _initialized; }

  // proxies
  void registerProxy(std::shared_ptr<Proxy> proxy);
  [[nodiscard]] std::shared_ptr<Proxy> retrieveProxy(const std::string& name) const;
  [[nodiscard]] bool hasProxy(const std::string& name) const;
  std::shared_ptr<Proxy> removeProxy(const std::string& name);

  // mediators
  /// Ignored when a mediator of that name is already registered.
  void registerMediator(const std::shared_ptr<Mediator>& mediator);
  [[nodiscard]] std::shared_ptr<Mediator> retrieveMediator(const std::string& name) const;
  [[nodiscard]] bool hasMediator(const std::string& name) const;
  std::shared_ptr<Mediator> removeMediator(const std::string& name);

  // commands
  /// Maps a notification name to a command factory; a second registration of the
  /// name replaces the factory without adding a second observer.
  void registerCommand(const std::string& name, CommandFactory factory);
  [[nodiscard]] bool hasCommand(const std::string& name) const;
  void removeCommand(const std::string& name);
  /// The factory of a name, or an empty function.
  [[nodiscard]] CommandFactory commandFactory(const std::string& name) const;

  // notifications
  /// Makes a notification and delivers it. Subclasses may pool the objects.
  virtual void sendNotification(const std::string& name, Body body = {}, std::string type = {});
  /// Delivers a notification to every observer of its name.
  void notifyObservers(Notification& notification);

 protected:
  virtual void initializeModel() {}
  virtual void initializeController() {}
  virtual void initializeView() {}
  /// Runs the command mapped to the notification's name. The default makes a new
  /// command object for every run.
  virtual void executeCommand(Notification& notification);

 private:
  struct Observer {
    std::shared_ptr<Mediator> mediator;  ///< null for the command executor
  };

  std::map<std::string, std::shared_ptr<Proxy>> _proxies;
  std::map<std::string, std::shared_ptr<Mediator>> _mediators;
  std::map<std::string, CommandFactory> _commands;
  std::map<std::string, std::vector<Observer>> _observers;
  bool _initialized = false;
};

}  // namespace tessilon::platform::mvc
