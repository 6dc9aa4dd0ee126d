/*
 * Stands in for a push service by storing handlers until the test triggers them. Registrations
 * wait in a queue that answers and failures share, oldest first, while notifications and errors go
 * to the one pair of handlers set last.
 */
#include "platform/push/FakePush.h"

namespace tessilon::platform::push {

void FakePush::registerDevice(const std::string& senderId, TokenHandler onToken, ErrorHandler onError) {
  _senderIds.push_back(senderId);
  _open.push_back({std::move(onToken), std::move(onError)});
}

void FakePush::setHandlers(NotificationHandler onNotification, ErrorHandler onError) {
  _onNotification = std::move(onNotification);
  _onError = std::move(onError);
  // Counts every call, including one that sets empty handlers.
  ++_handlerChanges;
}

bool FakePush::answerRegistration(const std::string& token) {
  if (_open.empty()) return false;
  auto open = std::move(_open.front());
  // Removed before the handler runs, so a handler that registers again adds to a queue already
  // without this entry.
  _open.erase(_open.begin());
  if (open.onToken) open.onToken(token);
  return true;
}

bool FakePush::failRegistration(const std::string& message) {
  if (_open.empty()) return false;
  auto open = std::move(_open.front());
  _open.erase(_open.begin());
  if (open.onError) open.onError(message);
  return true;
}

bool FakePush::deliver(const std::string& payload) {
  // Without a handler the payload is dropped, not kept for later.
  if (!_onNotification) return false;
  auto handler = _onNotification;  // the handler may replace itself
  handler(payload);
  return true;
}

bool FakePush::deliverError(const std::string& message) {
  if (!_onError) return false;
  auto handler = _onError;
  handler(message);
  return true;
}

}  // namespace tessilon::platform::push
