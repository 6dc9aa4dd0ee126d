/*
 * Keeps a set of live queries registered with the server over one push channel and turns incoming
 * messages into change callbacks. setSession starts the channel, hello() supplies the opening
 * message, and the server's "connected" reply triggers the sending of the stored subscriptions.
 * Their confirmations empty a waiting set, and only then is the channel marked up. The
 * subscription map outlives a lost connection, whereas the confirmation state belongs to one
 * connection and is reset with it.
 */
#include "platform/backend/LiveQuery.h"

#include "platform/backend/BodyJson.h"

namespace tessilon::platform::backend {

namespace {

constexpr int MAX_MESSAGE_DEPTH = 16;

// A missing key, a value that is not text and a non-object all give "", so callers need only test
// for empty.
std::string textOf(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Negative numbers, fractions and texts count as no id. The message must already be known to be an
// object.
std::optional<LiveQuery::SubscriptionId> requestIdOf(const nlohmann::json& message) {
  const auto found = message.find("requestId");
  if (found == message.end() || !found->is_number_unsigned()) return std::nullopt;
  return found->get<LiveQuery::SubscriptionId>();
}

}  // namespace

std::optional<net::WebSocketUrl> LiveQuery::urlFor(const std::string& serverUrl) {
  if (serverUrl.rfind("http://", 0) == 0) return net::WebSocketUrl::parse("ws://" + serverUrl.substr(7));
  if (serverUrl.rfind("https://", 0) == 0) return net::WebSocketUrl::parse("wss://" + serverUrl.substr(8));
  return std::nullopt;
}

// The channel is built from _config, not from the moved-from parameter, so _config must stay
// declared before _channel. The callbacks hold this, so the object must not move while the channel
// can call them.
LiveQuery::LiveQuery(runtime::EventLoop& loop, Config config, net::WebSocketLimits limits)
    : _config(std::move(config)),
      _channel(loop, _config.url,
               net::PushChannel::Protocol{[this] { return hello(); },
                                          [this](const std::string& text) { return onMessage(text); }},
               limits) {
  _channel.setStateHandler([this](bool up) {
    if (!up) {
      // Reset before the handler runs, so a subscribe made inside it is only stored and goes out
      // after the next "connected".
      _connected = false;
      _unconfirmed.clear();
    }
    if (_onState) _onState(up);
  });
}

void LiveQuery::setSession(const std::string& sessionToken) {
  // An unchanged token does nothing, unless the channel has stopped and a session is still wanted.
  if (sessionToken == _session && (_session.empty() || _channel.running())) return;
  _session = sessionToken;
  // The token is sent in the opening message, so a new one needs a new connection. Subscriptions
  // survive a change of token and are sent again under it; only "" drops them.
  _channel.stop();
  if (_session.empty()) {
    _subscriptions.clear();
    return;
  }
  _channel.start();
}

LiveQuery::SubscriptionId LiveQuery::subscribe(const std::string& className, Json where,
                                               ChangeHandler onChange) {
  // Ids start at 1, so 0 is free to mean refused.
  if (_subscriptions.size() >= MAX_SUBSCRIPTIONS || !where.is_object()) return 0;
  const SubscriptionId id = _nextId++;
  auto& subscription = _subscriptions[id];
  subscription = {className, std::move(where), std::move(onChange)};
  if (_connected) _channel.send(subscribeMessage(id, subscription));
  return id;
}

void LiveQuery::unsubscribe(SubscriptionId id) {
  if (_subscriptions.erase(id) == 0) return;
  _unconfirmed.erase(id);
  if (_connected) _channel.send(BodyJson::dump(Json{{"op", "unsubscribe"}, {"requestId", id}}));
  // Removing the last unconfirmed subscription can complete the set: with 3 confirmed and 4
  // waiting, unsubscribing 4 brings the channel up.
  confirmIfComplete();
}

std::vector<std::string> LiveQuery::hello() {
  _connected = false;
  _unconfirmed.clear();
  Json connect{{"op", "connect"}, {"applicationId", _config.applicationId}, {"sessionToken", _session}};
  if (!_config.clientKey.empty()) connect["clientKey"] = _config.clientKey;
  if (!_config.installationId.empty()) connect["installationId"] = _config.installationId;
  return {BodyJson::dump(connect)};
}

std::string LiveQuery::subscribeMessage(SubscriptionId id, const Subscription& subscription) const {
  // the server pushes ids and owners only (tools/backend/cloud/livequery.js): the record is loaded over HTTP
  const Json query{{"className", subscription.className}, {"where", subscription.where}};
  return BodyJson::dump(
      Json{{"op", "subscribe"}, {"requestId", id}, {"query", query}, {"sessionToken", _session}});
}

void LiveQuery::confirmIfComplete() {
  // The isUp test keeps later confirmations from marking a live channel up again.
  if (_connected && _unconfirmed.empty() && !_channel.isUp()) _channel.markUp();
}

bool LiveQuery::onMessage(const std::string& text) {
  // The limit equals the text's own size, so only the nesting depth is tested here; size is left
  // to the socket's limits.
  const auto parsed = BodyJson::parseBounded(text, text.size(), MAX_MESSAGE_DEPTH);
  if (!parsed || !parsed->is_object()) return false;
  const Json& message = *parsed;
  const std::string op = textOf(message, "op");
  if (op == "connected") {
    _connected = true;
    _unconfirmed.clear();
    for (const auto& [id, subscription] : _subscriptions) {
      _unconfirmed.insert(id);
      _channel.send(subscribeMessage(id, subscription));
    }
    // Without subscriptions nothing is waiting, so the channel goes up at once.
    confirmIfComplete();
    return true;
  }
  const auto requestId = requestIdOf(message);
  if (op == "subscribed") {
    if (requestId) _unconfirmed.erase(*requestId);
    confirmIfComplete();
    return true;
  }
  if (op == "error") {
    // a refused subscription stays unconfirmed, so the channel never claims to be live;
    // an error of the connection itself drops it
    return requestId.has_value() && _subscriptions.count(*requestId) > 0;
  }
  if (op == "create" || op == "enter" || op == "update" || op == "leave" || op == "delete") {
    if (!requestId) return false;
    const auto found = _subscriptions.find(*requestId);
    if (found == _subscriptions.end()) return true;  // unsubscribed meanwhile
    const auto object = message.find("object");
    if (object == message.end() || !object->is_object()) return false;
    Change change;
    change.kind = found->second.className;
    change.id = textOf(*object, "objectId");
    change.gone = op == "leave" || op == "delete";
    if (!change.gone) change.ownerId = textOf(*object, "ownerId");
    // A change without a record id would give the caller nothing to load, so it counts as
    // unreadable.
    if (change.id.empty()) return false;
    // The copy keeps the function alive if the handler erases its own map entry; found must not be
    // used after the call.
    const auto handler = found->second.onChange;  // it may unsubscribe
    if (handler) handler(change);
    return true;
  }
  return true;  // "unsubscribed" and whatever a later server adds
}

}  // namespace tessilon::platform::backend
