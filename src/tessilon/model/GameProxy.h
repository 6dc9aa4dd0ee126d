#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "tessilon/model/BaseProxy.h"
#include "tessilon/model/ai/IAIController.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/MoveVO.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/model/vo/SaveGameVO.h"

namespace tessilon::platform::runtime {
class EventLoop;
class LocalStore;
class Timer;
}  // namespace tessilon::platform::runtime

namespace tessilon::platform::amf3 {
class ClassRegistry;
}

namespace tessilon {

/// The running match: one GameVO with its board, tile pool, players, computer
/// controllers, undo stack, state and time-attack clock. Builds the board and pool,
/// draws tiles, keeps the fields' drop-enabled flags true to the drop rules, moves
/// the turn, names winner and loser, pauses, resumes, ends, saves and restores.
///
/// Reads without a match give the defaults noted; other operations need a match.
class GameProxy : public BaseProxy {
 public:
  static constexpr const char* NAME = "GameProxy";
  static constexpr const char* ALIAS_PREFIX = "com.kestrowain.tessilon";

  using RandomSource = std::function<double()>;  ///< uniform draws in [0, 1)
  using Bytes = std::vector<std::uint8_t>;
  /// Enciphers and deciphers the saved match's bytes; none on failure (no key, not ours).
  struct Cipher {
    std::function<std::optional<Bytes>(const Bytes&)> encrypt;
    std::function<std::optional<Bytes>(const Bytes&)> decrypt;
  };

  GameProxy();
  ~GameProxy() override;

  /// The class aliases of the saved match's records; idempotent.
  static void registerClassAliases(platform::amf3::ClassRegistry& registry);

  // services; the application sets them once, tests replace them
  void setEventLoop(platform::runtime::EventLoop* loop) { _loop = loop; }
  [[nodiscard]] platform::runtime::EventLoop* eventLoop() const { return _loop; }
  /// Replaces the game's random source (Random) for this proxy.
  void setRandomSource(RandomSource random) { _random = std::move(random); }
  /// One uniform draw in [0, 1) from the game's source.
  [[nodiscard]] double randomDraw() const;
  void setLocalStore(std::shared_ptr<platform::runtime::LocalStore> store) { _store = std::move(store); }
  /// Replaces the cipher (CryptUtil's byte variants).
  void setCipher(Cipher cipher) { _cipher = std::move(cipher); }

  // the match
  [[nodiscard]] const GamePtr& vo() const { return _game; }
  /// Replaces the match, no notification.
  void setVo(GamePtr game);
  [[nodiscard]] const std::vector<PlayerPtr>& players() const;
  [[nodiscard]] BoardPtr board() const;
  [[nodiscard]] std::int32_t gameMode() const;  ///< 0 without a match
  void setGameMode(std::int32_t value);         ///< "GAME_MODE_CHANGED" on every write
  [[nodiscard]] std::int32_t gameType() const;  ///< 3 without a match
  void setGameType(std::int32_t value);         ///< "GAME_TYPE_CHANGED" on every write
  [[nodiscard]] std::int32_t coinDeck() const;  ///< 0 without a match
  void setCoinDeck(std::int32_t value);         ///< "COIN_DECK_CHANGED" on every write
  [[nodiscard]] bool numberSet() const;
  void setNumberSet(bool value);
  [[nodiscard]] PlayerPtr currentPlayer() const;
  /// Advances the turn to the next seat (the first after the last) and gives that player.
  PlayerPtr nextPlayer();
  [[nodiscard]] int numCoins() const;
  [[nodiscard]] const std::vector<CoinPtr>& coins() const;  ///< the pool; empty without a match
  [[nodiscard]] bool hasLastMove() const;
  /// The first player, unless the second of the first two has more points.
  [[nodiscard]] PlayerPtr winner() const;
  /// The other of the first two players; none with fewer than two.
  [[nodiscard]] PlayerPtr looser() const;
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] bool isPaused() const;
  [[nodiscard]] double remainingTime() const;
  /// Stores, sends "REMAINING_TIME_CHANGED" (0 when negative) and, below 0, "END_GAME_TIME_ATTACK".
  void setRemainingTime(double value);

  // kind of match
  [[nodiscard]] bool isSinglePlayer() const;
  [[nodiscard]] bool isMultiplayer() const;
  [[nodiscard]] bool isOnline() const;
  [[nodiscard]] bool isComputerOpponent() const;
  [[nodiscard]] bool isTimeAttack() const;

