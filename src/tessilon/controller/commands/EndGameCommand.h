#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tessilon/controller/commands/BaseCommand.h"
#include "tessilon/model/online/OnlineGameVO.h"
#include "tessilon/model/vo/PlayerVO.h"

namespace tessilon {

/// "END_GAME" and "END_GAME_TIME_ATTACK": closes the match, takes every player's
/// rights, names the winner (and, on one device, the local human with the most
/// points as the own player), pays the currency reward, counts the win statistics
/// and asks for the game-end screen ("DISPLAY_GAME_END_DIALOG"). During the tutorial
/// it only tells the tutorial ("TUTORIAL_GAME_ENDED").
///
/// An online match is closed on the game backend first (checkOnlineGame): the
/// ender stores it as ended and hands it to the other player, whose client books
/// its own result and deletes the record (endOnlineGame). Each client books only
/// its own player's rating; a result already booked is never booked again.
class EndGameCommand : public BaseCommand, public std::enable_shared_from_this<EndGameCommand> {
 public:
  static constexpr double WIN_BONUS_MULTIPLIER = 1.5;
  static constexpr double TIME_ATTACK_ENDED_POINTS = 300;  ///< more than this counts "timeAttackEnded"

  EndGameCommand() : BaseCommand("EndGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// Percent of my points paid by rule mode: classic 16, extended 10, minimal 20, else 0.
  [[nodiscard]] static double calculateRewardPercentage(std::int32_t gameMode);
  /// 1.5 when my player won a match that is neither single player nor time attack.
  [[nodiscard]] static double calculdateBonusMutliplier(const PlayerPtr& winner, const PlayerPtr& myPlayer,
                                                        std::int32_t gameType);
  /// My points x percentage / 100 x multiplier, cut towards zero; 0 without my player.
  [[nodiscard]] static std::int32_t calculateReward(const PlayerPtr& myPlayer, double percentage,
                                                    double multiplier);

 protected:
  void endCurrentGame(bool isTimeAttack);
  void endGame(bool isTimeAttack);
  /// Takes every player's token and rights; returns the winner. The current player
  /// is the last of the list afterwards.
  PlayerPtr revokePlayerRights();
  void grantReward(std::int32_t reward);
  void increaseMissionValues(const PlayerPtr& winner, const PlayerPtr& myPlayer, bool isTimeAttack);
  void showEndGameDialog(const PlayerPtr& myPlayer, std::int32_t gameMode, double bonusMultiplier,
                         std::int32_t reward, double rewardPercentage);

  // the online path: closing the match on the game backend
  /// Stores the running online match as ended, owned by the other player, books
  /// the own result, then calls `done` (reward, missions, end screen).
  virtual void checkOnlineGame(const std::function<void()>& done);
  /// Ends a match the other player has ended: books the own result, deletes the
  /// record, pays the reward and, with showEndDialog, shows the end screen.
  virtual void endOnlineGame(const platform::mvc::Body& onlineGame, bool showEndDialog);
  /// Reads the own booked rating change of the ended match (the server books both
  /// players when it ends) and shows it; with sendMessage the other player is told
  /// (with that player's own booked change). `done` gets the booked tessilons.
  void grantELO(const OnlineGamePtr& onlineGame, bool sendMessage, bool markBooked,
                const std::function<void(bool booked, int reward)>& done = nullptr);
};

}  // namespace tessilon
