#pragma once

#include <cstdint>
#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace tessilon::platform::net {

/// Identifies a request of one client; 0 is never used.
using RequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResult&)>;

/// Asynchronous HTTP as the game sees it, so game code can be handed a fake.
///
/// Rules every implementation keeps:
///   - A callback runs only inside poll(), on the caller's thread, never inside
///     send() or cancel(); each request's callback runs at most once.
///   - A callback may send new requests and cancel any request; poll() called
///     from inside a callback returns at once.
///   - A cancelled request's callback is never called; it is dropped (with what
///     it captured) by cancel(). Cancelling an unknown or finished id does nothing.
///   - An exception from a callback leaves poll(); results not yet delivered are
///     delivered by the next poll().
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  virtual RequestId send(HttpRequest request, HttpCallback callback) = 0;
  virtual void cancel(RequestId id) = 0;
  /// Never blocks; drives the transfers and delivers finished results.
  virtual void poll() = 0;
  /// True while a request is under way or a result waits for poll().
  [[nodiscard]] virtual bool busy() const = 0;
};

}  // namespace tessilon::platform::net
