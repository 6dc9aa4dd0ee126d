/*
 * Ranks the legal drops of one computer player and plays its turn by sending notifications. When
 * the timer completes, playSingleMove lists the moves, sorts them by result and then drops a tile,
 * changes the hand, or passes or folds. Chance enters through draw(), which feeds the shuffle, the
 * decision to skip a drop and the choice of a weaker move. A send can end this controller, so
 * members are written before it, or after it only once the _alive token has been checked.
 */
#include "tessilon/model/ai/AIController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/amf3/Fields.h"
#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/ActionNotifications.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/util/BoardUtil.h"

namespace tessilon {
namespace {

// The id is kept, so a hit built on copies still names the real tile. dropEnabled is set
// separately because the constructor call does not take it.
CoinPtr deepCopy(const CoinVO& coin) {
  auto copy = std::make_shared<CoinVO>(coin.id, coin.row, coin.column, coin.number, coin.type);
  copy->dropEnabled = coin.dropEnabled;
  return copy;
}

// Maps a draw to an index below count: 0.5 with count 5 gives floor(2.5) = 2. The negated test
// also sends NaN to 0, and min keeps a draw of 1.0 inside. Count must be at least 1, since count -
// 1 would wrap around at zero.
std::size_t indexFromDraw(double draw, std::size_t count) {
  if (!(draw >= 0.0)) return 0;
  return std::min(static_cast<std::size_t>(std::floor(draw * static_cast<double>(count))), count - 1);
}

}  // namespace

AIController::AIController() = default;

AIController::AIController(std::int32_t difficulty, bool doesChange, double suddenPassProbability,
                           double notBestMoveProbability) {
  configure(difficulty, doesChange, suddenPassProbability, notBestMoveProbability);
}

AIController::~AIController() = default;

void AIController::configure(std::int32_t difficulty, bool doesChange, double suddenPassProbability,
                             double notBestMoveProbability) {
  _difficulty = difficulty;
  _doesChange = doesChange;
  _suddenPassProbability = suddenPassProbability;
  _notBestMoveProbability = notBestMoveProbability;
}

platform::runtime::Timer& AIController::timer() {
  if (!_timer) {
    platform::runtime::EventLoop* loop = TessilonFacade::gameProxy()->eventLoop();
    assert(loop && "the game proxy needs an event loop before a computer player thinks");
    // The delay of 0 is only a starting value; creating the timer here does not arm it. The
    // callback can hold a bare this because the controller owns the timer.
    _timer = std::make_unique<platform::runtime::Timer>(*loop, 0, 1);
    // The timer may be destroyed with this controller inside its own callback; nothing runs after the move.
    _timer->onComplete([this] { playSingleMove(); });
  }
  return *_timer;
}

// The order of calls matters to a scripted source: three moves take two draws to shuffle, one for
// the skip decision, one for the weaker-move decision and, if that succeeds, one for the index.
double AIController::draw() const { return _random ? _random() : TessilonFacade::gameProxy()->randomDraw(); }

double AIController::dropHitResult(const std::vector<DropHitPtr>& dropHits, double pointsMultiplier) {
  if (dropHits.empty()) return 0;
  // Only the first hit is read, so the hits must share one tile and one field. Tile 8 on a triple
  // field with two hits and multiplier 1 gives 8 x 3 x 1 x 2 = 48.
  const DropHitVO& first = *dropHits.front();
  double result = first.sourceCoin->number;
  if (first.targetCoin->type == CoinType::TYPE_2X) result *= 2;
  if (first.targetCoin->type == CoinType::TYPE_3X) result *= 3;
  return result * pointsMultiplier * static_cast<double>(dropHits.size());
}

void AIController::shuffle(std::vector<Move>& moves, const RandomSource& random) {
  const std::size_t n = moves.size();
  if (n < 2) return;
  for (std::size_t i = n - 1; i >= 1; --i) {
    std::swap(moves[i], moves[indexFromDraw(random(), n - 1)]);
  }
}

std::vector<IAIController::Move> AIController::calculatePossibleMoves(const BoardVO& board,
                                                                      const std::vector<CoinPtr>& coins,
                                                                      std::int32_t gameMode) {
  const double multiplier = _player ? _player->pointsMultiplier : 1;
  std::vector<Move> moves;
  for (const auto& field : board.coins) {
    const auto pairs = BoardUtil::getValidNeighborPairs(board, *field, gameMode);
    if (pairs.empty()) continue;
    for (const auto& coin : coins) {
      auto hits = BoardUtil::getDropHitsOfNeighbors(pairs, coin, field);
      if (hits.empty()) continue;
      // Computed before the hits are moved into the list, which leaves the local vector without
      // them.
      double result = dropHitResult(hits, multiplier);
      // Added after the multiplications, so the bonus itself is not scaled: a result of 8 becomes
      // 1008.
      if (field->isSpecialArithmetic()) result += SPECIAL_ARITHMETIC_ADD;
      moves.push_back({std::move(hits), result});
    }
  }
  // The later stable sort keeps this order among equal results, so ties do not fall back to board
  // order.
  shuffle(moves, [this] { return draw(); });
  return moves;
}

void AIController::playSingleMove() {
  auto gameProxy = TessilonFacade::gameProxy();
  // A timer that completes after the turn has moved on does nothing here.
  if (!_player || gameProxy->currentPlayer() != _player || !_player->hasPlayToken) return;
  // Keep the player alive through the sends below: a new match may replace this controller.
  const PlayerPtr player = _player;

  // The strongest level plays on copies; the commands find the real tile by id and field by place.
  const BoardVO* board = gameProxy->board().get();
  const std::vector<CoinPtr>* hand = &player->coins;
  BoardVO boardCopy;
  std::vector<CoinPtr> handCopy;
  if (gameProxy->gameType() == GameType::AI_VELMOTH) {
    for (const auto& field : board->coins) boardCopy.addCoin(deepCopy(*field));
    for (const auto& coin : *hand) handCopy.push_back(deepCopy(*coin));
    // The pointers now refer to locals declared outside this block, so they stay valid for the
    // rest of the method.
    board = &boardCopy;
    hand = &handCopy;
  }

  auto moves = calculatePossibleMoves(*board, *hand, gameProxy->gameMode());
  // With a skip chance of 0.32, a draw of 0.5 plays and 0.3 does not. A skipped drop falls through
  // to the change test before it becomes a pass or fold.
  if (!moves.empty() && draw() > _suddenPassProbability) {
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.result > b.result; });
    std::size_t index = 0;
    // The second draw covers the whole list, best move included: 0.5 with ten moves takes index 5.
    if (draw() < _notBestMoveProbability) index = indexFromDraw(draw(), moves.size());
    // One hit is enough to send, as it names both the tile and the field; the others only served
    // the ranking.
    const DropHitPtr hit = moves[index].dropHits.front();
    _changedInPreviousRound = false;
    // A weak pointer to the member token: once the controller is destroyed, lock() returns null.
    const std::weak_ptr<int> alive = _alive;
    // Must precede the send, because the notification carries only the target field.
    TessilonFacade::tessilonProxy()->currentDragCoin = hit->sourceCoin;
    TessilonFacade::instance().sendNotification(CoinNotifications::BOARD_DROP, hit->targetCoin);
    // A drop the game turned down leaves the tile in the hand and the token held, with no
    // timer armed: the turn would never end. It ends as a turn without a move does.
    if (!dropRefused(*gameProxy, player, hit->sourceCoin->id)) return;
    if (alive.lock()) _thinkingTimeSkipped = false;
    passOrFold(*gameProxy, *player);
    return;
  }

  // An empty hand has nothing to change: it passes or folds instead.
  if (!hand->empty() && player->isAllowedToChange && _doesChange && !_changedInPreviousRound &&
      gameProxy->numCoins() >= static_cast<int>(hand->size())) {
    // Only a drop clears this, so two changes cannot follow each other without one between. The
    // pool must also cover the hand: five tiles against a pool of four rules a change out.
    _changedInPreviousRound = true;
    platform::mvc::BodyList coins;
    std::vector<std::int32_t> given;
    for (const auto& coin : *hand) {
      coins.emplace_back(coin);
      // The ids are noted in hand order before the send, for changeRefused to compare with the
      // hand afterwards.
      given.push_back(coin->id);
    }
    const std::weak_ptr<int> alive = _alive;
    TessilonFacade::instance().sendNotification(ActionNotifications::CHANGE_COINS,
                                                platform::mvc::Body(coins));
    // A change the game turned down keeps the hand and the token with no timer armed: the
    // turn ends as one without a move does.
    if (!changeRefused(*gameProxy, player, given)) return;
    if (alive.lock()) _thinkingTimeSkipped = false;
    passOrFold(*gameProxy, *player);
    return;
  }

  _thinkingTimeSkipped = false;
  passOrFold(*gameProxy, *player);
}

