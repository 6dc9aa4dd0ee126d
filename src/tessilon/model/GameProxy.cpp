/*
 * Holds the current match and carries out what changes it: building the board and tile pool,
 * seating players, drawing and placing tiles, running the time-attack clock, and saving and
 * loading. Changes go to the shared GameVO first and are then announced by notification. Tile ids
 * come from one set of used ids, which has to be rebuilt whenever another match is installed. A
 * save passes through encoding, encryption and the store; loading reverses that path, then checks
 * the result and rebuilds its derived parts before returning it. Getters mostly answer with a
 * default when no match is set, while methods that change the match generally need one.
 */
#include "tessilon/model/GameProxy.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/amf3/ClassRegistry.h"
#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Graph.h"
#include "platform/runtime/FileStore.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/ai/AIController.h"
#include "tessilon/model/ai/AIFactory.h"
#include "tessilon/model/constants/CoinDeckType.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/PlayerStatus.h"
#include "tessilon/model/constants/notifications/GameNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/BoardUtil.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/CryptUtil.h"
#include "tessilon/util/Random.h"
#include "tessilon/util/tracker/ITracker.h"

namespace tessilon {
namespace {

// The accessors return references, so without a match they need a vector that outlives the call.
// These two serve as that empty result.
const std::vector<PlayerPtr> kNoPlayers;
const std::vector<CoinPtr> kNoCoins;

// Draws again on a collision; after many misses (a broken source) it walks on from
// the last draw, so it always ends.
template <class Taken>
std::int64_t freeNumber(const std::function<double()>& draw, std::int64_t range, Taken taken) {
  constexpr int MAX_DRAWS = 64;
  std::int64_t candidate = 0;
  for (int i = 0; i < MAX_DRAWS; ++i) {
    double u = draw();
    // Written as a negated comparison so that NaN is caught too. A draw of 1.0 or more would give
    // a candidate equal to the range or beyond it; such draws count as 0.
    if (!(u >= 0.0) || u >= 1.0) u = 0.0;
    // With a range of 10, a draw of 0.57 gives floor(5.7), which is 5.
    candidate = static_cast<std::int64_t>(std::floor(u * static_cast<double>(range)));
    if (!taken(candidate)) return candidate;
  }
  // The modulo wraps the walk round, so it visits each number of the range once. In a range of 10
  // with the last draw at 8, it tries 8, 9, 0, 1 and so on up to 7.
  for (std::int64_t step = 0; step < range; ++step) {
    const std::int64_t next = (candidate + step) % range;
    if (!taken(next)) return next;
  }
  // Reached only when the walk found no free number; the result is then one that is already taken.
  return candidate;
}

// NaN never equals itself, so a plain comparison would report a change each time an unset time is
// set to NaN again.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// The aliases go into the global registry, the same one that saveGame() and getSaveGame() use, so
// they are in place before either can run on this object.
GameProxy::GameProxy() : BaseProxy(NAME) { registerClassAliases(platform::amf3::ClassRegistry::global()); }

GameProxy::~GameProxy() = default;

void GameProxy::registerClassAliases(platform::amf3::ClassRegistry& registry) {
  // AMF3 writes the alias of a typed object into the stream. Changing the prefix or one of the
  // names below would leave matches saved earlier unreadable.
  const std::string prefix = ALIAS_PREFIX;
  registry.registerClass<CoinVO>(prefix + ".model.vo.CoinVO");
  registry.registerClass<MoveVO>(prefix + ".model.vo.MoveVO");
  registry.registerClass<PlayerVO>(prefix + ".model.vo.PlayerVO");
  registry.registerClass<IAIController>(prefix + ".interfaces.IAIController");
  registry.registerClass<AIController>(prefix + ".controller.ai.AIController");
  registry.registerClass<GameVO>(prefix + ".model.vo.GameVO");
  registry.registerClass<SaveGameVO>(prefix + ".model.vo.SaveGameVO");
  // The application state registers the board too; the saved match cannot be read without it.
  registry.registerClass<BoardVO>(prefix + ".model.vo.BoardVO");
}

// A draw source set in _random replaces the general one, which makes tile draws and ids
// repeatable.
double GameProxy::randomDraw() const { return _random ? _random() : Random::next(); }

std::optional<GameProxy::Bytes> GameProxy::encrypt(Bytes bytes) const {
  // The two hooks of _cipher are tested separately. Anyone who sets one should set its
  // counterpart, or writing and reading would go through different ciphers.
  if (_cipher.encrypt) return _cipher.encrypt(bytes);
  std::string error;
  // Works in place on `bytes`, which is this method's own copy because the parameter is taken by
  // value.
  if (!CryptUtil::encryptBytes(bytes, &error)) {
    log("saveGame - " + error);
    return std::nullopt;
  }
  return bytes;
}

std::optional<GameProxy::Bytes> GameProxy::decrypt(Bytes bytes) const {
  if (_cipher.decrypt) return _cipher.decrypt(bytes);
  // A failure is not logged here; getSaveGame() turns the empty result into its own message.
  if (!CryptUtil::decryptBytes(bytes)) return std::nullopt;
  return bytes;
}

platform::runtime::LocalStore& GameProxy::store() const {
  // A store that was set beforehand is kept; otherwise the file store is made at the first access
  // and used from then on.
  if (!_store) _store = makeFileStore();
  return *_store;
}

// ---- the match ----

void GameProxy::setVo(GamePtr game) {
  _game = std::move(game);
  // Without this, createCoinId() could give a new tile the id of one that came with the installed
  // match.
  rebuildUsedIds();
}

// The reference points into the match itself, so it must not be kept across setVo(), createGame()
// or clear().
const std::vector<PlayerPtr>& GameProxy::players() const { return _game ? _game->players : kNoPlayers; }

BoardPtr GameProxy::board() const { return _game ? _game->board : nullptr; }

std::int32_t GameProxy::gameMode() const { return _game ? _game->gameMode : GameMode::CLASSIC; }

void GameProxy::setGameMode(std::int32_t value) {
  // The setter needs a match, unlike the getter with its default. The notification goes out even
  // if the value is the same as before.
  _game->gameMode = value;
  sendNotification(GameNotifications::GAME_MODE_CHANGED);
}

std::int32_t GameProxy::gameType() const { return _game ? _game->gameType : GameType::AI_NORMAL; }

void GameProxy::setGameType(std::int32_t value) {
  _game->gameType = value;
  sendNotification(GameNotifications::GAME_TYPE_CHANGED);
}

std::int32_t GameProxy::coinDeck() const { return _game ? _game->coinDeck : CoinDeckType::STANDARD; }

void GameProxy::setCoinDeck(std::int32_t value) {
  _game->coinDeck = value;
  sendNotification(GameNotifications::COIN_DECK_CHANGED);
}

bool GameProxy::numberSet() const { return _game && _game->numberSet; }

void GameProxy::setNumberSet(bool value) { _game->numberSet = value; }

PlayerPtr GameProxy::currentPlayer() const { return _game ? _game->currentPlayer() : nullptr; }

PlayerPtr GameProxy::nextPlayer() {
  if (_game->players.empty()) return nullptr;
  // Steps first and wraps afterwards: with two players, index 1 becomes 2 and then 0. A negative
  // index also ends at 0 or moves there, so the player is always looked up with a valid index.
  _game->currentPlayerIndex += 1;
  if (_game->currentPlayerIndex >= static_cast<std::int32_t>(_game->players.size()) ||
      _game->currentPlayerIndex < 0) {
    _game->currentPlayerIndex = 0;
  }
  return _game->currentPlayer();
}

int GameProxy::numCoins() const { return _game ? _game->numCoins() : 0; }

const std::vector<CoinPtr>& GameProxy::coins() const { return _game ? _game->coins : kNoCoins; }

bool GameProxy::hasLastMove() const { return _game && _game->hasLastMove(); }

PlayerPtr GameProxy::winner() const {
  const auto& all = players();
  if (all.empty()) return nullptr;
  if (all.size() < 2 || isSinglePlayer() || isTimeAttack()) return all[0];
  // On a tie the first player wins. looser() uses the same comparison with the results swapped, so
  // at 120 to 120 the first player wins and the second loses; the two methods have to change
  // together.
  return all[0]->points >= all[1]->points ? all[0] : all[1];
}

PlayerPtr GameProxy::looser() const {
  const auto& all = players();
  if (all.size() < 2 || isSinglePlayer() || isTimeAttack()) return nullptr;
  return all[0]->points >= all[1]->points ? all[1] : all[0];
}

bool GameProxy::isRunning() const { return _game && _game->state == GameVO::STATE_RUNNING; }

bool GameProxy::isPaused() const { return _game && _game->state == GameVO::STATE_PAUSED; }

double GameProxy::remainingTime() const {
  return _game ? _game->remainingTime : std::numeric_limits<double>::quiet_NaN();
}

void GameProxy::setRemainingTime(double value) {
  // Setting the same value again does nothing, so one expired time cannot announce the end of the
  // match twice.
  if (!_game || sameValue(_game->remainingTime, value)) return;
  _game->remainingTime = value;
  // Listeners never see a negative time, but the match keeps it. A value of -40 is stored as -40
  // and announced as 0, and then the end of the time attack follows. Exactly 0 does not end the
  // match yet.
  sendNotification(GameNotifications::REMAINING_TIME_CHANGED, value < 0 ? 0.0 : value);
  if (value < 0) {
    tracker().logEvent("end_game_time_attack");
    sendNotification(Notifications::END_GAME_TIME_ATTACK);
  }
}

bool GameProxy::isSinglePlayer() const { return _game && _game->gameType == GameType::SINGLE_PLAYER; }

bool GameProxy::isMultiplayer() const {
  if (!_game) return false;
  const auto t = _game->gameType;
  return t == GameType::DUAL_PLAYER || t == GameType::DUAL_P2P || t == GameType::DUAL_BATTLE ||
         t == GameType::ONLINE;
}

bool GameProxy::isOnline() const { return _game && _game->gameType == GameType::ONLINE; }

bool GameProxy::isComputerOpponent() const {
  // Relies on the computer kinds forming one unbroken run of values from AI_EASY to AI_VELMOTH.
  // rebuildDerived() makes the same assumption.
  return _game && _game->gameType >= GameType::AI_EASY && _game->gameType <= GameType::AI_VELMOTH;
}

bool GameProxy::isTimeAttack() const { return _game && _game->gameType == GameType::TIME_ATTACK; }

// ---- building ----

void GameProxy::clear() {
  _game = nullptr;
  _usedCoinIds.clear();
  // The timer is stopped but not destroyed, so getTimer() returns the same one for the next match.
  if (_timer) _timer->stop();
}

GamePtr GameProxy::createGame() {
  // A double holds whole numbers exactly up to 2 to the power of 53, so the millisecond count
  // loses nothing in the conversion.
  const double now = static_cast<double>(Clocks::wall().epochMs());
  _game = std::make_shared<GameVO>(now);
  _usedCoinIds.clear();
  return _game;
}

void GameProxy::rebuildUsedIds() {
  // Starts from nothing and then collects ids from the three places where a tile can lie: the
  // board, the pool and the hands. Missing entries are skipped, so this also copes with a match
  // that is only partly filled.
  _usedCoinIds.clear();
  if (!_game) return;
  if (_game->board) {
    for (const auto& c : _game->board->coins)
      if (c) _usedCoinIds.insert(c->id);
  }
  for (const auto& c : _game->coins)
    if (c) _usedCoinIds.insert(c->id);
  for (const auto& p : _game->players) {
    if (!p) continue;
    for (const auto& c : p->coins)
      if (c) _usedCoinIds.insert(c->id);
  }
}

std::int32_t GameProxy::createCoinId() {
  const auto id = static_cast<std::int32_t>(
      freeNumber([this] { return randomDraw(); }, CoinVO::ID_RANGE,
                 [this](std::int64_t n) { return _usedCoinIds.count(static_cast<std::int32_t>(n)) > 0; }));
  // The id is reserved at once, before a tile carries it, so two calls in a row cannot return the
  // same number. Drawing a tile from the pool does not release its id.
  _usedCoinIds.insert(id);
  return id;
}

std::string GameProxy::createPlayerId() const {
  auto taken = [this](std::int64_t n) {
    // Player ids are text, so the candidate is compared in its decimal form. Only seated players
    // count: an id is not reserved until its player has been added.
    const std::string text = std::to_string(n);
    return std::any_of(players().begin(), players().end(),
                       [&](const PlayerPtr& p) { return p && p->id == text; });
  };
  // Whole numbers 0 to 16777215: a draw times the range, rounded to the nearest.
  auto draw = [this] {
    const double scaled = std::round(randomDraw() * PlayerVO::LOCAL_ID_RANGE);
    // Scaled back below 1 because freeNumber() multiplies by the range again and treats 1 as an
    // invalid draw. A draw of 0.5 rounds to 8388608, becomes 0.5 after division by 16777216, and
    // comes out as 8388608 again.
    return scaled / (PlayerVO::LOCAL_ID_RANGE + 1.0);
  };
  return std::to_string(freeNumber(draw, PlayerVO::LOCAL_ID_RANGE + 1, taken));
}

void GameProxy::createBoardLayout(const std::vector<std::vector<Constants::LayoutField>>& layout,
                                  BoardPtr board, bool sendNotifications,
                                  std::optional<std::int32_t> gameMode) {
  if (!board) board = _game->board;
  for (std::size_t r = 0; r < layout.size(); ++r) {
    for (std::size_t c = 0; c < layout[r].size(); ++c) {
      const auto& entry = layout[r][c];
      // Row and column come from the position in the layout: the entry at layout[2][3] becomes the
      // field in row 2, column 3.
      auto coin = std::make_shared<CoinVO>(createCoinId(), static_cast<std::int32_t>(r),
                                           static_cast<std::int32_t>(c), entry.number, entry.type);
      coin->dropEnabled = entry.type == CoinType::TYPE_BOARD_NUMBER;
      board->addCoin(std::move(coin));
    }
  }
  // Runs only after the whole board is filled, because whether a free field takes a drop depends
  // on its neighbours. Single changes are not announced; BOARD_CREATED covers them all.
  updateBoardCoinEnabledFlags(false, board, gameMode.value_or(this->gameMode()));
  if (sendNotifications) sendNotification(GameNotifications::BOARD_CREATED);
}

void GameProxy::createGameCoinStore(const std::vector<Constants::StoreEntry>& stock,
                                    std::vector<CoinPtr>* target) {
  if (!target) target = &_game->coins;
  // Tiles are appended and the target is not emptied first. A row with number 5 and quantity 3
  // adds three separate tiles, each with its own id.
  for (const auto& row : stock) {
    for (std::int32_t i = 0; i < row.quantity; ++i) {
      target->push_back(
          std::make_shared<CoinVO>(createCoinId(), 0, 0, row.number, CoinType::TYPE_BANK_NUMBER));
    }
  }
}

void GameProxy::addCoin(CoinPtr coin) {
  if (!coin) return;
  // The id has to be read before the move in the next statement, which leaves `coin` empty.
  _usedCoinIds.insert(coin->id);
  _game->addCoin(std::move(coin));
}

void GameProxy::addPlayer(const PlayerPtr& player) {
  _game->addPlayer(player);
  // Sent before a computer player has its controller, so a listener that calls getAIController()
  // at this moment gets null for the new player.
  sendNotification(GameNotifications::PLAYER_JOINED_GAME, player);
  if (player->isControlledByAI && player->isControlledLocally) {
    // The controller is chosen by game type, so the type must be set before the players are added.
    auto controller = AIFactory::getAIController(_game->gameType);
    controller->setPlayer(player);
    _game->aiControllers.push_back(controller);
  }
}

std::shared_ptr<IAIController> GameProxy::getAIController(const std::string& playerId) const {
  if (!_game) return nullptr;
  for (const auto& controller : _game->aiControllers) {
    if (controller && controller->player() && controller->player()->id == playerId) return controller;
  }
  return nullptr;
}

bool GameProxy::didAllPlayersFold() const {
  // With no players, or no match, the result is true, because all_of holds for an empty range.
  return std::all_of(players().begin(), players().end(), [](const PlayerPtr& p) { return p->hasFolded; });
}

// ---- playing ----

CoinPtr GameProxy::getRandomCoin(std::optional<std::int32_t> bound) {
  auto& pool = _game->coins;
  if (pool.empty()) return nullptr;
  std::vector<std::size_t> candidates;
  if (bound) {
    // The bound is exclusive and the pool positions are collected, not the tiles. If no tile lies
    // below it, the draw falls back to the whole pool.
    for (std::size_t i = 0; i < pool.size(); ++i)
      if (pool[i]->number < *bound) candidates.push_back(i);
  }
  double u = randomDraw();
  if (!(u >= 0.0) || u >= 1.0) u = 0.0;
  std::size_t index;
  if (candidates.empty()) {
    index = static_cast<std::size_t>(std::floor(u * static_cast<double>(pool.size())));
  } else {
    // For a pool of 3, 8, 5 and a bound of 6, the candidates are positions 0 and 2. A draw of 0.7
    // gives floor(1.4), which is 1, and so position 2, the tile 5.
    index = candidates[static_cast<std::size_t>(std::floor(u * static_cast<double>(candidates.size())))];
  }
  return _game->removeCoinAt(index);
}

bool GameProxy::setCoinOnBoard(std::int32_t row, std::int32_t column, std::int32_t number,
                               std::int32_t type) {
  auto field = _game->board->getCoinAt(row, column);
  // A place that is not on the board changes no field, but the flags are still brought up to date,
  // so the result means the same in both cases: whether a free field is left.
  if (!field) return updateBoardCoinEnabledFlags(true);
  field->type = type;
  field->number = number;
  // Listeners get the new number here while the neighbours still carry their old drop flags; those
  // follow in the call below.
  sendNotification(GameNotifications::COIN_UPDATED_ON_BOARD, field);
  return updateBoardCoinEnabledFlags(true);
}

bool GameProxy::updateBoardCoinEnabledFlags(bool notify, BoardPtr board,
                                            std::optional<std::int32_t> gameMode) {
  if (!board) board = _game->board;
  const std::int32_t mode = gameMode.value_or(this->gameMode());
  bool freeField = false;
  for (const auto& field : board->coins) {
    if (field->holdsNumber()) continue;
    // Counts a field as free even if no tile can be dropped on it at present, so true means only
    // that the board is not full.
    freeField = true;
    const bool enabled = BoardUtil::hasValidNeighborPair(*board, *field, mode);
    if (enabled != field->dropEnabled) {
      // Only real changes are written and announced, which keeps the notifications down to the
      // fields whose state has switched.
      field->dropEnabled = enabled;
      if (notify) sendNotification(GameNotifications::COIN_DROP_ENABLED_CHANGED, field);
    }
  }
  return freeField;
}

void GameProxy::addLastMove(MovePtr move) {
  // Has to be read before the move is added, since afterwards the list is no longer empty. Further
  // moves leave the availability as it is and are not announced.
  const bool wasEmpty = !_game->hasLastMove();
  _game->addLastMove(std::move(move));
  if (wasEmpty) sendNotification(GameNotifications::LAST_MOVES_AVAILABLE_CHANGED);
}

MovePtr GameProxy::getLastMove() {
  MovePtr move = _game->getLastMove();
  sendNotification(GameNotifications::LAST_MOVES_AVAILABLE_CHANGED);
  return move;
}

void GameProxy::resetLastMoves() {
  _game->resetLastMoves();
  sendNotification(GameNotifications::LAST_MOVES_AVAILABLE_CHANGED);
}

void GameProxy::pause() {
  // An ended match stays ended; resume() keeps to the same rule.
  if (_game && _game->state != GameVO::STATE_ENDED) _game->state = GameVO::STATE_PAUSED;
}

void GameProxy::resume() {
  if (!_game || _game->state == GameVO::STATE_ENDED) return;
  // Behind the pop-up frame nothing runs, the time-attack clock above all: a match made or
  // resumed while it shows goes on when it closes.
  _game->state = TessilonFacade::tessilonProxy()->popUpShown ? GameVO::STATE_PAUSED : GameVO::STATE_RUNNING;
}

platform::runtime::Timer& GameProxy::getTimer() {
  if (!_timer) {
    // The loop must be set before the first call. The assert is compiled out when NDEBUG is
    // defined, so it does not replace that order.
    assert(_loop && "the game proxy needs an event loop for the time-attack clock");
    _timer = std::make_unique<platform::runtime::Timer>(*_loop, Constants::TIME_ATTACK_TIMER_TICK, 0);
    // The callback captures a bare `this`, which holds because the proxy itself owns the timer.
    _timer->onTimer([this] { tick(); });
  }
  return *_timer;
}

void GameProxy::tick() {
  if (!isRunning()) return;
  // Each tick takes off the nominal period, not the time measured, so ticks that arrive late do
  // not shorten the match further. The isRunning() test above also covers the case without a
  // match.
  setRemainingTime(_game->remainingTime - Constants::TIME_ATTACK_TIMER_TICK);
}

void GameProxy::endGame() {
  // The state is set first, so listeners to GAME_ENDED already see an ended match. The save is
  // removed before they are told, and hasSavedGame() no longer reports it.
  _game->state = GameVO::STATE_ENDED;
  if (hasSavedGame()) store().remove(Constants::SAVEGAME_SO_NAME);
  sendNotification(GameNotifications::GAME_ENDED);
}

// ---- the saved match ----

void GameProxy::saveGame() {
  auto playerProxy = TessilonFacade::playerProxy();
  // Returns without an error when there is nothing to save, when the own player is unknown, or
  // when the match is online.
  if (!_game || !playerProxy->myPlayer() || isOnline()) return;
  auto save = std::make_shared<SaveGameVO>();
  // Shares the live match instead of copying it; the encoder reads it as it stands at this moment.
  save->game = _game;
  save->myPlayerID = playerProxy->myPlayer()->id;
  // The current player is saved by id from the player proxy, in addition to the index inside the
  // match. On loading, checkSaveGame() tests each of them separately.
  save->currentPlayerID = playerProxy->currentPlayer() ? playerProxy->currentPlayer()->id : std::string();
  auto encoded = platform::amf3::Encoder(platform::amf3::ClassRegistry::global()).encode(save);
  if (!encoded) {
    log("saveGame - not encoded: " + encoded.error());
    return;
  }
  auto cipher = encrypt(std::move(*encoded));
  if (!cipher) return;  // never written in the clear
  if (!store().write(Constants::SAVEGAME_SO_NAME, *cipher)) storeNotWritten(Constants::SAVEGAME_SO_NAME);
}

bool GameProxy::hasSavedGame() const {
  auto bytes = store().read(Constants::SAVEGAME_SO_NAME);
  // Looks only for stored bytes and does not decipher them, so true does not promise that
  // getSaveGame() will succeed.
  return bytes && !bytes->empty();
}

namespace {

// Rebuilds what a sound saved match derives from the rest, so a damaged member cannot
// leave a match that never ends: which free fields take a drop (from the board), who is
// the computer and its controller (from the match kind). Why it cannot, or none.
std::optional<std::string> rebuildDerived(SaveGameVO& save) {
  // Needs a save that has passed checkSaveGame(): the match, its board, the fields and the players
  // are used here without a null test.
  GameVO& game = *save.game;
  const std::int32_t type = game.gameType;
  if (type == GameType::ONLINE || type == GameType::DUAL_P2P || type == GameType::DUAL_BATTLE) {
    return "match kind is never saved";
  }
  const bool againstComputer = type >= GameType::AI_EASY && type <= GameType::AI_VELMOTH;
  if (againstComputer && game.players.size() != 2) return "a match against the computer needs two players";

  std::vector<std::shared_ptr<IAIController>> controllers;
  for (const auto& seat : game.players) {
    // The ids are unique and the own player is known to be seated, so in a match of two exactly
    // one seat becomes the computer.
    const bool computer = againstComputer && seat->id != save.myPlayerID;
    seat->isControlledByAI = computer;
    seat->isControlledLocally = true;
    if (!computer) continue;
    std::shared_ptr<IAIController> kept;
    for (const auto& controller : game.aiControllers) {
      // Compares the player records themselves and not their ids, so a controller tied to a copy
      // of the player is not kept.
      if (controller && controller->player() == seat) {
        kept = controller;
        break;
      }
    }
    if (!kept) {
      auto made = AIFactory::getAIController(type);
      made->setPlayer(seat);
      kept = made;
    }
    controllers.push_back(std::move(kept));
  }
  // Replaces the whole list, so controllers without a computer seat drop out. In a match without a
  // computer it ends up empty.
  game.aiControllers = std::move(controllers);

  for (const auto& field : game.board->coins) {
    if (field->holdsNumber()) continue;
    field->dropEnabled = BoardUtil::hasValidNeighborPair(*game.board, *field, game.gameMode);
  }
  return std::nullopt;
}

}  // namespace

SaveGamePtr GameProxy::getSaveGame(std::string* error) const {
  auto fail = [&](const std::string& why) -> SaveGamePtr {
    // The caller's text is optional, while the reason is logged in either case.
    if (error) *error = why;
    log("getSaveGame - " + why);
    return nullptr;
  };
  auto stored = store().read(Constants::SAVEGAME_SO_NAME);
  if (!stored || stored->empty()) return fail("no saved match");
  auto plain = decrypt(*stored);  // works on a copy: the stored bytes stay as they are
  if (!plain) return fail("does not decipher");
  if (plain->empty()) return fail("empty");
  const auto& registry = platform::amf3::ClassRegistry::global();
  auto decoded = platform::amf3::Decoder(registry).decode(*plain);
  if (!decoded) return fail("does not decode: " + decoded.error());
  // A graph turned down may hold cycles, which shared pointers never free.
  auto refuse = [&](const std::string& why) {
    platform::amf3::Graph::release(*decoded, registry);
    return fail(why);
  };
  // Gives null when the stream holds some other kind of object, which is then turned down like any
  // unsound save.
  auto save = decoded->as<SaveGameVO>();
  if (!save) return refuse("not a saved match");
  // The order of these three steps matters: the check makes sure the parts exist, the cycle test
  // looks at the graph as it was read, and only then does rebuildDerived() change it.
  if (auto problem = checkSaveGame(*save)) return refuse(*problem);
  if (platform::amf3::Graph::hasCycle(*decoded, registry)) return refuse("holds a reference cycle");
  if (auto problem = rebuildDerived(*save)) return refuse(*problem);
  // Level and chances are not stored: they follow from the game type.
  for (const auto& controller : save->game->aiControllers) {
    // configure() takes the concrete AIController, so controllers of another class are passed
    // over. This runs after rebuildDerived(), so that newly made controllers are included.
    if (auto* ai = dynamic_cast<AIController*>(controller.get()))
      AIFactory::configure(*ai, save->game->gameType);
  }
  // The match is only returned and not installed; _game and the used ids stay unchanged until
  // setVo() is called with it.
  return save;
}

std::int32_t GameProxy::maxTileNumber() {
  // Worked out once, at the first call, and kept. If the store went up to 9 and the layout held a
  // 12, the limit would be 12.
  static const std::int32_t largest = [] {
    std::int32_t n = 0;
    for (const auto& entry : Constants::COIN_STORE) n = std::max(n, entry.number);
    for (const auto& row : Constants::BOARD_LAYOUT)
      for (const auto& field : row) n = std::max(n, field.number);
    return n;
  }();
  return largest;
}

std::optional<std::string> GameProxy::checkSaveGame(const SaveGameVO& save) {
  const GameVO* game = save.game.get();
  if (!game) return "no match";
  if (!GameMode::isValid(game->gameMode)) return "game mode out of range";
  if (!GameType::isValid(game->gameType)) return "game type out of range";
  if (!CoinDeckType::isValid(game->coinDeck)) return "deck out of range";
  if (game->state < GameVO::STATE_INITIAL || game->state > GameVO::STATE_ENDED) return "state out of range";

  // Every tile and field is one record in one place.
  std::unordered_set<const CoinVO*> seen;
  // Fails for a null tile and for one seen before. The one set serves the board, the pool and the
  // hands, so a tile listed both in the pool and in a hand is found.
  auto claim = [&seen](const CoinPtr& coin) { return coin && seen.insert(coin.get()).second; };

  if (!game->board || game->board->coins.size() != BoardVO::NUM_FIELDS) return "board is not 59 fields";
  for (std::size_t i = 0; i < game->board->coins.size(); ++i) {
    const CoinPtr& field = game->board->coins[i];
    if (!claim(field)) return "board field missing or shared";
    // Ties each record to its place in the list, so a field cannot claim a row and column that
    // belong to another one.
    if (BoardVO::indexOf(field->row, field->column) != i) return "board field out of its row or column";
    if (!CoinType::isBoardType(field->type)) return "board field type out of range";
  }
  for (const auto& coin : game->coins) {
    if (!claim(coin)) return "pool tile missing or shared";
    if (!CoinType::isValid(coin->type)) return "pool tile type out of range";
  }
  if (game->players.empty()) return "no players";
  // as many players as the kind of match seats: one alone or against the clock, else two
  const bool alone = game->gameType == GameType::SINGLE_PLAYER || game->gameType == GameType::TIME_ATTACK;
  if (game->players.size() != (alone ? 1u : 2u)) return "players do not fit the kind of match";
  // Every number the match goes on with lies where play can take it; a damaged one would
  // stop a clock or a computer for good, or overflow on the screen.
  const auto inRange = [](double value, double low, double high) {
    // isfinite() turns down NaN and the infinities; both limits themselves are allowed.
    return std::isfinite(value) && value >= low && value <= high;
  };
  if (game->gameType == GameType::TIME_ATTACK && !inRange(game->remainingTime, 0, MAX_SAVED_REMAINING_TIME)) {
    return "remaining time out of range";
  }
  for (const auto& field : game->board->coins) {
    // The fields can be used without a null test here because the loop above has already refused a
    // missing one.
    if (!inRange(field->number, 0, maxTileNumber())) return "board number out of range";
  }
  for (const auto& coin : game->coins) {
    if (!inRange(coin->number, 0, maxTileNumber())) return "pool tile number out of range";
  }
  std::unordered_set<std::string> ids;
  for (const auto& player : game->players) {
    if (!player) return "player missing";
    if (!ids.insert(player->id).second) return "two players share an id";
    if (!PlayerStatus::isValid(player->status)) return "player status out of range";
    if (!std::isfinite(player->points) || !std::isfinite(player->pointsMultiplier))
      return "player numbers not finite";
    if (!inRange(player->points, 0, MAX_SAVED_POINTS)) return "player points out of range";
    if (!inRange(player->pointsMultiplier, 1, MAX_SAVED_MULTIPLIER)) return "chain multiplier out of range";
    if (!inRange(player->hintsUsedInRound, 0, Constants::MAX_HINTS_PER_ROUND))
      return "hint count out of range";
    if (!inRange(player->availableChanges, 0, MAX_SAVED_CHANGES)) return "changes left out of range";
    if (player->coins.size() > static_cast<std::size_t>(Constants::PLAYER_MAX_COINS))
      return "hand above five tiles";
    for (const auto& coin : player->coins) {
      if (!claim(coin)) return "hand tile missing or shared";
      if (!CoinType::isValid(coin->type)) return "hand tile type out of range";
      if (!inRange(coin->number, 0, maxTileNumber())) return "hand tile number out of range";
    }
  }
  if (game->currentPlayerIndex < 0 ||
      game->currentPlayerIndex >= static_cast<std::int32_t>(game->players.size())) {
    return "current player index out of range";
  }
  // Only membership is tested: the saved id is not compared with the player at currentPlayerIndex.
  if (!ids.count(save.currentPlayerID)) return "current player is not in the match";
  if (!ids.count(save.myPlayerID)) return "own player is not in the match";
  auto isPlayer = [game](const PlayerPtr& p) {
    // Finds the player by pointer, so a controller must refer to the very record that sits in the
    // match. An empty controller list passes, since rebuildDerived() makes what is needed.
    return std::find(game->players.begin(), game->players.end(), p) != game->players.end();
  };
  for (const auto& controller : game->aiControllers) {
    if (!controller || !isPlayer(controller->player())) return "computer controller without its player";
  }
  for (const auto& move : game->lastMoves) {
    if (!move || !move->setCoin) return "undo move without field";
    if (!inRange(move->receivedPoints, 0, MAX_SAVED_POINTS) ||
        !inRange(move->displayedPoints, 0, MAX_SAVED_POINTS) ||
        !inRange(move->previousMultiplier, 1, MAX_SAVED_MULTIPLIER)) {
      return "undo move numbers out of range";
    }
    const auto& fields = game->board->coins;
    // The move must point to the board's own field record; a separate one with the same row,
    // column and number is refused.
    if (std::find(fields.begin(), fields.end(), move->setCoin) == fields.end())
      return "undo move off the board";
  }
  return std::nullopt;
}

}  // namespace tessilon
