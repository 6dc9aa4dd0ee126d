#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  using CountHandler = std::function<void(std::int64_t count)>;

  /// One page of a sorted query.
  struct Page {
    /// The fields that order the records, the first weighing most: "name" ascending,
    /// "-name" descending; "id" is the record's id. Plain names only.
    std::vector<std::string> order;
    int skip = 0;   ///< records passed over first, 0 to MAX_QUERY_SKIP
    int limit = 0;  ///< records at most, 1 to MAX_QUERY_LIMIT: a page is always bounded
  };

  /// A query without a limit of its own gets at most this many records.
  static constexpr int DEFAULT_QUERY_LIMIT = 100;
  /// No query gets more than this.
  static constexpr int MAX_QUERY_LIMIT = 1000;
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
  /// Records of the kind that meet the constraint, in the server's order; limit 0
  /// means DEFAULT_QUERY_LIMIT, and no limit goes above MAX_QUERY_LIMIT.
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

  // the rest
  /// The server's current time.
  virtual void serverTime(TimeHandler onResult, ErrorHandler onError) = 0;
  /// The id this installation is known by.
  [[nodiscard]] virtual const std::string& installationId() const = 0;
};

}  // namespace tessilon::platform::backend
