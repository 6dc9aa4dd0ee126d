#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendBase.h"
#include "platform/backend/Constraint.h"

namespace tessilon::platform::backend {

/// An IBackend held in memory, for fast tests of the game without a server.
///
/// It keeps the server's rules: records written only by their owner (or by
/// anyone when "rw"), a handover in the same save, 404 for what does not exist,
/// player records written by their own player only. Answers wait for poll().
/// Two MemoryBackends made on one Store are two clients of one server:
///
///   auto store = std::make_shared<MemoryBackend::Store>();
///   MemoryBackend alice(store), bob(store);
class MemoryBackend final : public BackendBase {
 public:
  /// The server side: stored records and players, and its clock.
  struct Store {
    struct Stored {
      Json fields;  ///< the kind's fields, "objectId", "ownerId" and "publicAccess"
      double updatedAt = 0;
    };
    std::map<std::string, std::map<std::string, Stored>> records;  ///< by kind, then id
    std::map<std::string, std::string> playerByKeyHash;            ///< hash of the key -> player id
    std::map<std::string, std::string> keyHashByPlayer;
    std::int64_t nowMs = 1'700'000'000'000;  ///< the server's clock; tests move it
    bool reachable = true;                   ///< false: every call fails with NO_ANSWER
    /// Player fields whose non-empty text no two players may share (CONFLICT), as a
    /// server's unique index keeps them.
    std::vector<std::string> uniquePlayerFields;
    /// Signs identity tokens for (player id, player fields); none: the server makes none.
    std::function<std::string(const std::string& playerId, const Json& fields)> identitySigner;
    /// The server's own functions (IBackend::call): given the calling player's id
    /// and the parameters, they answer a result or set `error`.
    using Function = std::function<Json(Store& store, const std::string& caller, const Json& parameters,
                                        std::optional<BackendError>& error)>;
    std::map<std::string, Function> functions;
    /// Kinds a client may not make or delete (only the server's functions do).
    std::vector<std::string> serverMadeKinds;
    /// Subscriptions of the clients on this store.
    struct Watch {
      MemoryBackend* client;
      SubscriptionId id;
      std::string kind;
      Constraint constraint;
      std::vector<Json> arguments;
      ChangeHandler onChange;
    };
    std::vector<Watch> watches;
    SubscriptionId nextWatch = 1;

    /// Tells the live watches of the kind that cover the record before or after a
    /// change (none: made or gone), as the server pushes its own writes too.
    void changed(const std::string& kind, const std::string& id, const std::optional<Json>& before,
                 const std::optional<Json>& after);
  };

  explicit MemoryBackend(std::shared_ptr<Store> store = std::make_shared<Store>(),
                         std::string installationId = "");
  ~MemoryBackend() override;
  MemoryBackend(const MemoryBackend&) = delete;
  MemoryBackend& operator=(const MemoryBackend&) = delete;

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
  /// Changes reach this client only while it is live (setLive), as answers of poll().
  SubscriptionId subscribe(const std::string& kind, const std::string& constraint,
                           std::vector<Json> arguments, ChangeHandler onChange) override;
  void unsubscribe(SubscriptionId id) override;
  [[nodiscard]] bool liveUpdates() const override { return _live; }
  void setLiveStateHandler(std::function<void(bool live)> handler) override {
    _onLiveState = std::move(handler);
  }

  // driving
  /// Whether pushed changes reach this client (a live channel is up); false at first.
  void setLive(bool live);
  /// Delivers every answer that is due, including those the answers cause.
  void poll();
  /// Answers waiting for poll().
  [[nodiscard]] std::size_t waiting() const { return _ready.size(); }
  [[nodiscard]] Store& store() { return *_store; }

 private:
  void later(std::function<void()> call) override { answer(std::move(call)); }
  void answer(std::function<void()> call);
  bool failIfUnreachable(const ErrorHandler& onError);
  static void readStored(Entity& record, const Store::Stored& stored);
  void dropWatches();
  /// The stored records of the kind that meet the constraint, in id order; none after a
  /// failure was posted to onError.
  [[nodiscard]] std::optional<std::vector<Store::Stored>> matching(const std::string& kind,
                                                                   const std::string& constraint,
                                                                   const std::vector<Json>& arguments,
                                                                   const ErrorHandler& onError);
  void deliver(const std::string& kind, std::vector<Store::Stored> found, ListHandler onResult);

  std::shared_ptr<Store> _store;
  std::vector<std::function<void()>> _ready;
  bool _live = false;
  std::function<void(bool)> _onLiveState;
};

}  // namespace tessilon::platform::backend
