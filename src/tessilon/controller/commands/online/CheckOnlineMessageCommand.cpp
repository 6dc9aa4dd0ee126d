/*
 * Turns one received message into a banner and the notifications that its kind calls for. The
 * payload is read from the message's JSON, the banner text is chosen and written back into it, and
 * the kind then decides whether the lobby, the open match or the chat is told. A kind outside the
 * tested ranges gets no more than the banner.
 */
#include "tessilon/controller/commands/online/CheckOnlineMessageCommand.h"

#include "platform/mvc/Notification.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/tasks/WebServiceEnvelope.h"
#include "tessilon/model/GameProxy.h"
#include "tessilon/model/OnlineProxy.h"
#include "tessilon/model/PlayerProxy.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/MessageIdentifier.h"
#include "tessilon/model/constants/notifications/EffectNotifications.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/vo/GameVO.h"
#include "tessilon/model/vo/MessageVO.h"
#include "tessilon/util/ChatTextUtil.h"

namespace tessilon {

using platform::mvc::Body;
using platform::mvc::BodyMap;

namespace {

// Anything that is not text becomes an empty string, so callers test for emptiness and not for the
// type.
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

  // Stays empty without an online login; the payload's "message" is then set to empty text.
  std::string text;
  const auto online = TessilonFacade::onlineProxy();
  if (online->isLoggedIn()) {
    bool show = true;
    if (TessilonFacade::userProxy()->isPushEnabled()) {
      // With push on, the alert text is preferred, then contentText, and without either no banner
      // is shown. With push off, the message body is shown even if it is empty.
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

  const int type = message->type;
  // The range tests depend on the numeric order of the identifiers: a new kind numbered between
  // the two ends would take this branch too.
  if (type >= MessageIdentifier::CHALLENGED && type <= MessageIdentifier::CHALLENGE_DECLINED) {
    online->lobbyRefreshPending = true;
    sendNotification(OnlineNotifications::REFRESH_LOBBY);
  } else if (type >= MessageIdentifier::GAME_WON && type <= MessageIdentifier::GAME_TIMED_OUT_SELF) {
    online->lobbyRefreshPending = true;
    sendNotification(OnlineNotifications::REFRESH_LOBBY);
    const auto& game = TessilonFacade::gameProxy()->vo();
    // A payload without a usable gameId still refreshes the lobby but never the open match. The
    // open match is also left alone while it is this player's turn.
    const std::string gameId = nonEmptyText(payload["gameId"]);
    if (game && game->id && !gameId.empty() && *game->id == gameId &&
        !TessilonFacade::playerProxy()->isMePlaying()) {
      sendNotification(OnlineNotifications::REFRESH_CURRENT_GAME);
    }
  } else if (type == MessageIdentifier::CHAT) {
    auto user = TessilonFacade::userProxy();
    // Counted before the notification, so that listeners read the new number.
    ++user->numberOfUnreadMessages;
    sendNotification(UserNotifications::MESSAGES_UNREAD_CHANGED);
    sendNotification(OnlineNotifications::CHAT_MESSAGE_RECEIVED, payload);
  }
}

}  // namespace tessilon
