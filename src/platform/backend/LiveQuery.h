#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/backend/IBackend.h"
#include "platform/net/PushChannel.h"

namespace tessilon::platform::backend {

/// Subscriptions to Parse Server's live queries over its WebSocket: the server
/// pushes every change of a record that a subscription's query covers and the
/// session may read.
///
/// One connection for all subscriptions, authenticated by the player's session
/// and the client key; the subscriptions are made again after every reconnect.
/// It counts as live once the server has confirmed the connection and every
/// subscription; changes made while it is not live are missed, which the state
/// handler lets the caller make up for by loading again. Messages are bounded
/// (size and rate, net::WebSocketLimits); one that does not read drops the
/// connection, which then comes back with backoff (net::PushChannel).
class LiveQuery {
 public:
  using Json = nlohmann::json;
  using Change = IBackend::Change;
  using ChangeHandler = IBackend::ChangeHandler;
  using SubscriptionId = IBackend::SubscriptionId;

  struct Config {
    net::WebSocketUrl url;
    std::string applicationId;
    std::string clientKey;
    std::string installationId;
  };

  /// At most this many subscriptions at a time; more are refused (0).
  static constexpr std::size_t MAX_SUBSCRIPTIONS = 16;

  LiveQuery(runtime::EventLoop& loop, Config config, net::WebSocketLimits limits = {});

  /// "http://host:1337/parse" as "ws://host:1337/parse" (https as wss); none otherwise.
  [[nodiscard]] static std::optional<net::WebSocketUrl> urlFor(const std::string& serverUrl);

  /// Connects with this session (again, when it changed); "" ends the session:
  /// the connection closes and every subscription is dropped.
  void setSession(const std::string& sessionToken);
  /// Pushes changes of records of the class that meet `where` (the server's form),
  /// telling only their ids and owners.
  SubscriptionId subscribe(const std::string& className, Json where, ChangeHandler onChange);
  void unsubscribe(SubscriptionId id);

  [[nodiscard]] bool isLive() const { return _channel.isUp(); }
  void setStateHandler(std::function<void(bool live)> handler) { _onState = std::move(handler); }

 private:
  struct Subscription {
    std::string className;
    Json where;
    ChangeHandler onChange;
  };
  std::vector<std::string> hello();
  bool onMessage(const std::string& text);
  [[nodiscard]] std::string subscribeMessage(SubscriptionId id, const Subscription& subscription) const;
  void confirmIfComplete();

  Config _config;
  net::PushChannel _channel;
  std::string _session;  ///< never logged
  std::map<SubscriptionId, Subscription> _subscriptions;
  std::set<SubscriptionId> _unconfirmed;  ///< sent on this connection, not yet confirmed
  bool _connected = false;                ///< the server confirmed this connection
  SubscriptionId _nextId = 1;
  std::function<void(bool)> _onState;
};

}  // namespace tessilon::platform::backend
