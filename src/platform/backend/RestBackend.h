#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/backend/BackendBase.h"
#include "platform/backend/LiveQuery.h"
#include "platform/net/IHttpClient.h"

namespace tessilon::platform::backend {

/// The game backend over Parse Server's REST interface, on the asynchronous HTTP
/// client: answers arrive from that client's poll(), which the event loop drives.
///
/// Stored form: a record kind is a server class of that name, each field under
/// its own name, with "ownerId" and "publicAccess"; the server derives the ACL
/// from those two (tools/backend/cloud). Player records are the server's users:
/// the user name is the SHA-256 of the login key, the key is the password, and
/// the session token of the login authenticates every later call.
///
/// Replies are read with bounds (BodyJson::MAX_REPLY_BYTES, MAX_DEPTH); ids and
/// kinds that are not plain letters and digits never reach a URL.
class RestBackend final : public BackendBase {
 public:
  struct Config {
    std::string serverUrl;       ///< e.g. "http://127.0.0.1:1337/parse", no trailing "/"
    std::string applicationId;   ///< the server's application id
    std::string clientKey;       ///< the server's REST key: a client key, not the master key
    std::string installationId;  ///< this installation's id; "" makes a new one
    long timeoutMs = 15000;      ///< for each request
  };

  /// Runs a call on a later step of the caller's loop (EventLoop::post): the
  /// answers that need no server (a bad constraint, no session) go through it.
  using Post = std::function<void(std::function<void()>)>;

  RestBackend(std::shared_ptr<net::IHttpClient> http, Post post, Config config);
  /// Abandons the requests under way; none of their handlers is called.
  ~RestBackend() override;
  RestBackend(const RestBackend&) = delete;
  RestBackend& operator=(const RestBackend&) = delete;

  // IBackend
  void login(const std::string& key, PlayerHandler onResult, ErrorHandler onError) override;
  void logout() override;
  void save(EntityPtr record, EntityHandler onResult, ErrorHandler onError) override;
  void load(const std::string& kind, const std::string& id, EntityHandler onResult,
            ErrorHandler onError) override;
  void reload(EntityPtr record, EntityHandler onResult, ErrorHandler onError) override;
  void remove(EntityPtr record, DoneHandler onResult, ErrorHandler onError) override;
  void query(const std::string& kind, const std::string& constraint, std::vector<Json> arguments, int limit,
             ListHandler onResult, ErrorHandler onError) override;
  void call(const std::string& function, Json parameters, JsonHandler onResult,
            ErrorHandler onError) override;
  void queryPage(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                 const Page& page, ListHandler onResult, ErrorHandler onError) override;
  void count(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
             CountHandler onResult, ErrorHandler onError) override;
  void serverTime(TimeHandler onResult, ErrorHandler onError) override;
  void identityToken(TokenHandler onResult, ErrorHandler onError) override;
  SubscriptionId subscribe(const std::string& kind, const std::string& constraint,
                           std::vector<Json> arguments, ChangeHandler onChange) override;
  void unsubscribe(SubscriptionId id) override;
  [[nodiscard]] bool liveUpdates() const override { return _live && _live->isLive(); }
  void setLiveStateHandler(std::function<void(bool live)> handler) override;

  /// Pushes changes over the server's live queries (same address, ws or wss) from
  /// now on, driven by the loop; false when the server address has no such form.
  bool enableLiveUpdates(runtime::EventLoop& loop, net::WebSocketLimits limits = {});

  /// Whether a session is held (after a login, before the logout).
  [[nodiscard]] bool hasSession() const { return !_sessionToken.empty(); }

  // the stored form, for tests and tools
  /// "2026-12-29T12:31:54.341Z" as ms since 1970; none when it does not read.
  [[nodiscard]] static std::optional<double> parseTime(const std::string& text);
  /// Letters, digits and "_", 1 to 64 of them: what may stand in a URL path.
  [[nodiscard]] static bool isPlainName(const std::string& text);
  [[nodiscard]] static std::string percentEncode(const std::string& text);

 private:
  using ReplyHandler = std::function<void(const Json& reply)>;
  void send(const std::string& method, const std::string& path, const Json* body, ReplyHandler onReply,
            ErrorHandler onError);
  void later(std::function<void()> call) override;
  void signUp(const std::string& key, const PlayerHandler& onResult, const ErrorHandler& onError,
              bool retried);
  PlayerEntityPtr playerFrom(const Json& reply);
  [[nodiscard]] std::string pathOf(const Entity& record) const;
  [[nodiscard]] Json storedForm(const Entity& record, bool create) const;
  static void readStored(Entity& record, const Json& stored);
  struct Paging;
  void readPage(const std::shared_ptr<Paging>& paging);

  void sessionChanged();
  /// The "where" of a query, or none after a BAD_REQUEST was posted to onError.
  [[nodiscard]] std::optional<Json> whereOf(const std::string& kind, const std::string& constraint,
                                            const std::vector<Json>& arguments, const ErrorHandler& onError);
  /// GETs records of the kind with the query text after "?where=...", at most `limit` kept.
  void find(const std::string& kind, const Json& where, const std::string& rest, int limit,
            const ListHandler& onResult, const ErrorHandler& onError);

  std::shared_ptr<net::IHttpClient> _http;
  std::unique_ptr<LiveQuery> _live;  ///< none until enableLiveUpdates
  std::function<void(bool)> _onLiveState;
  Post _post;
  Config _config;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  ///< posted calls check it
  std::string _sessionToken;                                    ///< never logged, never stored
  std::set<net::RequestId> _pending;
  std::uint64_t _sessionGeneration = 0;  ///< answers of an older session are not applied
};

}  // namespace tessilon::platform::backend
