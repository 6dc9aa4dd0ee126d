#include "platform/net/DeliveryQueue.h"

#include <algorithm>
#include <utility>

namespace tessilon::platform::net {

void DeliveryQueue::push(RequestId id, HttpCallback callback, HttpResult result) {
  _entries.push_back({id, _nextSequence++, std::move(callback), std::move(result)});
}

bool DeliveryQueue::remove(RequestId id) {
  auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
  if (it == _entries.end()) return false;
  _entries.erase(it);
  return true;
}

void DeliveryQueue::deliver() {
  const std::uint64_t cutOff = _nextSequence;
  while (!_entries.empty() && _entries.front().sequence < cutOff) {
    // Taken out before the call: the callback may cancel or send, which touches the queue.
    Entry entry = std::move(_entries.front());
    _entries.pop_front();
    if (entry.callback) entry.callback(entry.result);
  }
}

}  // namespace tessilon::platform::net
