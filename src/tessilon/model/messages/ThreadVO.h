#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// One conversation as the thread service lists it; memory only.
class ThreadVO : public platform::mvc::Record {
 public:
  std::int32_t numMessages = 0;  ///< messages in the thread
  std::int32_t numUnread = 0;    ///< the unread badge
  std::string receiver;          ///< receiver id
  std::string sender;            ///< sender id ("SCORES" and "TESSILONY" are system senders)
  std::string senderOnlineId;    ///< backend player id of the other party
  std::string senderName;        ///< display name of the other party
  /// The thread's message objects as the service returns them; none until opened.
  std::optional<platform::mvc::BodyList> messages;
};

using ThreadPtr = std::shared_ptr<ThreadVO>;

}  // namespace tessilon
