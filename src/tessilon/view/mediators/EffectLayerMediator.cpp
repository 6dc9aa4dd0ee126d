#include "tessilon/view/mediators/EffectLayerMediator.h"

#include <utility>

#include "tessilon/model/constants/notifications/CoinNotifications.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/PlayerNotifications.h"
#include "tessilon/model/vo/PromptDialogVO.h"
#include "tessilon/util/getString.h"

namespace tessilon {

using platform::mvc::Body;

namespace {

constexpr double HIGHSCORE_LOAD_MESSAGE_SECONDS = 5;
constexpr double HIGHSCORE_SAVE_MESSAGE_SECONDS = 8;

// Effects the overlay will animate; they change no model, so until the animations
// exist hearing them is enough.
constexpr const char* ANIMATED_EFFECTS[] = {
    EffectNotifications::DROP_COIN,
    EffectNotifications::GAIN_POINTS,
    EffectNotifications::GAIN_MULTIPLIER,
    EffectNotifications::GAIN_FINISHED_EXTRA_POINTS,
    EffectNotifications::LUCKY_CHARM,
    EffectNotifications::GAIN_REWARD,
    EffectNotifications::GAIN_SECONDS,
    EffectNotifications::LOSE_SECONDS,
    EffectNotifications::LOSE_POINTS_BY_UNDO,
    EffectNotifications::LOSE_POINTS_BY_HINT,
    EffectNotifications::SHOW_PASS_DEVICE_TEXT,
    PlayerNotifications::STATUS_CHANGED,
    CoinNotifications::BOARD_VALID_OVER,
    CoinNotifications::BOARD_INVALID_OVER,
    CoinNotifications::BOARD_INVALID_DROP,
    EffectNotifications::COIN_GLOW_FADE_OUT,
    CoinNotifications::DRAG_END,
    EffectNotifications::HINT_EFFECT,
    EffectNotifications::COST_POWER_UP,
    EffectNotifications::GAIN_LEVEL,
    EffectNotifications::BECOME_PRO,
    EffectNotifications::GAME_TYPE_ACTIVATED,
    EffectNotifications::NEW_LOCAL_RECORD_EFFECT,
    EffectNotifications::NEW_WEEKLY_RECORD_EFFECT,
    EffectNotifications::NEW_WORLD_RECORD_EFFECT,
    EffectNotifications::REDEEM_WEEKLY_RECORD_EFFECT,
    EffectNotifications::MISSION_COMPLETED,
};

}  // namespace

EffectLayerMediator::EffectLayerMediator(std::shared_ptr<IEffectLayer> layer, std::shared_ptr<ITessilon> root)
    : BaseMediator(NAME), _layer(std::move(layer)), _root(std::move(root)) {}

void EffectLayerMediator::initializeNotifications() {
  addNotificationHandler(
      EffectNotifications::SHOW_ERROR_MESSAGE, [this](const Body& body) { showMessage(body, true); }, true);
  addNotificationHandler(
      EffectNotifications::SHOW_INFO_MESSAGE, [this](const Body& body) { showMessage(body, false); }, true);
  addNotificationHandler(
      EffectNotifications::SHOW_BUSY_MESSAGE,
      [this](const Body& body) {
        if (_layer) _layer->showBusyMessage(body.asString());
      },
      true);
  addNotificationHandler(EffectNotifications::HIDE_BUSY_MESSAGE, [this] {
    if (_layer) _layer->hideBusyMessage();
  });
  addNotificationHandler(
      EffectNotifications::SHOW_PROMPT_DIALOG, [this](const Body& body) { showPrompt(body); }, true);
  addNotificationHandler(EffectNotifications::HIDE_PROMPT_DIALOG, [this] {
    if (_layer) _layer->hidePromptDialog();
  });
  addNotificationHandler(EffectNotifications::NO_MORE_MOVES_EFFECT, [this] {
    if (_layer) _layer->showErrorMessage(getString("error.nomoremoves"));
  });
  addNotificationHandler(EffectNotifications::HIGHSCORE_LOAD_NOT_AVAILABLE_EFFECT, [this] {
    if (_layer)
      _layer->showErrorMessage(getString("error.highscorenotavailable.load"), HIGHSCORE_LOAD_MESSAGE_SECONDS);
  });
  addNotificationHandler(EffectNotifications::HIGHSCORE_SAVE_NOT_AVAILABLE_EFFECT, [this] {
    if (_layer)
      _layer->showErrorMessage(getString("error.highscorenotavailable.save"), HIGHSCORE_SAVE_MESSAGE_SECONDS);
  });
  for (const char* name : ANIMATED_EFFECTS) {
    addNotificationHandler(name, [this, name] { log("{0}: no animation yet", {Body(name)}); });
  }
}

void EffectLayerMediator::showMessage(const Body& body, bool error) {
  // a bare text, or {message, duration in seconds}
  std::string text = body.isString() ? body.asString() : body["message"].asString();
  const double duration = body.isMap() && body["duration"].isNumber() ? body["duration"].asDouble()
                                                                       : DEFAULT_MESSAGE_DURATION;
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
  if (!prompt) return;
  if (_layer) {
    _layer->showPromptDialog(prompt);
    return;
  }
  // Nobody could answer it: decline, so nothing is bought and the caller goes on.
  log("prompt without an overlay, declined: {0}", {Body(prompt->message)});
  if (prompt->cancelButtonHandler) prompt->cancelButtonHandler(*prompt);
}

}  // namespace tessilon
