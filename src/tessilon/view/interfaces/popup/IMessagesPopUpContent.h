#pragma once

#include <vector>

#include "platform/mvc/Body.h"
#include "tessilon/model/messages/ThreadVO.h"
#include "tessilon/view/interfaces/popup/IPopUpContent.h"

namespace tessilon {

/// The messages screen: the conversations at the left, the open one at the right with
/// its message input. Reports "threadSelected" (the ThreadPtr or none), "sendChatMessage"
/// ({receiver, message}) and "addAsFriend" (the other party's backend id), all bubbling.
class IMessagesPopUpContent : public virtual IPopUpContent {
 public:
  ~IMessagesPopUpContent() override = default;

  /// Sorts the given list in place by unread count, highest first, shows it and clears
  /// the selection; the open conversation stays.
  virtual void setThreads(std::vector<ThreadPtr>& threads) = 0;
  /// The conversation to show, or none for the empty state.
  virtual void setThread(const ThreadPtr& thread) = 0;
  /// Puts a message object at the top of the open conversation when it belongs there,
  /// else counts it on its conversation's row.
  virtual void addMessage(const platform::mvc::Body& message) = 0;
  virtual void clearInput() = 0;
};

}  // namespace tessilon
