/*
 * Tells connected clients of an account to wake up. Each connection first gets an empty entry in
 * _accountOf; its first message must be an encrypted JSON hello, which binds it to an account in
 * both maps, and closed undoes that binding. notify then reaches the bound connections through
 * _byAccount. Both maps change together under _mutex, because server callbacks and notify all
 * touch them.
 */
#include "webservice/MessagePushServer.h"

#include <nlohmann/json.hpp>

namespace tessilon::tools::webservice {

namespace {
constexpr std::size_t MAX_ACCOUNT_ID = 128;
}

MessagePushServer::MessagePushServer(const ICipher& cipher,
                                     std::function<bool(const std::string&)> knowsAccount,
                                     WebSocketServerLimits limits)
    : _cipher(cipher),
      _knowsAccount(std::move(knowsAccount)),
      _server(WebSocketServer::Handlers{[this](WebSocketServer::ConnectionId id, const std::string&) {
                                          std::lock_guard lock(_mutex);
                                          // Creates the entry with an empty account, which marks a
                                          // connection that has not said hello yet.
                                          _accountOf[id];
                                        },
                                        [this](WebSocketServer::ConnectionId id, const std::string& message) {
                                          hello(id, message);
                                        },
                                        [this](WebSocketServer::ConnectionId id) { closed(id); }},
              limits) {}

void MessagePushServer::hello(WebSocketServer::ConnectionId id, const std::string& message) {
  {
    std::lock_guard lock(_mutex);
    auto found = _accountOf.find(id);
    if (found == _accountOf.end() || !found->second.empty()) {
      _server.close(id);  // one hello per connection, nothing after it
      return;
    }
  }
  std::string account;
  // Failed decryption, bad JSON or a wrong field type all leave `account` empty, so the one check
  // below refuses them.
  if (const auto plain = _cipher.decrypt(message)) {
    const auto request = nlohmann::json::parse(*plain, nullptr, false);
    if (request.is_object() && request.contains("accountID") && request["accountID"].is_string())
      account = request["accountID"].get<std::string>();
  }
  // Runs without the lock, so a slow account lookup does not hold up notify or other connections.
  // An unset _knowsAccount refuses everyone.
  if (account.empty() || account.size() > MAX_ACCOUNT_ID || !_knowsAccount || !_knowsAccount(account)) {
    _server.close(id);
    return;
  }
  std::optional<WebSocketServer::ConnectionId> oldest;
  {
    // Looked up again because the lock was released meanwhile: binding an id that closed has
    // already removed would leave it in _byAccount for good.
    std::lock_guard lock(_mutex);
    auto found = _accountOf.find(id);
    if (found == _accountOf.end()) return;  // closed meanwhile
    found->second = account;
    auto& mine = _byAccount[account];
    mine.insert(id);
    // The set is sorted, so this is the smallest id, the oldest as long as ids rise. It stays
    // listed until closed runs for it.
    if (mine.size() > MAX_PER_ACCOUNT) oldest = *mine.begin();
  }
  if (oldest) _server.close(*oldest);
  // Sent after the binding, so a notify that follows READY finds this connection.
  _server.send(id, READY);
}

void MessagePushServer::closed(WebSocketServer::ConnectionId id) {
  std::lock_guard lock(_mutex);
  auto found = _accountOf.find(id);
  if (found == _accountOf.end()) return;
  if (!found->second.empty()) {
    auto mine = _byAccount.find(found->second);
    if (mine != _byAccount.end()) {
      mine->second.erase(id);
      if (mine->second.empty()) _byAccount.erase(mine);
    }
  }
  _accountOf.erase(found);
}

void MessagePushServer::notify(const std::string& accountId) {
  std::set<WebSocketServer::ConnectionId> targets;
  {
    std::lock_guard lock(_mutex);
    auto found = _byAccount.find(accountId);
    if (found == _byAccount.end()) return;
    // Copied so that the sends below run without the lock; a target may close in between.
    targets = found->second;
  }
  // a full queue already holds a wake-up: dropping this one loses nothing
  for (const auto id : targets) _server.send(id, WAKE);
}

}  // namespace tessilon::tools::webservice
