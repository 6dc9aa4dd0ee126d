/*
 * Keeps one timer that asks for messages through the facade. The wish to poll and the period are
 * stored apart from the timer, so both can be set before a loop exists. Setting the loop then
 * builds the timer from them.
 */
#include "tessilon/model/messages/MessagePolling.h"

#include <algorithm>

#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Timer.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/constants/notifications/Notifications.h"

namespace tessilon {

namespace {

struct Held {
  std::unique_ptr<MessagePolling> polling;
};

constinit platform::runtime::ServiceSlot<Held> held("the message polling");

std::unique_ptr<MessagePolling>& holder() { return held.get().polling; }

}  // namespace

MessagePolling& MessagePolling::instance() {
  auto& polling = holder();
  if (!polling) polling.reset(new MessagePolling());
  return *polling;
}

void MessagePolling::resetForTests() { holder().reset(); }

platform::runtime::ServiceScope MessagePolling::make() { return held.open(); }

// Defined here because the header only declares Timer, and unique_ptr needs the full type to
// delete it.
MessagePolling::~MessagePolling() = default;

void MessagePolling::makeTimer() {
  _timer = std::make_unique<platform::runtime::Timer>(*_loop, _interval);
  _timer->onTimer([] { TessilonFacade::instance().sendNotification(Notifications::RETRIEVE_MESSAGES); });
}

void MessagePolling::setEventLoop(platform::runtime::EventLoop* loop) {
  if (loop == _loop) return;
  // The old timer goes before the loop is replaced, since it runs on that loop.
  _timer.reset();
  _loop = loop;
  if (!_loop) return;
  makeTimer();
  if (_active) _timer->start();
}

void MessagePolling::activate() {
  _active = true;
  if (_timer) _timer->start();  // a running timer keeps its cadence
}

void MessagePolling::deactivate() {
  _active = false;
  if (_timer) _timer->stop();
}

void MessagePolling::setInterval(std::int64_t ms) {
  // Zero or less becomes 1; the value is kept for makeTimer when no timer exists yet.
  _interval = std::max<std::int64_t>(ms, 1);
  if (_timer) _timer->setDelay(_interval);
}

}  // namespace tessilon
