#pragma once

#include <map>
#include <string>

#include "platform/mvc/Command.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Notification.h"

namespace tessilon {

/// Runs commands with one reusable command object per notification name.
///
/// A run takes the name's pooled object out of its slot (or makes one from the
/// command table), executes it, and puts it back only if the slot is still
/// empty. So a command keeps its fields between runs, and a nested notification
/// of the same name, sent while the command runs, gets a second object, which
/// then keeps the slot; the outer one is dropped when it finishes. A command that
/// throws is not put back.
class Controller {
 public:
  /// `facade` holds the command table; it outlives the controller.
  explicit Controller(const platform::mvc::Facade& facade) : _facade(facade) {}

  /// The facade's controller.
  static Controller& getInstance();

  void executeCommand(platform::mvc::Notification& notification);

  /// The object waiting in a name's slot, or null (tests).
  [[nodiscard]] platform::mvc::CommandPtr pooledCommand(const std::string& name) const;

 private:
  const platform::mvc::Facade& _facade;
  std::map<std::string, platform::mvc::CommandPtr> _commandPool;  ///< name to its idle object
};

}  // namespace tessilon
