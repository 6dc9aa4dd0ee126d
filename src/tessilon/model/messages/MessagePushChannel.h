#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/ServiceSlot.h"

namespace tessilon::platform::net {
class PushChannel;
}
namespace tessilon::platform::runtime {
class EventLoop;
}

namespace tessilon {

/// The web services' push channel (setting "webservice.push", a ws:// or wss://
/// address; empty: none): while an account is logged in, the stand-in wakes the
/// game over it as soon as a message waits, and the game then fetches its
/// threads as the polling would ("RETRIEVE_MESSAGES"). The wake-up carries
/// nothing, so a lost one loses nothing: the polling still runs.
///
/// Wake-ups are coalesced: at most one retrieval per MIN_RETRIEVAL_GAP_MS, and one
/// that comes during a retrieval runs once that one is done.
class MessagePushChannel {
 public:
  static constexpr const char* URL_SETTING = "webservice.push";
  static constexpr std::int64_t MIN_RETRIEVAL_GAP_MS = 250;

  static MessagePushChannel& instance();
  /// Tests only: drops the instance and its connection.
  static void resetForTests();
  /// Where one game lifetime keeps the instance (made on first use); the scope drops it.
  [[nodiscard]] static platform::runtime::ServiceScope make();

  /// The loop the channel runs on; none closes it.
  void setEventLoop(platform::runtime::EventLoop* loop);
  /// Follows this account: connects for it (again when it changed); "" closes.
  void follow(const std::string& accountId);
  [[nodiscard]] bool isUp() const;

  ~MessagePushChannel();

 private:
  MessagePushChannel() = default;
  void open();
  void close();
  void woken();
  void retrieve();

  platform::runtime::EventLoop* _loop = nullptr;  ///< not owned
  std::unique_ptr<platform::net::PushChannel> _channel;
  std::string _account;
  std::string _url;            ///< of the open channel
  std::uint64_t _pending = 0;  ///< a retrieval is scheduled (timer id)
  std::int64_t _lastRetrievalMs = -MIN_RETRIEVAL_GAP_MS;
};

}  // namespace tessilon
