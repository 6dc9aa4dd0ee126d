/*
 * Turns the drop of a dragged tile on a board field into points, statistics, effects and the next
 * turn state. execute() checks the drop and looks up the neighbour pairs, then drop() changes the
 * board and the hand and passes one move record through score(), countStatistics() and finish().
 * The state lives in the proxies, so the steps depend on their order: the pairs are found before
 * the number is set, and the hand is reduced before finish() tests it for being empty. The token
 * is taken at the start of a drop and comes back when the match goes on.
 */
#include "tessilon/controller/commands/DropOnBoardCommand.h"

#include <algorithm>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/TessilonProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/CoinType.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/ExtraPoints.h"
#include "tessilon/model/constants/UserProperties.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/constants/notifications/TutorialNotifications.h"
#include "tessilon/util/BoardUtil.h"
#include "tessilon/util/Factory.h"
#include "tessilon/util/ObjectUtil.h"
#include "tessilon/util/tracker/ITracker.h"
#include "tessilon/view/interfaces/ITessilon.h"

namespace tessilon {

namespace {

platform::mvc::BodyList hitList(const std::vector<DropHitPtr>& hits) {
  platform::mvc::BodyList list;
  for (const auto& hit : hits) list.emplace_back(hit);
  return list;
}

double fieldFactor(std::int32_t type) {
  if (type == CoinType::TYPE_2X) return 2;
  if (type == CoinType::TYPE_3X) return 3;
  return 1;
}

}  // namespace

// Repeated operator drops give 1, 2, 4, 6, 8 and then stay at 8. Only a chain of exactly 1 grows
// by one.
double DropOnBoardCommand::nextChainMultiplier(double current) {
  return std::min(current == 1 ? current + 1 : current + 2, MAX_CHAIN_MULTIPLIER);
}

platform::mvc::Body DropOnBoardCommand::pointBody(platform::display::Point point) {
  return platform::mvc::BodyMap{{"x", point.x}, {"y", point.y}};
}

// Effects still get a usable start point when the root view, its board or the view of this one
// field is absent.
platform::display::Point DropOnBoardCommand::fieldStageCenter(const CoinVO& field) const {
  const auto& root = TessilonFacade::tessilonProxy()->view;
  if (const auto board = root ? root->board() : nullptr) {
    if (auto view = board->getCoinAt(field.row, field.column)) return view->globalCenter();
  }
  return {Constants::WIDTH / 2.0, Constants::HEIGHT / 2.0};
}

// The two missing cases differ: without the bar the screen centre is returned, but a bar without a
// button gives a default-constructed point.
platform::display::Point DropOnBoardCommand::powerUpButtonStageCenter() const {
  const auto& root = TessilonFacade::tessilonProxy()->view;
  if (const auto bar = root ? root->gameActionBar() : nullptr) {
    const auto button = bar->powerUpButton();
    return button ? button->globalCenter() : platform::display::Point{};
  }
  return {Constants::WIDTH / 2.0, Constants::HEIGHT / 2.0};
}

void DropOnBoardCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  auto tessilon = TessilonFacade::tessilonProxy();
  auto user = TessilonFacade::userProxy();

  // The token doubles as a lock: drop() takes it away first, so another drop notification arriving
  // before finish() returns it ends here.
  if (!player->currentPlayer() || !player->hasToken()) return;
  auto target = notification.body().as<CoinVO>();
  BoardPtr board = game->board();
  if (!target || !board) return;
  // The sender's object supplies only row and column. Type, drop state and id are read from the
  // board's own field.
  CoinPtr field = board->getCoinAt(target->row, target->column);
  if (!field) return;

  if (!field->dropEnabled) {
    if (user->tutorialActive()) sendNotification(TutorialNotifications::NOT_DROP_ENABLED);
    return;
  }

  // The tile must still be in the current hand: a stale drag would place a number from nowhere.
  CoinPtr tile;
  if (const CoinPtr& dragged = tessilon->currentDragCoin) {
    for (const auto& own : player->currentPlayer()->coins) {
      if (own && own->id == dragged->id) {
        tile = dragged;
        break;
      }
    }
  }
  if (!tile) return;

  // The pairs have to be collected while the field is still unfilled, because scoring and effects
  // use this list after the number has been placed.
  const auto hits = BoardUtil::getDropHits(*board, tile, field, game->gameMode());
  if (hits.empty()) {
    sendNotification(CoinNotifications::BOARD_INVALID_DROP, field);
    if (user->tutorialActive()) sendNotification(TutorialNotifications::INVALID_DROP);
    return;
  }
  // Comes after the rule check, so an illegal drop is reported as invalid, and only a legal one on
  // another field than the tutorial wants is reported as the wrong target.
  if (user->tutorialActive() && tessilon->allowedTutorialDrop &&
      tessilon->allowedTutorialDrop->id != field->id) {
    sendNotification(TutorialNotifications::INCORRECT_DROP_TARGET);
    return;
  }

