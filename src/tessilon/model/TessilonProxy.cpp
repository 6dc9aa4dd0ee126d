/*
 * Answers which rule modes and game types are offered from two tables filled in the constructor,
 * and reports a failed store write to the player at most once per proxy. progressNotSaved()
 * records the failure and, while isInitialized is still false, leaves the message to
 * showHeldBackMessages(), which start-up must therefore call after setting that flag.
 */
#include "tessilon/model/TessilonProxy.h"

#include "platform/amf3/ClassRegistry.h"
#include "tessilon/model/constants/GameMode.h"
#include "tessilon/model/constants/GameType.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/model/messages/MessageEffects.h"
#include "tessilon/model/vo/BoardVO.h"
#include "tessilon/model/vo/CoinVO.h"
#include "tessilon/model/vo/GameMetaVO.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/util/getString.h"

namespace tessilon {

TessilonProxy::TessilonProxy() : BaseProxy(NAME) {
  registerClassAliases();
  _gameModes = {{GameMode::CLASSIC, true}, {GameMode::EXTENDED, true}, {GameMode::MINIMAL, true}};
  // A type missing from this table counts as unsupported, just like one listed with false, so a
  // new game type needs an entry here.
  _gameTypes = {
      {GameType::SINGLE_PLAYER, true}, {GameType::DUAL_PLAYER, true},  {GameType::AI_EASY, true},
      {GameType::AI_NORMAL, true},     {GameType::AI_HARD, true},      {GameType::AI_VELMOTH, false},
      {GameType::DUAL_P2P, false},     {GameType::DUAL_BATTLE, false}, {GameType::ONLINE, true},
      {GameType::TIME_ATTACK, true},
  };
}

void TessilonProxy::progressNotSaved() {
  // Set before the early return, so that a failure during start-up is remembered and can be told
  // later.
  _progressNotSaved = true;
  if (!isInitialized || _toldProgressNotSaved) return;
  // Set before sending, so a further write failure while the message is being handled does not
  // send it again.
  _toldProgressNotSaved = true;
  // long enough to read: it is said only once
  auto [name, body] = MessageEffects::error(getString("error.progressnotsaved"), NOT_SAVED_MESSAGE_SECONDS);
  sendNotification(name, body);
}

void TessilonProxy::showHeldBackMessages() {
  if (_progressNotSaved) progressNotSaved();
}

void TessilonProxy::setModalState(bool value) {
  if (value == _modalState) return;
  _modalState = value;
  sendNotification(Notifications::MODAL_STATE_CHANGED);
}

bool TessilonProxy::isGameModeSupported(std::int32_t mode) const {
  auto it = _gameModes.find(mode);
  return it != _gameModes.end() && it->second;
}

bool TessilonProxy::isGameTypeSupported(std::int32_t type) const {
  auto it = _gameTypes.find(type);
  return it != _gameTypes.end() && it->second;
}

void TessilonProxy::registerClassAliases() {
  // These texts are inside stored matches and user records; they never change.
  auto& registry = platform::amf3::ClassRegistry::global();
  registry.registerClass<CoinVO>(ALIAS_COIN);
  registry.registerClass<BoardVO>(ALIAS_BOARD);
  registry.registerClass<GameVO>(ALIAS_GAME);
  registry.registerClass<GameMetaVO>(ALIAS_GAME_META);
}

}  // namespace tessilon
