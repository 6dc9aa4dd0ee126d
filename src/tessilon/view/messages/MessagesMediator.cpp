/*
 * Connects the messages screen with the user's conversations and the online service. Events from
 * the view arrive through listeners, outcomes of sending and received messages through
 * notification handlers, and both end in calls on the content. The ThreadVO objects are shared
 * with the user's list and the content, so a loaded conversation or a changed unread count shows
 * in both. Loading and sending put up a busy message first, and the handlers of success and
 * failure each take it down.
 */
#include "tessilon/view/messages/MessagesMediator.h"

#include <algorithm>

#include "tessilon/TessilonFacade.h"
#include "tessilon/controller/messages/LoadThreadTask.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/OnlineNotifications.h"
#include "tessilon/model/constants/notifications/UserNotifications.h"
#include "tessilon/model/messages/ChatTextUtil.h"
#include "tessilon/model/messages/MessageIdentifier.h"
#include "tessilon/model/online/OnlinePlayerVO.h"
#include "tessilon/model/online/OnlineProxy.h"
#include "tessilon/model/vo/AccountVO.h"
#include "tessilon/util/Responder.h"
#include "tessilon/view/events/PopUpEvent.h"

namespace tessilon {

using platform::display::Event;
using platform::mvc::Body;
using platform::mvc::BodyList;
using platform::mvc::BodyMap;

namespace {

// Only the first {0} is replaced, and the inserted name is not searched again; a text without {0}
// comes back unchanged.
std::string replaceFirst(std::string text, const std::string& name) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
  return text;
}

}  // namespace

// The base is initialised before the members, so it gets its copy of the pointer before the
// content is moved into the member.
MessagesMediator::MessagesMediator(std::shared_ptr<MessagesPopUpContent> content)
    : PopUpContentMediator(NAME, content), _messagesContent(std::move(content)) {
  // every view event of the screen ends here
  _listeners.push_back(_messagesContent->addEventListener(PopUpEvent::THREAD_SELECTED,
                                                          [this](Event& e) { threadSelected(e); }));
  _listeners.push_back(_messagesContent->addEventListener(PopUpEvent::SEND_CHAT_MESSAGE,
                                                          [this](Event& e) { sendChatMessage(e); }));
  _listeners.push_back(
      _messagesContent->addEventListener(PopUpEvent::ADD_AS_FRIEND, [](Event& e) { e.stopPropagation(); }));
}

MessagesMediator::~MessagesMediator() {
  // The listeners hold a bare this and the content may outlive the mediator, so they have to go
  // first.
  for (const auto id : _listeners) _messagesContent->removeEventListener(id);
}

std::string MessagesMediator::ownAccountId() const {
  const auto account = userProxy->account();
  return account ? account->accountID : std::string();
}

std::string MessagesMediator::ownPlayerId() const {
  const auto& player = TessilonFacade::onlineProxy()->player();
  return player ? player->id : std::string();
}

void MessagesMediator::initializeNotifications() {
  addNotificationHandler(UserNotifications::THREADS_UPDATED, [this] { setThreadsFromUser(); });
  addNotificationHandler(
      OnlineNotifications::SEND_CHAT_MESSAGE_SUCCESS,
      [this](const Body& body) {
        hideBusyMessage(true);
        _messagesContent->clearInput();
        // addMessage finds the conversation by the receiver here, as senderid is the player's own;
        // the own account id as sender puts the bubble on the right.
        _messagesContent->addMessage(BodyMap{{"sender", ownAccountId()},
                                             {"receiver", body["receiver"].asString()},
                                             {"senderid", ownPlayerId()},
                                             {"type", MessageIdentifier::CHAT},
                                             {"text", body["message"].asString()},
                                             {"timestamp", "now"},
                                             {"data", Body()},
                                             {"readflag", 1}});
      },
      true);
  addNotificationHandler(OnlineNotifications::SEND_CHAT_MESSAGE_FAILURE, [this] {
    hideBusyMessage(true);
    showErrorMessageEffect("Your message could not be sent. Please try again!");
  });
  addNotificationHandler(
      OnlineNotifications::CHAT_MESSAGE_RECEIVED,
      [this](const Body& data) {
        // the stand-in names the sending player apart from the sender; the sender
        // alone names them where it does not
        const Body senderId = data["senderid"].isString() && !data["senderid"].asString().empty()
                                  ? data["senderid"]
                                  : data["sender"];
        // Here senderid names the other player, and by it addMessage finds the conversation.
        _messagesContent->addMessage(BodyMap{{"sender", data["sender"].asString()},
                                             {"receiver", ownAccountId()},
                                             {"senderid", senderId.asString()},
                                             {"type", MessageIdentifier::CHAT},
                                             {"text", data["message"].asString()},
                                             {"timestamp", "now"},
                                             {"data", Body()},
                                             {"readflag", 1}});
      },
      true);
}

