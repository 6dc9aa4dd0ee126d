#pragma once

#include <cstdint>
#include <string>

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon {

/// "CREATE_NEW_GAME" (a GameMetaVO): builds a new local match (players, board, pool,
/// first hands of five tiles below 16, the clock of a time attack), remembers its
/// kind as the user's last created match and hands the turn to the first player.
/// Whatever still ran for the previous match is stopped first.
class CreateGameCommand : public BaseCommand {
 public:
  CreateGameCommand() : BaseCommand("CreateGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// Player i of a new match of the game type, named with the bundle's texts.
  [[nodiscard]] static PlayerPtr makePlayer(std::int32_t gameType, int index);
  /// The inactive-missions reminder is due: no tutorial, single player or against the
  /// computer, a free mission slot and the user's warning switched on.
  [[nodiscard]] static bool shouldRemindOfInactiveMissions(std::int32_t gameType);

 protected:
  /// Shows the inactive-missions reminder over the game on the tutorial overlay.
  virtual void showInactiveMissionsReminder();

 private:
  void trackAction(const GameMetaVO& game);
};

}  // namespace tessilon