// A lost turn or token, another hand size, or one differing id means the change went through.
// Given 4 and 9, a hand of 4 and 12 returns false.
bool AIController::changeRefused(const GameProxy& game, const PlayerPtr& player,
                                 const std::vector<std::int32_t>& given) {
  if (game.currentPlayer() != player || !player->hasPlayToken) return false;
  if (player->coins.size() != given.size()) return false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!player->coins[i] || player->coins[i]->id != given[i]) return false;
  }
  return true;
}

bool AIController::dropRefused(const GameProxy& game, const PlayerPtr& player, std::int32_t tileId) {
  if (game.currentPlayer() != player || !player->hasPlayToken) return false;
  // Compares ids, not pointers, because the tile sent may be a copy.
  return std::any_of(player->coins.begin(), player->coins.end(),
                     [tileId](const CoinPtr& coin) { return coin && coin->id == tileId; });
}

// Static, so it can still run after a send has destroyed the controller. An empty pool folds even
// a player who has interacted.
void AIController::passOrFold(const GameProxy& game, const PlayerVO& player) {
  if (game.numCoins() > 0 && (player.hasInteracted || !player.isReadyToFold)) {
    TessilonFacade::instance().sendNotification(ActionNotifications::ROUND_DISMISS);
  } else {
    TessilonFacade::instance().sendNotification(ActionNotifications::FOLD);
  }
}

// _changedInPreviousRound is not written, so a newly built controller starts with it false.
void AIController::describe(platform::amf3::Fields& f) {
  f("player", _player)("thinkingTimeSkipped", _thinkingTimeSkipped);
}

}  // namespace tessilon