void MessagesMediator::setThreadsFromUser() {
  // The content sorts this copy in place, which leaves the user's own list in its order.
  _threads = userProxy->threads;
  _messagesContent->setThreads(_threads);
}

void MessagesMediator::beforeShow(const Body& data) {
  _messagesContent->setOwnAccountId(ownAccountId());
  setThreadsFromUser();
  // Zeroed before the notification, so that whoever reads the count on hearing it gets the new
  // value.
  userProxy->numberOfUnreadMessages = 0;
  sendNotification(UserNotifications::MESSAGES_UNREAD_CHANGED);
  if (!data.isMap()) return;
  const std::string enemyId = data["enemyId"].asString();
  const auto found = std::find_if(_threads.begin(), _threads.end(),
                                  [&](const ThreadPtr& t) { return t->senderOnlineId == enemyId; });
  if (found != _threads.end()) {
    loadThread(*found);
    return;
  }
  // No conversation with this player yet: an empty one is opened without loading. It has no row in
  // the list, but addMessage still finds it as the open one by senderOnlineId.
  auto thread = std::make_shared<ThreadVO>();
  thread->messages = BodyList{};
  thread->receiver = ownAccountId();
  thread->sender = enemyId;
  thread->senderOnlineId = enemyId;
  thread->senderName = data["enemyName"].asString();
  _messagesContent->setThread(thread);
}

void MessagesMediator::threadSelected(Event& event) {
  event.stopPropagation();
  const auto* body = std::any_cast<Body>(&event.data());
  const auto thread = body ? body->as<ThreadVO>() : nullptr;
  // A cleared selection arrives here without a thread. setThread selects the row of the loaded
  // conversation, and that selection can come back as an event too; the second test keeps it from
  // loading again.
  if (!thread || thread == _threadToLoad) return;
  loadThread(thread);
}

void MessagesMediator::loadThread(const ThreadPtr& thread) {
  _threadToLoad = thread;
  showBusyMessage(replaceFirst("Loading conversation with {0}...",
                               ChatTextUtil::shown(thread->senderName, ChatTextUtil::MAX_BANNER_CHARACTERS)));
  auto task = std::make_shared<LoadThreadTask>(thread->sender, thread->receiver, THREAD_VERSION);
  // the answer may come after the screen closed (it still fills the record), but
  // never after this mediator is gone
  std::weak_ptr<bool> alive = _alive;
  task->setResponder(std::make_shared<Responder>(
      [this, alive, thread](const Body& reply) {
        if (alive.expired()) return;
        hideBusyMessage(true);
        const auto messages = reply["messages"].list();
        // A reply without a list leaves an empty conversation, not an unset one. Messages and
        // unread count are set before setThread, which rebuilds the bubbles and redraws the row.
        thread->messages = messages ? *messages : BodyList{};
        thread->numUnread = 0;
        _messagesContent->setThread(thread);
      },
      [this, alive](const Body&) {
        if (alive.expired()) return;
        hideBusyMessage(true);
        showErrorMessageEffect("You conversation cannot be loaded. Please try again!");
        // Forgotten so that the player can choose the same conversation again; threadSelected
        // would skip it otherwise.
        _threadToLoad = nullptr;
        _messagesContent->setThread(nullptr);
      }));
  task->execute();
}

void MessagesMediator::sendChatMessage(Event& event) {
  event.stopPropagation();
  const auto* body = std::any_cast<Body>(&event.data());
  // Left before the busy message goes up, since with nothing sent no outcome would take it down.
  if (!body || (*body)["message"].asString().empty()) return;
  showBusyMessage("Sending your message...");
  sendNotification(OnlineNotifications::SEND_CHAT_MESSAGE, *body);
}

}  // namespace tessilon
