#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "webservice/ICipher.h"
#include "webservice/WebSocketServer.h"

namespace tessilon::tools::webservice {

/// The stand-in's push channel: a WebSocket on a port of its own that tells a
/// logged-in client "you have messages" as soon as one is stored for its account.
/// The client then fetches its threads as it always does, so a lost wake-up loses
/// nothing; the channel never carries a message itself.
///
/// Protocol, all text frames:
///   client -> {"accountID": ...} in the envelope of the other services (enciphered,
///             Base64), as its first and only message, within helloSeconds
///   server -> {"op":"ready"} once the account is known, else the connection closes
///   server -> {"op":"wake"} whenever something new waits for the account
/// A client that sends more, or anything else, is dropped. At most
/// MAX_PER_ACCOUNT connections per account (the oldest goes) and the server's
/// overall connection bound hold.
class MessagePushServer {
 public:
  static constexpr std::size_t MAX_PER_ACCOUNT = 4;
  static constexpr const char* READY = R"({"op":"ready"})";
  static constexpr const char* WAKE = R"({"op":"wake"})";

  /// `knowsAccount` is asked on the server's thread for each hello.
  MessagePushServer(const ICipher& cipher, std::function<bool(const std::string& accountId)> knowsAccount,
                    WebSocketServerLimits limits = {});

  [[nodiscard]] std::optional<int> start(const std::string& host, int port) {
    return _server.start(host, port);
  }
  void stop() { _server.stop(); }

  /// Wakes the account's connections; any thread, never blocks on the network.
  void notify(const std::string& accountId);

  [[nodiscard]] std::size_t connections() const { return _server.connections(); }

 private:
  void hello(WebSocketServer::ConnectionId id, const std::string& message);
  void closed(WebSocketServer::ConnectionId id);

  const ICipher& _cipher;
  std::function<bool(const std::string&)> _knowsAccount;
  std::mutex _mutex;                                                // the maps below
  std::map<WebSocketServer::ConnectionId, std::string> _accountOf;  ///< "" until the hello was accepted
  std::map<std::string, std::set<WebSocketServer::ConnectionId>> _byAccount;
  WebSocketServer _server;  ///< last: its thread calls into the members above
};

}  // namespace tessilon::tools::webservice
