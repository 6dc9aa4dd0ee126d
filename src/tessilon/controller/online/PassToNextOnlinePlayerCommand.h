#pragma once

#include "tessilon/controller/online/OnlineGameCommand.h"

namespace tessilon {

/// "ONLINE_PASS_TO_NEXT_PLAYER": stores the move just played in the match record
/// and hands the record to the other player. Refused when the record was saved
/// since this device loaded it; a move after the 48 hours goes to the time-out step.
class PassToNextOnlinePlayerCommand : public OnlineGameCommand {
 public:
  static constexpr const char* STALE =
      "We're sorry, but this game has been updated since you started your round and can therefore not be "
      "saved. Please refresh this game!";
  static constexpr const char* NOT_SAVED = "The game could not be saved. Please try again!";

  PassToNextOnlinePlayerCommand() : OnlineGameCommand("PassToNextOnlinePlayerCommand") {}
  void execute(platform::mvc::Notification& notification) override;

 private:
  void loadGame_successHandler(const GamePtr& game, const OnlineGamePtr& record);
  void saveCurrentGame(const GamePtr& game, const OnlineGamePtr& record);
  void service_errorHandler();
};

}  // namespace tessilon
