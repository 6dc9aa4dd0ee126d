#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/BackendError.h"
#include "platform/backend/Entity.h"

namespace tessilon::platform::backend {

/// The game-backend service as the game sees it: one current player per
/// installation, records saved, loaded, deleted and queried, the server's clock.
///
/// Rules every implementation keeps:
///   - Nothing blocks and nothing answers inside the call: every answer arrives
///     later, exactly once, on the thread that drives the implementation (the
///     HTTP client's poll for RestBackend, MemoryBackend::poll for tests).
///   - Records keep their identity: a save, reload or delete answers with the
///     object it was given; a reload brings the stored fields into that object,
///     so lists that hold it see the new state.
///   - A failure answers with a BackendError: a message and a status, NOT_FOUND
///     (404) when the record does not exist.
///   - Queued saves and deletes run in the order queued, one at a time; the
///     failure of one is dropped and the next one still runs. Nobody is answered.
///   - The current player is a guest until a login and again after a logout.
///
/// Queries take a constraint text over the kind's stored fields, with a "?" for
/// each value, bound in order from the arguments and never read as query text:
///   "name == ?"                                  one field equal to a value
///   "challengeeId == ? OR challengerId == ?"     either
///   "queryHelper == ? AND challengerRanking > ? AND challengerRanking < ?"
///   "id IN ?"                                    the field in a list (a JSON array)
/// Operators: ==, <, >, IN; AND binds tighter than OR; "id" is the record's id.
/// A text that does not read, or whose "?" count differs from the arguments,
/// fails with BAD_REQUEST.
class IBackend {
 public:
  using Json = nlohmann::json;
  using EntityFactory = std::function<EntityPtr()>;
  using PlayerFactory = std::function<PlayerEntityPtr()>;
  using ErrorHandler = std::function<void(const BackendError& error)>;
  using EntityHandler = std::function<void(const EntityPtr& record)>;
  using PlayerHandler = std::function<void(const PlayerEntityPtr& player)>;
  using ListHandler = std::function<void(const std::vector<EntityPtr>& records)>;
  using DoneHandler = std::function<void()>;
  using TimeHandler = std::function<void(std::int64_t epochMs)>;
  using TokenHandler = std::function<void(const std::string& token)>;
  using JsonHandler = std::function<void(const Json& result)>;
  using CountHandler = std::function<void(std::int64_t count)>;

  /// One page of a sorted query.
  struct Page {
    /// The fields that order the records, the first weighing most: "name" ascending,
    /// "-name" descending; "id" is the record's id. Plain names only.
    std::vector<std::string> order;
    int skip = 0;   ///< records passed over first, 0 to MAX_QUERY_SKIP
    int limit = 0;  ///< records at most, 1 to MAX_QUERY_LIMIT: a page is always bounded
  };

  /// A query without a limit of its own gets every record that meets it, read
  /// page by page, but never more than this many.
  static constexpr int DEFAULT_QUERY_LIMIT = 10000;
  /// No query with a limit of its own gets more than this.
  static constexpr int MAX_QUERY_LIMIT = 1000;
  /// The records one reply of the server carries at most.
  static constexpr int PAGE_SIZE = 100;
  /// No page starts further in: the server would walk every record before it.
  static constexpr int MAX_QUERY_SKIP = 100000;

  virtual ~IBackend() = default;

  // set-up
  /// How records of a kind are made when they are loaded or found.
  virtual void registerKind(const std::string& kind, EntityFactory factory) = 0;
  /// How player records are made (the current player, a login, a query of
  /// PlayerEntity::KIND); makes a new guest current.
  virtual void setPlayerFactory(PlayerFactory factory) = 0;

  // players
  /// The current player: a guest, or the logged-in player's record.
  [[nodiscard]] virtual PlayerEntityPtr currentPlayer() const = 0;
  /// Logs in with the player's key, making the backend player at its first use;
  /// the server's session, not the key, authenticates every later call. The key
  /// itself is never stored on the server: only a hash of it names the player.
  virtual void login(const std::string& key, PlayerHandler onResult, ErrorHandler onError) = 0;
  /// Ends the session; a new guest is current at once.
  virtual void logout() = 0;
  /// Reloads the current player's record into the same object.
  virtual void reloadPlayer(PlayerHandler onResult, ErrorHandler onError) = 0;

