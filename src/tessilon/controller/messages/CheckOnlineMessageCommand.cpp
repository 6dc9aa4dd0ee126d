/*
 * Handles one incoming online message in two independent parts: the banner, which needs a
 * logged-in player, and the reaction to the message's kind, which runs in either case. The chosen
 * banner text is written into the payload before the kind is looked at, so the conversation that
 * receives a chat payload finds it there.
 */
#include "tessilon/controller/messages/CheckOnlineMessageCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/ChatTextUtil.h"
#include "tessilon/model/messages/MessageKind.h"
#include "tessilon/model/messages/MessageVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

namespace {

// Anything but a string, a missing member included, gives an empty text, so callers need a single
// test.
std::string nonEmptyText(const Body& value) { return value.isString() ? value.asString() : std::string(); }

}  // namespace

void CheckOnlineMessageCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  const auto message = notification.body().as<MessageVO>();
  if (!message) return;
  const auto parsed = message->data ? WebServiceEnvelope::fromJson(*message->data) : std::nullopt;
  if (!parsed || !parsed->isMap()) {
    log("message of kind {0} without payload dropped", {message->type});
    return;
  }
  // the payload goes on as one shared map, so the banner text set here travels with it
  const Body& payload = *parsed;
  auto members = payload.map();

  std::string text;
  const auto online = TessilonFacade::onlineProxy();
  if (online->isLoggedIn()) {
    bool show = true;
    // With push enabled the text comes from the payload, the alert before contentText, and an
    // empty one suppresses the banner. Without push the message's own body is used and the banner
    // is shown even if that is empty.
    if (TessilonFacade::userProxy()->isPushEnabled()) {
      text = nonEmptyText(payload["aps"]["alert"]);
      if (text.empty()) text = nonEmptyText(payload["contentText"]);
      show = !text.empty();
    } else {
      text = message->body;
    }
    // another player's words: text only, one line's worth
    text = ChatTextUtil::shown(text, ChatTextUtil::MAX_BANNER_CHARACTERS);
    if (show) {
      sendNotification(EffectNotifications::SHOW_NOTIFICATION,
                       BodyMap{{"type", message->type}, {"text", text}, {"duration", BANNER_SECONDS}});
    }
  }
  (*members)["message"] = text;

  // Converts the raw number to the enum, so the switch below deals with known kinds only.
  const auto kind = messageKindOf(message->type);
  if (!kind) return;  // a kind this game does not know shows its banner only
  switch (*kind) {
    case MessageKind::CHALLENGED:
    case MessageKind::CHALLENGE_CANCELED:
    case MessageKind::CHALLENGE_DECLINED:
      // Set before the notification goes out, so that a receiver already finds the refresh marked
      // as pending.
      online->lobbyRefreshPending = true;
      sendNotification(OnlineNotifications::REFRESH_LOBBY);
      return;
    case MessageKind::GAME_WON:
    case MessageKind::GAME_LOST:
    case MessageKind::GAME_ABORTED:
    case MessageKind::GAME_TIMED_OUT_ENEMY:
    case MessageKind::GAME_MY_TURN:
    case MessageKind::GAME_TIMED_OUT_SELF: {
      online->lobbyRefreshPending = true;
      sendNotification(OnlineNotifications::REFRESH_LOBBY);
      const auto& game = TessilonFacade::gameProxy()->vo();
      const std::string gameId = nonEmptyText(payload["gameId"]);
      // The reload needs a match on screen with an id, the same id in the message, and a turn that
      // is not the player's own; during the own turn the match on screen is left alone.
      if (game && game->id && !gameId.empty() && *game->id == gameId &&
          !TessilonFacade::playerProxy()->isMePlaying()) {
        sendNotification(OnlineNotifications::REFRESH_CURRENT_GAME);
      }
      return;
    }
    case MessageKind::CHAT: {
      auto user = TessilonFacade::userProxy();
      // Raised before the notification, so that listeners read the new count.
      ++user->numberOfUnreadMessages;
      sendNotification(UserNotifications::MESSAGES_UNREAD_CHANGED);
      sendNotification(OnlineNotifications::CHAT_MESSAGE_RECEIVED, payload);
      return;
    }
    case MessageKind::ADDED_AS_FRIEND:
    case MessageKind::REMOVED_AS_FRIEND:
      return;  // the banner is all
  }
}

}  // namespace tessilon
