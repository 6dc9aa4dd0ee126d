/*
 * Moves each request's callback from the pending map to the ready queue when the test answers it,
 * and runs it from there on poll(). An id is therefore in at most one of the two, and busy() stays
 * true until both are empty.
 */
#include "platform/net/FakeHttpClient.h"

#include <stdexcept>
#include <utility>

namespace tessilon::platform::net {

RequestId FakeHttpClient::send(HttpRequest request, HttpCallback callback) {
  const RequestId id = _nextId++;
  _sent.push_back({id, std::move(request)});
  _pending.emplace(id, std::move(callback));
  return id;
}

void FakeHttpClient::cancel(RequestId id) {
  const bool wasPending = _pending.erase(id) > 0;
  // Only a cancel that dropped a waiting callback is recorded; an unknown id, or one whose
  // callback has started, leaves no trace.
  if (wasPending || _ready.remove(id)) _cancelled.insert(id);
}

void FakeHttpClient::poll() {
  // A poll() made from inside a callback does nothing. Reset clears the flag even when a callback
  // throws, so later polls still deliver.
  if (_polling) return;
  _polling = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{_polling};
  _ready.deliver();
}

bool FakeHttpClient::busy() const { return !_pending.empty() || !_ready.empty(); }

std::vector<RequestId> FakeHttpClient::pending() const {
  std::vector<RequestId> ids;
  ids.reserve(_pending.size());
  for (const auto& entry : _pending) ids.push_back(entry.first);
  return ids;
}

void FakeHttpClient::respond(RequestId id, HttpResult result) {
  auto it = _pending.find(id);
  if (it == _pending.end()) {
    throw std::logic_error("FakeHttpClient: request " + std::to_string(id) + " is not pending");
  }
  HttpCallback callback = std::move(it->second);
  // Leaving the map here makes a second answer to the same id throw.
  _pending.erase(it);
  _ready.push(id, std::move(callback), std::move(result));
}

void FakeHttpClient::respond(RequestId id, long status, std::string body) {
  HttpResult result;
  result.status = status;
  result.body = std::move(body);
  respond(id, std::move(result));
}

void FakeHttpClient::fail(RequestId id, TransportErrorKind kind, std::string message) {
  HttpResult result;
  result.error = {kind, std::move(message)};
  respond(id, std::move(result));
}

}  // namespace tessilon::platform::net
