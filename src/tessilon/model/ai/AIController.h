#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tessilon/model/ai/IAIController.h"

namespace tessilon::platform::amf3 {
class Fields;
}

namespace tessilon {

class GameProxy;

/// Plays one local computer player: each time its timer completes it drops the
/// best-ranked tile (or, by chance, a random one), changes its whole hand, passes
/// or folds, by sending the same notifications the screen sends for a human. No
/// lookahead: only the drops of the present hand on the present board are ranked.
///
/// Of its state only `player` and `thinkingTimeSkipped` are stored with a match;
/// the level parameters come back from the game type (AIFactory::configure).
class AIController : public IAIController {
 public:
  /// Added to the result of a move onto an operator field.
  static constexpr double SPECIAL_ARITHMETIC_ADD = 1000;

  using RandomSource = std::function<double()>;  ///< uniform draws in [0, 1)

  /// A controller of level 0 that never changes (what a restore decodes first).
  AIController();
  AIController(std::int32_t difficulty, bool doesChange, double suddenPassProbability,
               double notBestMoveProbability);
  ~AIController() override;

  // level
  void configure(std::int32_t difficulty, bool doesChange, double suddenPassProbability,
                 double notBestMoveProbability);
  [[nodiscard]] std::int32_t difficulty() const override { return _difficulty; }
  [[nodiscard]] bool doesChange() const { return _doesChange; }
  [[nodiscard]] double suddenPassProbability() const { return _suddenPassProbability; }
  [[nodiscard]] double notBestMoveProbability() const { return _notBestMoveProbability; }
  [[nodiscard]] bool changedInPreviousRound() const { return _changedInPreviousRound; }

  // IAIController
  [[nodiscard]] PlayerPtr player() const override { return _player; }
  void setPlayer(PlayerPtr player) override { _player = std::move(player); }
  void setThinkingTimeSkipped(bool skipped) override { _thinkingTimeSkipped = skipped; }
  [[nodiscard]] bool thinkingTimeSkipped() const override { return _thinkingTimeSkipped; }
  /// Made on first use on the game proxy's event loop.
  [[nodiscard]] platform::runtime::Timer& timer() override;
  void playSingleMove() override;
  [[nodiscard]] std::vector<Move> calculatePossibleMoves(const BoardVO& board,
                                                         const std::vector<CoinPtr>& coins,
                                                         std::int32_t gameMode) override;

  /// Replaces the random source (default: the game proxy's).
  void setRandomSource(RandomSource random) { _random = std::move(random); }

  // ranking
  /// The first hit's tile number, x2 on a double and x3 on a triple field, times the
  /// chain multiplier, times the number of hits.
  [[nodiscard]] static double dropHitResult(const std::vector<DropHitPtr>& dropHits, double pointsMultiplier);
  /// For i from n-1 down to 1, swaps i with floor(draw x (n-1)): the same range for
  /// every i, so two entries always swap. Kept exactly so, as the game always did.
  static void shuffle(std::vector<Move>& moves, const RandomSource& random);

  void describe(platform::amf3::Fields& fields);

 private:
  [[nodiscard]] double draw() const;
  /// The drop just sent changed nothing: the player still holds the token and the tile.
  [[nodiscard]] static bool dropRefused(const GameProxy& game, const PlayerPtr& player, std::int32_t tileId);
  /// The change just sent changed nothing: the player still holds the token and the tiles given.
  [[nodiscard]] static bool changeRefused(const GameProxy& game, const PlayerPtr& player,
                                          const std::vector<std::int32_t>& given);
  /// Ends a turn without a move: a pass, or a fold when the pool is empty or the player
  /// is ready to fold without having played.
  static void passOrFold(const GameProxy& game, const PlayerVO& player);

  PlayerPtr _player;
  std::int32_t _difficulty = 0;
  bool _doesChange = false;
  double _suddenPassProbability = 0;     ///< chance of not playing although moves exist
  double _notBestMoveProbability = 0;    ///< chance of a random move instead of the best
  bool _changedInPreviousRound = false;  ///< set by a change, cleared by a drop
  bool _thinkingTimeSkipped = false;
  RandomSource _random;                                    ///< empty: the game proxy's source
  std::unique_ptr<platform::runtime::Timer> _timer;        ///< one-shot; its completion plays a move
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  ///< a send may end this controller
};

}  // namespace tessilon
