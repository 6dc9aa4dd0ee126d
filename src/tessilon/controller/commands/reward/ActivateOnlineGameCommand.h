#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "REWARD_ACTIVATE_ONLINE_GAME" (body the slot item, its parameter the pending online request): marks the
/// request as having a bought slot and hands it on; the price is charged when the online match is made.
class ActivateOnlineGameCommand : public BaseCommand {
 public:
  ActivateOnlineGameCommand() : BaseCommand("ActivateOnlineGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
