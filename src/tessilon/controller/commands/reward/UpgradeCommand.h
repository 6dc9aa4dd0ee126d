#pragma once

#include <cstdint>

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

class UserProxy;

/// Base of the commands that buy one upgrade of the user record (body: the item, its
/// parameter the new value): checks the balance, logs the purchase, applies it, charges,
/// saves and tells the power-up views.
class UpgradeCommand : public BaseCommand {
 public:
  using BaseCommand::BaseCommand;
  void execute(platform::mvc::Notification& notification) final;

 protected:
  /// The analytics event and the property that carries the value.
  [[nodiscard]] virtual const char* eventName() const = 0;
  [[nodiscard]] virtual const char* valueProperty() const = 0;
  virtual void apply(UserProxy& user, std::int32_t value) = 0;
};

}  // namespace tessilon
