/*
 * Turns wake-up messages from a web socket into RETRIEVE_MESSAGES notifications. setEventLoop()
 * and follow() supply the loop and the account, and open() connects once both are there and the
 * address parses. From then on a message leads to woken(), which sets a timer, and the timer to
 * retrieve(), which sends the notification. A non-zero _pending means such a timer is set, and
 * further wake-ups are then absorbed.
 */
#include "tessilon/model/messages/MessagePushChannel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/net/PushChannel.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Settings.h"
#include "tessilon/TessilonFacade.h"
#include "tessilon/model/UserProxy.h"
#include "tessilon/model/constants/notifications/Notifications.h"
#include "tessilon/util/CryptUtil.h"

namespace tessilon {

namespace {

// While a retrieval runs, retrieve() looks again after this delay, as often as needed.
constexpr std::int64_t BUSY_RETRY_MS = 100;

struct Held {
  std::unique_ptr<MessagePushChannel> channel;
};

constinit platform::runtime::ServiceSlot<Held> held("the message push channel");

std::unique_ptr<MessagePushChannel>& holder() { return held.get().channel; }

}  // namespace

MessagePushChannel& MessagePushChannel::instance() {
  auto& channel = holder();
  if (!channel) channel.reset(new MessagePushChannel());
  return *channel;
}

void MessagePushChannel::resetForTests() { holder().reset(); }

platform::runtime::ServiceScope MessagePushChannel::make() { return held.open(); }

MessagePushChannel::~MessagePushChannel() { close(); }

void MessagePushChannel::setEventLoop(platform::runtime::EventLoop* loop) {
  if (loop == _loop) return;
  // Must come before _loop changes, as the pending timer id belongs to the old loop.
  close();
  _loop = loop;
  if (_loop && !_account.empty()) open();
}

void MessagePushChannel::follow(const std::string& accountId) {
  const std::string url = platform::runtime::Settings::global().get(URL_SETTING, "");
  // The same account and address are skipped only while a channel exists, so a repeated call tries
  // again after open() gave up.
  if (accountId == _account && url == _url && (_channel || accountId.empty())) return;
  close();
  _account = accountId;
  if (!_account.empty()) open();
}

bool MessagePushChannel::isUp() const { return _channel && _channel->isUp(); }

void MessagePushChannel::open() {
  if (!_loop) return;
  _url = platform::runtime::Settings::global().get(URL_SETTING, "");
  const auto url = platform::net::WebSocketUrl::parse(_url);
  if (!url) return;
  // the account id is the credential of every web-service call, and travels enciphered as there
  auto hello = CryptUtil::encrypt(nlohmann::json{{"accountID", _account}}.dump());
  if (!hello) return;
  platform::net::PushChannel::Protocol protocol;
  protocol.hello = [text = *hello] { return std::vector<std::string>{text}; };
  protocol.onMessage = [this](const std::string& message) {
    // With exceptions off, unreadable text gives a discarded value, which is no object, so op
    // stays empty and the callback returns false.
    const auto parsed = nlohmann::json::parse(message, nullptr, false);
    const std::string op = parsed.is_object() ? parsed.value("op", "") : "";
    if (op == "ready") {
      _channel->markUp();
      woken();  // what came while the channel was down
      return true;
    }
    if (op == "wake") {
      woken();
      return true;
    }
    return false;
  };
  platform::net::WebSocketLimits limits;
  limits.maxMessageBytes = 1024;  // the server says only "ready" and "wake"
  limits.maxMessagesPerSecond = 20;
  _channel = std::make_unique<platform::net::PushChannel>(*_loop, *url, std::move(protocol), limits);
  _channel->start();
}

void MessagePushChannel::close() {
  // The timer callbacks capture this, so a pending one has to be cancelled before the object goes;
  // the destructor relies on it.
  if (_loop && _pending) _loop->cancel(_pending);
  _pending = 0;
  _channel.reset();
  _url.clear();
}

void MessagePushChannel::woken() {
  if (_pending || !_loop) return;
  // With the last retrieval at 1000 and now 1100 the wait is 1000 + 250 - 1100 = 150 ms; at 1400
  // it would be -150 and becomes 0.
  const auto wait = std::max<std::int64_t>(0, _lastRetrievalMs + MIN_RETRIEVAL_GAP_MS - _loop->nowMs());
  _pending = _loop->callLater(wait, [this] {
    // Cleared before retrieve(), which may store the id of a new retry timer here.
    _pending = 0;
    retrieve();
  });
}

void MessagePushChannel::retrieve() {
  auto user = TessilonFacade::userProxy();
  if (!user || _account.empty()) return;
  if (user->retrievingMessages) {
    // the retrieval under way may have missed what woke us: one more once it is done
    _pending = _loop->callLater(BUSY_RETRY_MS, [this] {
      _pending = 0;
      retrieve();
    });
    return;
  }
  // Stamped only when the notification goes out, so busy retries don't lengthen the gap.
  _lastRetrievalMs = _loop->nowMs();
  TessilonFacade::instance().sendNotification(Notifications::RETRIEVE_MESSAGES);
}

}  // namespace tessilon
