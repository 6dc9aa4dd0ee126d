/*
 * Notifications enter through the table in initializeNotifications, where a handler unpacks the
 * body, turns coins, buttons and rack positions into stage points through the root view, and
 * passes them to the overlay layer. An effect whose start or end can't be found on screen is
 * mostly dropped, though a few have a fallback point. Board-over notifications store glow handles
 * that a later fade-out notification uses up and the end of a drag discards, so the order of those
 * notifications matters. Messages and prompts are registered apart from the other effects because
 * they still have work to do without a layer.
 */
#include "tessilon/view/mediators/EffectLayerMediator.h"

#include <utility>

#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/Constants.h"
#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/vo/DropHitVO.h"
#include "tessilon/model/vo/HighscoreVO.h"
#include "tessilon/model/vo/PlayerVO.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/util/getString.h"
#include "tessilon/view/interfaces/IBoard.h"
#include "tessilon/view/interfaces/IBoardCoin.h"
#include "tessilon/view/interfaces/IButton.h"
#include "tessilon/view/interfaces/IGameActionBar.h"
#include "tessilon/view/interfaces/IScoreBar.h"
#include "tessilon/view/interfaces/IScoreDisplay.h"
#include "tessilon/view/interfaces/IStore.h"
#include "tessilon/view/interfaces/IStoreCoin.h"
#include "tessilon/view/mediators/ScoreBarMediator.h"
#include "tessilon/view/mediators/StoreMediator.h"
#include "tessilon/view/views/ScreenJuggler.h"
#include "tessilon/view/views/Store.h"