  // Copies keep the values from before the drop. setCoinOnBoard() writes TYPE_BOARD_NUMBER to this
  // cell, while score() and countStatistics() still need to know whether it was a 2x, 3x or
  // operator field.
  drop(ObjectUtil::copyCoin(*tile), ObjectUtil::copyCoin(*field), hits);
  game->setNumberSet(true);

  if (game->isTimeAttack()) {
    game->setRemainingTime(game->remainingTime() + Constants::TIME_ATTACK_GRANT_FOR_DROP);
    sendNotification(EffectNotifications::GAIN_SECONDS, field);
  }
}

void DropOnBoardCommand::drop(const CoinPtr& tile, const CoinPtr& field,
                              const std::vector<DropHitPtr>& hits) {
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  // Read once, so that the whole drop is booked for the same kind of player, whatever the later
  // notifications trigger.
  const bool me = player->isMePlaying();

  MovePtr move = Factory::getMoveVO();
  game->addLastMove(move);

  player->setHasToken(false);
  player->setIsAllowedToChange(false);
  // Undo is granted on the first interaction or on the first drop after a finished round.
  // Otherwise the right stays as it is, so a later drop does not bring back an undo that is gone.
  if (!player->hasInteracted() || player->didFinishLastRound()) {
    player->setIsAllowedToUndo(true);
    player->setDidFinishLastRound(false);
  }
  player->setHasInteracted(true);

  // The answer is kept until finish(), because points and statistics of the drop that fills the
  // board must be booked before the match ends.
  const bool freeFieldLeft =
      game->setCoinOnBoard(field->row, field->column, tile->number, CoinType::TYPE_BOARD_NUMBER);
  move->setCoin = game->board()->getCoinAt(field->row, field->column);
  sendNotification(Notifications::FREEZE_BOARD);

  player->removeCoin(tile);

  score(*tile, *field, hits, *move, me);
  if (me) countStatistics(*field, hits.size(), *move);
  sendNotification(EffectNotifications::DROP_COIN, hitList(hits));
  if (me) luckyCharm(*field);
  finish(freeFieldLeft, *move, me);
}

// Example: tile 7 on a 2x field with chain 2, two pairs and a user multiplier of 1.5. One pair
// shows 7 x 2 x 2 = 28 and pays 42, so the player receives 84 while displayedPoints is 56.
void DropOnBoardCommand::score(const CoinVO& tile, const CoinVO& field, const std::vector<DropHitPtr>& hits,
                               MoveVO& move, bool me) {
  auto player = TessilonFacade::playerProxy();
  auto user = TessilonFacade::userProxy();

  // A zero tile would multiply everything to nothing, so it scores with a fixed base instead.
  const double base = tile.number == 0 ? ExtraPoints::EXTRA_POINTS_NUMBER_0 : tile.number;
  const double chain = player->pointsMultiplier();
  const double shown = base * fieldFactor(field.type) * chain;
  const double perPair = me ? shown * user->pointsMultiplier() : shown;
  const double count = static_cast<double>(hits.size());

  // The old chain value is stored in the move before the reset. The reset to 1 ends the chain on
  // an ordinary field; an operator field raises it again below, from the old value and not from 1.
  move.previousMultiplier = chain;
  player->setPointsMultiplier(1);
  player->setPoints(player->points() + perPair * count);
  move.receivedPoints = perPair * count;
  move.displayedPoints = shown * count;
  sendNotification(
      EffectNotifications::GAIN_POINTS,
      platform::mvc::BodyMap{{"points", shown}, {"dropHits", hitList(hits)}, {"multiplier", chain}});

  if (field.isSpecialArithmetic()) {
    const double next = nextChainMultiplier(chain);
    player->setPointsMultiplier(next);
    auto source = ObjectUtil::copyCoin(field);
    sendNotification(EffectNotifications::GAIN_MULTIPLIER,
                     platform::mvc::BodyMap{{"source", source}, {"multiplier", next}});
  }

  if (me) {
    const double received = perPair * count;
    addStatistic(move, UserProperties::POINTS_COLLECTED, received);
    // Not part of the move: an undo does not lower the best drop.
    if (received > user->highestDrop()) {
      // The property is changed by a difference, not set: with 84 in the local progress and 120
      // received, 36 is added.
      const std::int32_t local = user->localProgress() ? user->localProgress()->highestDrop : 0;
      user->addPropertyValue(UserProperties::HIGHEST_DROP, PlayerVO::toInt32(received) - local);
    }
  }
}

