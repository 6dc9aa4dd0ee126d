#pragma once

#include <string>

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "ACTION_CHANGE_COINS" (a list of the hand's tiles): gives those tiles up for as
/// many new ones from the pool. The given-up tiles go back into the pool only
/// after the draw, so the new hand never holds one of them. A change does not count
/// as acting in the turn. A paid change overrides isAuthorized and applyCosts.
class ChangeCoinsCommand : public BaseCommand {
 public:
  explicit ChangeCoinsCommand(std::string name = "ChangeCoinsCommand") : BaseCommand(std::move(name)) {}
  void execute(platform::mvc::Notification& notification) override;

 protected:
  /// Holds the token and the change right, with changes left.
  [[nodiscard]] virtual bool isAuthorized();
  /// One change of the match used.
  virtual void applyCosts();
};

}  // namespace tessilon