  // records
  /// Stores the record: the first save makes it (owned by the current player
  /// unless ownerId is set), later ones change it. Answers with the same object,
  /// its updatedAt set.
  virtual void save(EntityPtr record, EntityHandler onResult, ErrorHandler onError) = 0;
  /// Stores the record when its turn in the queue comes; nobody is answered.
  virtual void queueSave(EntityPtr record) = 0;
  /// Deletes the record when its turn in the queue comes; nobody is answered.
  virtual void queueDelete(EntityPtr record) = 0;
  /// A new object of the kind with the stored record of that id.
  virtual void load(const std::string& kind, const std::string& id, EntityHandler onResult,
                    ErrorHandler onError) = 0;
  /// Brings the stored fields into the same object.
  virtual void reload(EntityPtr record, EntityHandler onResult, ErrorHandler onError) = 0;
  virtual void remove(EntityPtr record, DoneHandler onResult, ErrorHandler onError) = 0;
  /// Records of the kind that meet the constraint, in the order of their ids; limit
  /// 0 means all of them (up to DEFAULT_QUERY_LIMIT), and no limit goes above
  /// MAX_QUERY_LIMIT. The server answers in pages of PAGE_SIZE; all are read.
  virtual void query(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                     int limit, ListHandler onResult, ErrorHandler onError) = 0;
  /// One page of the records that meet the constraint, in the page's order. A page
  /// without a limit, with a skip or limit out of range or an order that is not plain
  /// names fails with BAD_REQUEST.
  virtual void queryPage(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                         const Page& page, ListHandler onResult, ErrorHandler onError) = 0;
  /// How many records meet the constraint.
  virtual void count(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                     CountHandler onResult, ErrorHandler onError) = 0;

  // live changes
  /// One change of a record that a subscription covers: made, changed, deleted, or
  /// coming to meet the constraint or leaving it (`gone`: deleted or left).
  struct Change {
    std::string kind;
    std::string id;
    std::string ownerId;  ///< as stored after the change; "" when gone
    bool gone = false;
  };
  using ChangeHandler = std::function<void(const Change& change)>;
  using SubscriptionId = std::uint64_t;
  /// Tells of later changes of records of the kind that meet the constraint (same
  /// text and arguments as query), as the server makes them, for the current
  /// player's session; a logout ends every subscription. Only what the session
  /// may read is told. Best effort: while liveUpdates() is false changes are
  /// missed, so a caller loads again when it turns true. 0 when this backend
  /// cannot push, or the constraint does not read.
  // the backends keep what they are given
  // NOLINTBEGIN(performance-unnecessary-value-param)
  virtual SubscriptionId subscribe(const std::string& /*kind*/, const std::string& /*constraint*/,
                                   std::vector<Json> /*arguments*/, ChangeHandler /*onChange*/) {
    return 0;
  }
  // NOLINTEND(performance-unnecessary-value-param)
  virtual void unsubscribe(SubscriptionId /*id*/) {}
  /// Whether changes reach this client now.
  [[nodiscard]] virtual bool liveUpdates() const { return false; }
  /// Called (later, on the driving thread) whenever liveUpdates() changes.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the backends keep the handler
  virtual void setLiveStateHandler(std::function<void(bool live)> /*handler*/) {}

  // the rest
  /// Runs one of the server's own functions (its name plain letters and digits) with
  /// the parameters, a JSON object; answers with the function's result. What the
  /// server alone may do (make a match, book a result) is done this way.
  virtual void call(const std::string& function, Json parameters, JsonHandler onResult,
                    ErrorHandler onError) = 0;
  /// The server's current time.
  virtual void serverTime(TimeHandler onResult, ErrorHandler onError) = 0;
  /// A token the server signs for its logged-in player, by which another service
  /// that shares the server's secret knows that the caller owns that player.
  virtual void identityToken(TokenHandler onResult, ErrorHandler onError) = 0;
  /// The id this installation is known by.
  [[nodiscard]] virtual const std::string& installationId() const = 0;
};

}  // namespace tessilon::platform::backend
