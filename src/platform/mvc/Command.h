#pragma once

#include <functional>
#include <memory>

#include "platform/mvc/Notification.h"

namespace tessilon::platform::mvc {

/// An action run for a notification.
class Command {
 public:
  virtual ~Command() = default;
  virtual void execute(Notification& notification) = 0;
};

using CommandPtr = std::shared_ptr<Command>;
using CommandFactory = std::function<CommandPtr()>;

}  // namespace tessilon::platform::mvc