namespace tessilon {

using platform::mvc::Body;

namespace {

constexpr double HIGHSCORE_LOAD_MESSAGE_SECONDS = 5;
constexpr double HIGHSCORE_SAVE_MESSAGE_SECONDS = 8;
constexpr double FINISH_BONUS_DELAY_SECONDS = 0.8;
// Hold time for the dragged coin's glow before it fades; the neighbour glows get zero for both
// times instead.
constexpr double DRAG_GLOW_LINGER_SECONDS = 1.25;
constexpr double GLOW_FADE_SECONDS = 0.5;
constexpr double INVALID_DROP_GLOW_SECONDS = 2;

// Unscoped on purpose of use: the values convert to the plain int that buttonCenter takes.
enum Button { PASS, HINT, POWER_UP };

/// A stage point sent as {x, y}.
bool toPoint(const Body& body, platform::display::Point& out) {
  // Both coordinates are checked before anything is written, so on false the caller's point keeps
  // its old value.
  if (!body.isMap() || !body["x"].isNumber() || !body["y"].isNumber()) return false;
  out = {body["x"].asDouble(), body["y"].asDouble()};
  return true;
}

/// A list of two stage points [source, target].
bool toPair(const Body& body, platform::display::Point& source, platform::display::Point& target) {
  // Use the outputs only on true. For [{x: 10, y: 20}, {x: 30}] the source is already set to (10,
  // 20) when the target fails and the result is false. Entries after the second are ignored.
  auto list = body.list();
  if (!list || list->size() < 2) return false;
  return toPoint((*list)[0], source) && toPoint((*list)[1], target);
}

}  // namespace

EffectLayerMediator::EffectLayerMediator(std::shared_ptr<IEffectLayer> layer, std::shared_ptr<ITessilon> root)
    : BaseMediator(NAME), _layer(std::move(layer)), _root(std::move(root)) {
  // a mission's reward flies to the power-up button wherever the bar is at the time
  if (_layer) {
    // Taken from the member because the parameter of the same name has been moved from. The layer
    // stores these callbacks, and the weak pointer keeps them from holding the root view alive.
    std::weak_ptr<ITessilon> root = _root;
    _layer->setMissionRewardTarget([root]() -> std::optional<Point> {
      auto r = root.lock();
      auto bar = r ? r->gameActionBar() : nullptr;
      auto button = bar ? bar->powerUpButton() : nullptr;
      // A button that exists but is not on the stage has no usable position, so the layer is told
      // there is no target.
      if (!button || !button->stage()) return std::nullopt;
      return button->globalCenter();
    });
    // over a pop-up (the game end screen saving a record) a record card keeps its top free
    _layer->setRecordCardsLow([root] {
      auto r = root.lock();
      // A root view that is already gone counts as having no pop-up.
      return r && r->isPopUpVisible();
    });
  }
}

// The layer is tested at each delivery, so the wrapped handlers may use _layer without a check of
// their own. The name is kept as a bare pointer for the log line, so pass a string that outlives
// the handler, such as the notification constants.
void EffectLayerMediator::onEffect(const char* name, std::function<void(const Body&)> handler) {
  addNotificationHandler(
      name,
      [this, name, handler = std::move(handler)](const Body& body) {
        if (!_layer) {
          log("{0} without an overlay", {Body(name)});
          return;
        }
        handler(body);
      },
      true);
}

// ---------------------------------------------------------------- places on screen

bool EffectLayerMediator::playDetailedEffects() const {
  // Without player data the full effects play, as they do on my own turn. Of the other players
  // only an AI gets them, and only while its thinking time is not being skipped; a current player
  // who is neither me nor an AI gives false.
  if (!playerProxy) return true;
  if (playerProxy->isMePlaying()) return true;
  const auto& player = playerProxy->currentPlayer();
  if (!player || !player->isControlledByAI || !gameProxy) return false;
  auto controller = gameProxy->getAIController(player->id);
  return controller && !controller->thinkingTimeSkipped();
}

std::shared_ptr<IScoreDisplay> EffectLayerMediator::currentDisplay() const {
  // The cast yields null both when no mediator is registered under that name and when it has
  // another type, so every caller has to expect a null display.
  auto mediator = std::dynamic_pointer_cast<ScoreBarMediator>(
      TessilonFacade::instance().retrieveMediator(ScoreBarMediator::NAME));
  return mediator ? mediator->currentPlayerDisplay() : nullptr;
}

bool EffectLayerMediator::fieldCenter(const CoinPtr& coin, Point& out) const {
  auto board = _root ? _root->board() : nullptr;
  // The condition reads as (coin && board) ? lookup : null. The tile is found by the coin's row
  // and column, not by the coin's identity, and the output point stays untouched when there is
  // none.
  auto tile = coin && board ? board->getCoinAt(coin->row, coin->column) : nullptr;
  if (!tile) return false;
  out = tile->globalCenter();
  return true;
}

// Same lookup as fieldCenter, but for the tile's corner: glows are laid over a tile from its
// origin, while flying effects start at its centre.
bool EffectLayerMediator::fieldOrigin(const CoinPtr& coin, Point& out) const {
  auto board = _root ? _root->board() : nullptr;
  auto tile = coin && board ? board->getCoinAt(coin->row, coin->column) : nullptr;
  if (!tile) return false;
  out = tile->globalOrigin();
  return true;
}

EffectLayerMediator::Point EffectLayerMediator::rackPoint(double localY) const {
  auto store = _root ? _root->store() : nullptr;
  // The middle of the rack's width at the given height, where 0 is the top and Store::HEIGHT the
  // bottom. Without a rack the result is a default point, which callers can't tell from a real
  // one.
  return store ? store->localToGlobal({Store::WIDTH / 2, localY}) : Point{};
}

EffectLayerMediator::Point EffectLayerMediator::buttonCenter(int which) const {
  auto bar = _root ? _root->gameActionBar() : nullptr;
  if (!bar) return {};
  // Any value other than PASS or HINT selects the power-up button.
  auto button = which == PASS ? bar->passButton() : which == HINT ? bar->hintButton() : bar->powerUpButton();
  return button ? button->globalCenter() : Point{};
}

// ---------------------------------------------------------------- table

void EffectLayerMediator::initializeNotifications() {
  onEffect(EffectNotifications::GAIN_POINTS, [this](const Body& body) { gainPoints(body); });
  onEffect(EffectNotifications::GAIN_FINISHED_EXTRA_POINTS,
           [this](const Body& body) { finishedExtraPoints(body); });
  onEffect(EffectNotifications::GAIN_MULTIPLIER, [this](const Body& body) {
    // This effect is dropped entirely on turns without detailed effects, whereas gainPoints still
    // calls the layer and passes the answer along.
    if (!playDetailedEffects()) return;
    auto display = currentDisplay();
    if (!display) return;
    Point source;
    // A source coin with no tile on the board doesn't cancel the effect; it starts from the middle
    // of the root view instead.
    if (!fieldCenter(body["source"].as<CoinVO>(), source)) source = _root ? _root->globalCenter() : Point{};
    _layer->gainDoubleMode(source, display->multiplierGlobalCenter(), body["multiplier"].asInt(2));
  });
  onEffect(EffectNotifications::GAIN_SECONDS, [this](const Body& body) {
    Point source;
    // Here the body itself is the coin, and there is no fallback: without its tile or the score
    // bar nothing is shown.
    if (!fieldCenter(body.as<CoinVO>(), source) || !_root || !_root->scoreBar()) return;
    _layer->gainOrLoseSeconds(source, _root->scoreBar()->globalCenter(), true);
  });
  onEffect(EffectNotifications::LOSE_SECONDS, [this](const Body&) {
    if (!_root || !_root->scoreBar()) return;
    // Lost time has no coin to start from, so it leaves from the pass button.
    _layer->gainOrLoseSeconds(buttonCenter(PASS), _root->scoreBar()->globalCenter(), false);
  });
  onEffect(EffectNotifications::COST_POWER_UP, [this](const Body& body) {
    Point source, target;
    if (toPair(body, source, target)) {
      _layer->gainReward(source, target, false);
    } else {
      // Reached when the body doesn't hold two usable points: the cost then starts at the power-up
      // button.
      _layer->gainReward(buttonCenter(POWER_UP), {0, 0}, false, 0.35);
    }
  });
  onEffect(EffectNotifications::GAIN_REWARD, [this](const Body& body) {
    Point source, target;
    // Two body shapes are accepted: a bare [source, target] list, or a map with that list under
    // "sourceAndTarget" and a "count". A body of any other shape shows nothing.
    if (toPair(body, source, target)) {
      _layer->gainReward(source, target, true);
    } else if (body.isMap() && toPair(body["sourceAndTarget"], source, target)) {
      _layer->gainReward(source, target, true, 1, body["count"].asInt(14));
    }
  });
  onEffect(PlayerNotifications::STATUS_CHANGED, [this](const Body&) {
    const std::int32_t status = playerProxy ? playerProxy->status() : 0;
    if (status == 0 || status == 4) return;  // NONE and PLAYING show nothing
    if (auto display = currentDisplay())
      _layer->playerStatusChangedEffect(display->statusGlobalCenter(), status);
  });
  onEffect(EffectNotifications::LOSE_POINTS_BY_HINT, [this](const Body& body) {
    if (auto display = currentDisplay())
      _layer->specialPoints(buttonCenter(HINT), display->pointsGlobalCenter(), body.asInt());
  });
  onEffect(EffectNotifications::LOSE_POINTS_BY_UNDO, [this](const Body& body) {
    Point source;
    auto display = currentDisplay();
    // The undone coin is looked up on the board when the notification arrives, so the effect needs
    // its tile to be there still.
    if (!display || !fieldCenter(body["source"].as<CoinVO>(), source)) return;
    _layer->specialPoints(source, display->pointsGlobalCenter(), body["points"].asInt());
  });
  onEffect(EffectNotifications::NO_MORE_MOVES_EFFECT,
           [this](const Body&) { _layer->showErrorMessage(getString("error.nomoremoves")); });
  onEffect(EffectNotifications::SHOW_PASS_DEVICE_TEXT,
           [this](const Body& body) { _layer->passDeviceText(body.asBool()); });
  onEffect(EffectNotifications::LUCKY_CHARM, [this](const Body& body) {
    Point at;
    if (toPoint(body, at)) _layer->luckyCharm(at);
  });
  onEffect(EffectNotifications::HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT, [this](const Body&) {
    _layer->showErrorMessage(getString("error.highscorenotavailable.load"), HIGHSCORE_LOAD_MESSAGE_SECONDS);
  });
  onEffect(EffectNotifications::HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT, [this](const Body&) {
    _layer->showErrorMessage(getString("error.highscorenotavailable.save"), HIGHSCORE_SAVE_MESSAGE_SECONDS);
  });
  onEffect(EffectNotifications::NEW_WORLD_RECORD_EFFECT,
           [this](const Body& body) { _layer->newWorldRecord(body.as<HighscoreVO>()); });
  onEffect(EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
           [this](const Body& body) { _layer->newWeeklyRecord(body.as<HighscoreVO>()); });
  onEffect(EffectNotifications::NEW_LOCAL_RECORD_EFFECT,
           [this](const Body& body) { _layer->newLocalRecord(body.as<HighscoreVO>()); });
  onEffect(EffectNotifications::REDEEM_WEEKLY_RECORD_EFFECT, [this](const Body& body) {
    // level and balance as they are now, after the reward was credited
    _layer->redeemWeeklyRecord(body["count"].asInt(), body["reward"].asDouble(),
                               userProxy ? userProxy->level() : 1, userProxy ? userProxy->tessilons() : 0);
  });
  onEffect(EffectNotifications::GAIN_LEVEL, [this](const Body& body) { _layer->gainLevel(body.asInt()); });
  onEffect(EffectNotifications::GAME_TYPE_ACTIVATED,
           [this](const Body& body) { _layer->activateGameType(body.asInt()); });
  onEffect(EffectNotifications::BECOME_PRO, [this](const Body&) { _layer->becomePro(); });
  // Messages bypass onEffect because showMessage handles a missing layer itself and logs the text,
  // not just the notification's name.
  addNotificationHandler(
      EffectNotifications::SHOW_ERROR_MESSAGE, [this](const Body& body) { showMessage(body, true); }, true);
  addNotificationHandler(
      EffectNotifications::SHOW_INFO_MESSAGE, [this](const Body& body) { showMessage(body, false); }, true);
  onEffect(EffectNotifications::SHOW_BUSY_MESSAGE,
           [this](const Body& body) { _layer->showBusyMessage(body.asString()); });
  onEffect(EffectNotifications::HIDE_BUSY_MESSAGE, [this](const Body&) { _layer->hideBusyMessage(); });
  onEffect(CoinNotifications::BOARD_VALID_OVER, [this](const Body& body) { validOver(body); });
  onEffect(CoinNotifications::BOARD_INVALID_OVER, [this](const Body& body) {
    Point at;
    // The red glow shares its handle with the green one from validOver, so fadeOutLastGlows treats
    // both alike.
    if (fieldOrigin(body.as<CoinVO>(), at)) _lastGlowCoin = _layer->glowCoinRed(at);
  });
  onEffect(CoinNotifications::BOARD_INVALID_DROP, [this](const Body& body) {
    Point at;
    if (!fieldOrigin(body.as<CoinVO>(), at)) return;
    // This glow is scheduled to go as soon as it is made and is not remembered, so neither the
    // fade-out notification nor the end of the drag touches it.
    _layer->glowCoinFadeOut(_layer->glowCoinUnequal(at), INVALID_DROP_GLOW_SECONDS, GLOW_FADE_SECONDS);
  });
  onEffect(EffectNotifications::HINT_EFFECT, [this](const Body& body) { hint(body); });
  onEffect(EffectNotifications::COIN_GLOW_FADE_OUT, [this](const Body&) { fadeOutLastGlows(); });
  onEffect(EffectNotifications::MISSION_COMPLETED, [this](const Body& body) {
    _layer->missionCompleted(body["title"].asString(), body["level"].asInt(), body["reward"].asInt());
  });
  addNotificationHandler(
      EffectNotifications::SHOW_PROMPT_DIALOG, [this](const Body& body) { showPrompt(body); }, true);
  onEffect(EffectNotifications::HIDE_PROMPT_DIALOG, [this](const Body&) { _layer->hidePromptDialog(); });
  // Registered directly since it touches no layer. It forgets the handles without fading them, so
  // COIN_GLOW_FADE_OUT has to arrive before DRAG_END to have anything to fade.
  addNotificationHandler(CoinNotifications::DRAG_END, [this] {
    _lastGlowCoin = nullptr;
    _lastGlowNeighbors.clear();
  });
  onEffect(EffectNotifications::SHOW_NOTIFICATION, [this](const Body& body) {
    const double duration = body["duration"].isNumber() ? body["duration"].asDouble() : 4.0;
    _layer->showNotification(body["type"].asInt(), body["text"].asString(), duration);
  });
}

// ---------------------------------------------------------------- handlers

void EffectLayerMediator::gainPoints(const Body& body) {
  auto display = currentDisplay();
  if (!display || !_root) return;
  std::vector<DropHitPtr> hits;
  if (auto list = body["dropHits"].list()) {
    for (const auto& item : *list) {
      // Entries that are not drop hits are skipped, so the count below covers usable hits: three
      // entries with one of another type give 2.
      if (auto hit = item.as<DropHitVO>()) hits.push_back(hit);
    }
  }
  _layer->gainPointsEffect(hits, _root->board(), display, body["points"].asInt(),
                           body["multiplier"].asDouble(1), playDetailedEffects());
  Point at;
  // The size test comes first and also guards front(). The combined effect sits on the first hit's
  // target field and is left out when that field has no tile.
  if (hits.size() > 1 && fieldCenter(hits.front()->targetCoin, at)) {
    _layer->multiDropHitEffect(at, static_cast<std::int32_t>(hits.size()));
  }
}

void EffectLayerMediator::finishedExtraPoints(const Body& body) {
  auto display = currentDisplay();
  const Point bottom = rackPoint(Store::HEIGHT), top = rackPoint(0);
  // The rack effect needs no score display, so it runs before the check that may end the method.
  _layer->finishedPointsEffect(bottom, top);
  if (!display) return;
  const Point target = display->pointsGlobalCenter();
  const int bonus = body.asInt();
  std::weak_ptr<IEffectLayer> weak = _layer;
  // points are taken now; the number follows the stars
  auto juggler = ScreenJuggler::shared();
  // Target and bonus are captured by value, because another player may be current when the call
  // fires after 0.8 seconds. The weak pointer lets the layer go away in the meantime without the
  // pending call keeping it alive.
  juggler->delayCall(FINISH_BONUS_DELAY_SECONDS, [weak, top, target, bonus] {
    if (auto layer = weak.lock()) layer->specialPoints(top, target, bonus, 1.3);
  });
}

void EffectLayerMediator::validOver(const Body& body) {
  Point at;
  if (fieldOrigin(body["coin"].as<CoinVO>(), at)) _lastGlowCoin = _layer->glowCoinGreen(at);
  // Cleared before the neighbours are read, so a body without any leaves an empty list rather than
  // the handles of the previous field.
  _lastGlowNeighbors.clear();
  auto pairs = body["neighbors"].list();
  if (!pairs) return;
  // The neighbours come as a list of coin lists. For [[a, b], [b, c]] with all tiles shown there
  // are four border glows, since a coin named twice gets two glows and two handles.
  for (const auto& pair : *pairs) {
    auto coins = pair.list();
    if (!coins) continue;
    for (const auto& coin : *coins) {
      if (fieldOrigin(coin.as<CoinVO>(), at)) _lastGlowNeighbors.push_back(_layer->glowCoinGreenBorder(at));
    }
  }
}

void EffectLayerMediator::hint(const Body& body) {
  auto hit = body.as<DropHitVO>();
  if (!hit) return;
  std::vector<IEffectLayer::GlowHandle> glows;
  auto store = std::dynamic_pointer_cast<StoreMediator>(
      TessilonFacade::instance().retrieveMediator(StoreMediator::NAME));
  // The source coin still lies on the rack, so its tile comes from the store's mediator, while the
  // target and neighbours are board fields. Each part is optional, so a hint may light anything
  // from none to four tiles.
  if (auto tile = store && hit->sourceCoin ? store->getCoin(hit->sourceCoin) : nullptr) {
    glows.push_back(_layer->glowCoinBlue(tile->globalOrigin()));
  }
  Point at;
  if (fieldOrigin(hit->targetCoin, at)) glows.push_back(_layer->glowCoinBlue(at));
  if (fieldOrigin(hit->firstNeighbor, at)) glows.push_back(_layer->glowCoinBlueBorder(at));
  if (fieldOrigin(hit->secondNeighbor, at)) glows.push_back(_layer->glowCoinBlueBorder(at));
  // The handles stay local: a hint runs out on its own time and is not cut short by the glows of a
  // drag.
  for (const auto& glow : glows)
    _layer->glowCoinFadeOut(glow, Constants::HINT_DISPLAY_TIME, GLOW_FADE_SECONDS);
}

// The coin's glow lingers 1.25 seconds and fades over 0.5, while the neighbours' borders go
// without delay. Forgetting the handles afterwards makes a second fade-out notification harmless.
void EffectLayerMediator::fadeOutLastGlows() {
  if (_lastGlowCoin) _layer->glowCoinFadeOut(_lastGlowCoin, DRAG_GLOW_LINGER_SECONDS, GLOW_FADE_SECONDS);
  for (const auto& glow : _lastGlowNeighbors) _layer->glowCoinFadeOut(glow, 0, 0);
  _lastGlowCoin = nullptr;
  _lastGlowNeighbors.clear();
}

void EffectLayerMediator::showMessage(const Body& body, bool error) {
  // a bare text, or {message, duration in seconds}
  std::string text = body.isString() ? body.asString() : body["message"].asString();
  // The map test comes before the lookup because a bare string has no fields; a missing or
  // non-numeric duration gives the default.
  const double duration =
      body.isMap() && body["duration"].isNumber() ? body["duration"].asDouble() : DEFAULT_MESSAGE_DURATION;
  if (!_layer) {
    log("message without an overlay: {0}", {Body(text)});
    return;
  }
  if (error) {
    _layer->showErrorMessage(text, duration);
  } else {
    _layer->showInfoMessage(text, duration);
  }
}

void EffectLayerMediator::showPrompt(const Body& body) {
  auto prompt = body.as<PromptDialogVO>();
  // Tested before the layer, since the branch without an overlay reads the prompt too.
  if (!prompt) return;
  if (_layer) {
    _layer->showPromptDialog(prompt);
    return;
  }
  // Nobody could answer it: decline, so nothing is bought and the caller goes on.
  log("prompt without an overlay, declined: {0}", {Body(prompt->message)});
  // The handler is optional; where it is set, it receives the prompt it belongs to.
  if (prompt->cancelButtonHandler) prompt->cancelButtonHandler(*prompt);
}

}  // namespace tessilon
