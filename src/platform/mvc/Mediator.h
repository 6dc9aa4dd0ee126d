#pragma once

#include <string>
#include <vector>

#include "platform/mvc/Notification.h"

namespace tessilon::platform::mvc {

/// View glue registered under a name. Its interest list is read once, when it is
/// registered; build it before registering.
class Mediator {
 public:
  explicit Mediator(std::string name) : _mediatorName(std::move(name)) {}
  virtual ~Mediator() = default;

  [[nodiscard]] const std::string& mediatorName() const { return _mediatorName; }

  [[nodiscard]] virtual std::vector<std::string> listNotificationInterests() const { return {}; }
  virtual void handleNotification(Notification& notification) { (void)notification; }
  virtual void onRegister() {}
  virtual void onRemove() {}

 private:
  std::string _mediatorName;
};

}  // namespace tessilon::platform::mvc
