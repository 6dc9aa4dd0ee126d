#pragma once

#include "tessilon/controller/commands/BaseCommand.h"

namespace tessilon {

/// "PASS_TO_NEXT_PLAYER": takes the outgoing player's token and rights, moves the
/// turn to the next seat and opens the incoming player's turn (rights, status
/// PLAYING, the token unless a time attack's clock has run out). Readiness to fold
/// passes on with the turn. With two players on one device the incoming player
/// becomes the own player and the pass-the-device overlay shows.
class PassToNextPlayerCommand : public BaseCommand {
 public:
  PassToNextPlayerCommand() : BaseCommand("PassToNextPlayerCommand") {}
  void execute(platform::mvc::Notification& notification) override;
};

}  // namespace tessilon