// The combo counters exclude each other: three pairs count as one 3x combo and not also as a 2x,
// and a single pair counts as none.
void DropOnBoardCommand::countStatistics(const CoinVO& field, std::size_t hits, MoveVO& move) {
  addStatistic(move, UserProperties::DROPPED_NUMBERS, 1);
  if (hits == 2) addStatistic(move, UserProperties::COMBO_2X, 1);
  if (hits == 3) addStatistic(move, UserProperties::COMBO_3X, 1);
  if (hits >= 4) addStatistic(move, UserProperties::COMBO_4X, 1);
  if (field.isSpecialArithmetic()) addStatistic(move, UserProperties::SPECIAL_FIELDS_USED, 1);
  if (field.type == CoinType::TYPE_2X || field.type == CoinType::TYPE_3X) {
    addStatistic(move, UserProperties::MULTIPLIERS_USED, 1);
  }
}

void DropOnBoardCommand::luckyCharm(const CoinVO& field) {
  auto user = TessilonFacade::userProxy();
  const double level = user->level();
  if (level <= 1) return;
  const double draw = TessilonFacade::gameProxy()->randomDraw();
  // The level is the chance in percent: at level 25 a draw of 0.25 or less pays. Level 1 and below
  // leave earlier, without using up a random draw.
  if (level / 100 < draw) return;
  user->addTessilons(LUCKY_CHARM_REWARD);
  const platform::display::Point from = fieldStageCenter(field);
  sendNotification(EffectNotifications::LUCKY_CHARM, pointBody(from));
  sendNotification(EffectNotifications::GAIN_REWARD,
                   platform::mvc::BodyMap{
                       {"sourceAndTarget",
                        platform::mvc::BodyList{pointBody(from), pointBody(powerUpButtonStageCenter())}},
                       {"count", LUCKY_CHARM_MARKS}});
}

bool DropOnBoardCommand::finish(bool freeFieldLeft, MoveVO& move, bool me) {
  auto game = TessilonFacade::gameProxy();
  auto player = TessilonFacade::playerProxy();
  auto user = TessilonFacade::userProxy();

  if (player->numCoins() == 0) {
    // The effect shows the bonus without the user's multiplier, while the points and the statistic
    // include it.
    const double shownBonus = me ? user->finishRoundBonus() : ExtraPoints::EXTRA_POINTS_FINISHED;
    const double bonus = me ? shownBonus * user->pointsMultiplier() : shownBonus;
    player->setPoints(player->points() + bonus);
    if (me) {
      // Both entries write to the move, so they must come before resetLastMoves() below.
      addStatistic(move, UserProperties::POINTS_COLLECTED, bonus);
      addStatistic(move, UserProperties::FINISHED_ROUNDS, 1);
    }
    sendNotification(EffectNotifications::ALL_COINS_FINISHED_EFFECT);
    sendNotification(EffectNotifications::GAIN_FINISHED_EXTRA_POINTS, shownBonus);

    player->setIsAllowedToUndo(false);
    game->resetLastMoves();  // hands `move` back to its pool: not read after this
    player->setIsAllowedToRequestHint(true);
    player->setDidFinishLastRound(true);
    player->setHintsUsedInRound(0);
    player->setIsAllowedToChange(player->availableChanges() > 0);

    // A new hand is requested only while the game has tiles left.
    if (game->numCoins() > 0) {
      sendNotification(Notifications::PROVIDE_COINS,
                       platform::mvc::BodyMap{{"quantity", Constants::PLAYER_MAX_COINS}});
    } else if (me) {
      tracker().logEvent("end_game_no_coins");
      sendNotification(Notifications::END_GAME);
      return true;
    }
  }
  // Also reached after a finished round, so a last tile that fills the board still earns the round
  // bonus before the match ends.
  if (!freeFieldLeft) {
    tracker().logEvent("end_game_board_full");
    sendNotification(Notifications::END_GAME);
    return true;
  }
  player->setHasToken(true);
  return false;
}

// The user record takes a whole number, while the move keeps the unconverted value.
void DropOnBoardCommand::addStatistic(MoveVO& move, const char* property, double value) {
  TessilonFacade::userProxy()->addPropertyValue(property, PlayerVO::toInt32(value));
  move.addPropertyValue(property, value);
}

}  // namespace tessilon