  // building a match
  /// Forgets the match and stops the clock.
  void clear();
  /// A new empty match, made current; the previous one is dropped without clearing.
  GamePtr createGame();
  /// Builds the fields from the layout (board and mode default to the match's).
  void createBoardLayout(const std::vector<std::vector<Constants::LayoutField>>& layout,
                         BoardPtr board = nullptr, bool sendNotifications = true,
                         std::optional<std::int32_t> gameMode = std::nullopt);
  /// Appends `quantity` pool tiles of each row's number (target defaults to the match's pool).
  void createGameCoinStore(const std::vector<Constants::StoreEntry>& store,
                           std::vector<CoinPtr>* target = nullptr);
  void addCoin(CoinPtr coin);
  /// Appends the player and sends "PLAYER_JOINED_GAME"; a local computer player gets a controller.
  void addPlayer(const PlayerPtr& player);
  [[nodiscard]] std::shared_ptr<IAIController> getAIController(const std::string& playerId) const;
  [[nodiscard]] bool didAllPlayersFold() const;

  // identities, unique within the match
  /// A tile id no tile or field of the match has.
  [[nodiscard]] std::int32_t createCoinId();
  /// A local player id (decimal text) no player of the match has.
  [[nodiscard]] std::string createPlayerId() const;

  // playing
  /// Draws and removes one pool tile, each tile below the bound with equal chance.
  /// When no tile is below the bound it draws from the whole pool, so the draw always
  /// ends. None from an empty pool.
  CoinPtr getRandomCoin(std::optional<std::int32_t> bound = std::nullopt);
  /// Puts a number on a field, sends "COIN_UPDATED_ON_BOARD", updates the drop flags;
  /// true while some field holds no number.
  bool setCoinOnBoard(std::int32_t row, std::int32_t column, std::int32_t number, std::int32_t type);
  /// Sets each free field's drop flag to whether it has a valid neighbour pair;
  /// "COIN_DROP_ENABLED_CHANGED" per change when notify. True while a free field exists.
  bool updateBoardCoinEnabledFlags(bool notify = true, BoardPtr board = nullptr,
                                   std::optional<std::int32_t> gameMode = std::nullopt);
  void addLastMove(MovePtr move);
  MovePtr getLastMove();
  void resetLastMoves();
  void pause();
  void resume();
  /// The time-attack clock: repeating, one tick each 1000 ms; made on first use.
  platform::runtime::Timer& getTimer();
  /// Ends the match and forgets the saved match.
  void endGame();

  // the saved match
  /// Writes the match with the own and current player ids; nothing without an own
  /// player or for an online match.
  void saveGame();
  [[nodiscard]] bool hasSavedGame() const;
  /// The saved match, or none when there is none or it does not decipher, decode or
  /// pass the structural check (`error`, when given, says why).
  [[nodiscard]] SaveGamePtr getSaveGame(std::string* error = nullptr) const;
  /// Why a decoded saved match cannot be played, or none when it is sound.
  [[nodiscard]] static std::optional<std::string> checkSaveGame(const SaveGameVO& save);
  /// The largest number a tile or board field holds in play (the pool's and layout's).
  [[nodiscard]] static std::int32_t maxTileNumber();

  // bounds of a saved match's numbers: far beyond play, short of any overflow
  static constexpr double MAX_SAVED_POINTS = 1e9;
  static constexpr double MAX_SAVED_MULTIPLIER = 8;  ///< the drop's cap on the chain
  static constexpr double MAX_SAVED_CHANGES = 100;
  static constexpr double MAX_SAVED_REMAINING_TIME = 3600000;  ///< an hour of time attack, in ms

 private:
  void tick();
  void rebuildUsedIds();
  [[nodiscard]] platform::runtime::LocalStore& store() const;
  [[nodiscard]] std::optional<Bytes> encrypt(Bytes bytes) const;
  [[nodiscard]] std::optional<Bytes> decrypt(Bytes bytes) const;

  GamePtr _game;                                                  ///< the current match, or none
  std::unique_ptr<platform::runtime::Timer> _timer;               ///< the time-attack clock
  platform::runtime::EventLoop* _loop = nullptr;                  ///< not owned; outlives the proxy
  RandomSource _random;                                           ///< empty: Random
  mutable std::shared_ptr<platform::runtime::LocalStore> _store;  ///< made on first use
  Cipher _cipher;                                                 ///< empty: CryptUtil
  std::unordered_set<std::int32_t> _usedCoinIds;                  ///< ids of the match's tiles and fields
};

}  // namespace tessilon
