#pragma once

#include <cstdint>

#include "tessilon/controller/online/OnlineGameCommand.h"
#include "tessilon/model/online/OnlineChallengeVO.h"
#include "tessilon/model/vo/GameVO.h"

namespace tessilon {

/// "ONLINE_CREATE_GAME" (a request {type, challenge, boughtGameSlot}): accepts the
/// challenge: the accepting player makes the starting match, stores it as its
/// owner (that player moves first) and deletes the challenge.
class CreateOnlineGameCommand : public OnlineGameCommand {
 public:
  static constexpr int HAND_SIZE = 5;
  static constexpr std::int32_t HAND_BOUND = 16;  ///< hand tiles are below this

  CreateOnlineGameCommand() : OnlineGameCommand("CreateOnlineGameCommand") {}
  void execute(platform::mvc::Notification& notification) override;

  /// The starting match of the challenge: board and pool of its mode, the
  /// challenger first and the challenged player second, both with a hand; the
  /// challenged player has the token.
  [[nodiscard]] static GamePtr prepareGame(const OnlineChallengeVO& challenge);
  static void provideCoins(GameVO& game, PlayerVO& player);
  /// A tile below `maxValue` taken from the pool at random; none when the pool has none.
  [[nodiscard]] static CoinPtr getRandomCoin(GameVO& game, std::int32_t maxValue);

 private:
  /// false when the limit stops the request ("ONLINE_MAXIMUM_REACHED" sent).
  bool checkGameSlot(const OnlineChallengePtr& challenge, const platform::mvc::Body& request);
  void createGame(const OnlineChallengePtr& challenge, bool hasBoughtGame);
};

}  // namespace tessilon
