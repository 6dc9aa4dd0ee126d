#pragma once

#include <memory>
#include <vector>

#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/view/mediators/popup/PopUpContentMediator.h"
#include "tessilon/view/messages/MessagesPopUpContent.h"

namespace tessilon {

/// Mediator of the messages screen: hands it the conversations (and zeroes the unread
/// count while it shows), loads a conversation when one is chosen, sends what the
/// player types and puts sent and received chat messages into the open conversation.
/// A load or a send covers the screen with the frame's busy message; a failure says so
/// in an error banner, and a failed send keeps the typed text.
class MessagesMediator : public PopUpContentMediator {
 public:
  static constexpr const char* NAME = "MessagesMediator";
  static constexpr const char* THREAD_VERSION = "2.00";

  explicit MessagesMediator(std::shared_ptr<MessagesPopUpContent> content);
  ~MessagesMediator() override;

  void beforeShow(const platform::mvc::Body& data) override;

  [[nodiscard]] const ThreadPtr& threadToLoad() const { return _threadToLoad; }

 protected:
  void initializeNotifications() override;

 private:
  void setThreadsFromUser();
  void loadThread(const ThreadPtr& thread);
  void threadSelected(platform::display::Event& event);
  void sendChatMessage(platform::display::Event& event);
  [[nodiscard]] std::string ownAccountId() const;
  [[nodiscard]] std::string ownPlayerId() const;

  std::shared_ptr<MessagesPopUpContent> _messagesContent;
  std::vector<ThreadPtr> _threads;  ///< the copy handed to the content
  ThreadPtr _threadToLoad;          ///< the conversation last asked to load
  std::vector<IEventDispatcher::ListenerId> _listeners;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  ///< replies check it is still there
};

}  // namespace tessilon
