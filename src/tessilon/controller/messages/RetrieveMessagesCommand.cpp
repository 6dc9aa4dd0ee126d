/*
 * Fetches the message threads of the player and brings the user record up to date. execute starts
 * at most one retrieval at a time, guarded by the user's retrievingMessages flag; the reply goes
 * to applyResult, which first hands pushes to the online message check and then replaces the
 * threads, the unread count and the timestamp. The flag is cleared on success and on failure,
 * since otherwise no later retrieval would start.
 */
#include "tessilon/controller/messages/RetrieveMessagesCommand.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/messages/RetrieveMessagesTask.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/MessagePushChannel.h"
#include "tessilon/model/messages/MessageVO.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/Clocks.h"
#include "tessilon/util/Log.h"
#include "tessilon/util/Responder.h"
#include "tessilon/util/TessilonLocale.h"
#include "tessilon/util/WebServiceEnvelope.h"

namespace tessilon {

namespace {
constexpr const char* LOG_PREFIX = "[COMMAND] RetrieveMessagesCommand - ";
}  // namespace

void RetrieveMessagesCommand::execute(platform::mvc::Notification& notification) {
  BaseCommand::execute(notification);
  auto user = TessilonFacade::userProxy();
  // Placed ahead of the guard, so that a login or logout reaches the push channel even while a
  // retrieval is running.
  MessagePushChannel::instance().follow(user->account()->isLoggedIn() ? user->account()->accountID : "");
  if (user->retrievingMessages) return;

  auto task = std::make_shared<RetrieveMessagesTask>(user->uuid(), user->account()->accountID,
                                                     user->lastMessageTimestamp(), TessilonLocale::locale(),
                                                     SERVICE_VERSION);
  // The callbacks do not keep the proxy alive; if it is gone when the reply arrives, the reply is
  // ignored.
  std::weak_ptr<UserProxy> owner = user;
  task->setResponder(std::make_shared<Responder>(
      [owner](const platform::mvc::Body& reply) {
        if (auto held = owner.lock()) applyResult(*held, reply);
      },
      [owner](const platform::mvc::Body& code) {
        Log::log(LOG_PREFIX, "retrieval failed with code {0}", {code});
        if (auto held = owner.lock()) held->retrievingMessages = false;
      }));
  // Set before the task starts: if the answer came during execute, setting it afterwards would
  // leave it on for good.
  user->retrievingMessages = true;
  task->execute();
}

// Sends each usable push through the same notification as a message that reached the device
// directly. Entries that are not maps, or lack a numeric type other than 0, are skipped and do not
// count towards MAX_PUSHES.
void RetrieveMessagesCommand::deliverPushes(const platform::mvc::Body& reply) {
  const auto pushes = reply["pushes"].list();
  if (!pushes) return;
  std::size_t handled = 0;
  for (const auto& push : *pushes) {
    if (handled == MAX_PUSHES) break;
    if (!push.isMap() || !push["messagetype"].isNumber()) continue;
    const int type = push["messagetype"].asInt();
    if (type == 0) continue;
    ++handled;
    auto message = std::make_shared<MessageVO>();
    message->type = type;
    // The entire push becomes the data, because the receiving command parses it as JSON and drops
    // messages without it.
    message->data = WebServiceEnvelope::toJson(push);
    // without push the banner shows the message's body
    message->body = push["text"].isString() ? push["text"].asString() : push["contentText"].asString();
    TessilonFacade::instance().sendNotification(OnlineNotifications::CHECK_ONLINE_MESSAGE,
                                                platform::mvc::Body(message));
  }
}

// Replaces the user's message state with the reply's. A reply without a thread list empties the
// threads and sets the unread count to 0.
void RetrieveMessagesCommand::applyResult(UserProxy& user, const platform::mvc::Body& reply) {
  // before the counts: the thread list's unread sum already holds these messages
  deliverPushes(reply);
  std::vector<ThreadPtr> threads;
  std::int32_t unread = 0;
  if (auto list = reply["threads"].list()) {
    for (const auto& item : *list) {
      auto thread = std::make_shared<ThreadVO>();
      thread->receiver = item["receiver"].asString();
      thread->sender = item["sender"].asString();
      thread->senderOnlineId = item["senderid"].asString();
      thread->senderName = item["sendername"].asString();
      // the task let through only whole counts the badge can hold
      thread->numMessages = static_cast<std::int32_t>(item["nummessages"].asDouble());
      // The reply's "unread" member is taken as the number already read: 5 messages with 3 read
      // leave 2 unread, and 5 with 7 read leave 0.
      const auto read = static_cast<std::int32_t>(item["unread"].asDouble());
      // a server that counts more read than there are messages gives no negative badge
      thread->numUnread = std::max(0, thread->numMessages - read);
      unread += thread->numUnread;
      threads.push_back(std::move(thread));
    }
  }
  // Stored before THREADS_UPDATED is sent, so that a listener reading the proxy sees the same list
  // as in the notification.
  user.threads = threads;
  auto& facade = TessilonFacade::instance();
  platform::mvc::BodyList bodies(threads.begin(), threads.end());
  facade.sendNotification(UserNotifications::THREADS_UPDATED, platform::mvc::Body(std::move(bodies)));
  user.numberOfUnreadMessages = unread;
  facade.sendNotification(UserNotifications::MESSAGES_UNREAD_CHANGED);
  // Passed to the next retrieval as its last message time; a failed retrieval leaves the old
  // value, so the next one asks from the same point.
  user.setLastMessageTimestamp(static_cast<double>(Clocks::wall().epochMs()));
  // Cleared last, so a retrieval requested by a listener of the notifications above does not start
  // in the middle of this update.
  user.retrievingMessages = false;
}

}  // namespace tessilon
