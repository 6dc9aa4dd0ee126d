#pragma once

#include <cstdint>
#include <deque>

#include "platform/net/IHttpClient.h"

namespace tessilon::platform::net {

/// Finished results waiting for their callbacks, shared by the clients of this
/// layer so real and fake deliver by the same rules.
class DeliveryQueue {
 public:
  void push(RequestId id, HttpCallback callback, HttpResult result);
  /// Drops the queued result of id; false when there was none.
  bool remove(RequestId id);
  /// Calls the callbacks of the results queued before this call, oldest first.
  /// Results pushed by those callbacks wait for the next call, so a callback that
  /// keeps sending failing requests cannot spin one poll forever. An exception
  /// from a callback leaves the results behind it queued.
  void deliver();
  [[nodiscard]] bool empty() const { return _entries.empty(); }

 private:
  struct Entry {
    RequestId id;
    std::uint64_t sequence;  ///< order of push, for the cut-off of deliver()
    HttpCallback callback;
    HttpResult result;
  };
  std::deque<Entry> _entries;
  std::uint64_t _nextSequence = 0;
};

}  // namespace tessilon::platform::net
