/*
 * Plays the server in memory: each call is carried out against a Store that several clients may
 * share, and its outcome is queued as a closure that poll() runs later. A write reaches the Store
 * before its answer is queued, while the caller's record and, after a login, the current player
 * change during poll(). A failed check queues one error and ends the call. save() and remove()
 * also report to Store::changed, which queues a change for each live client whose watch covers the
 * record. Watches hold raw client pointers, so a client must take its own out of the Store before
 * it dies.
 */
#include "platform/backend/MemoryBackend.h"

#include <algorithm>
#include <optional>

#include "platform/backend/Constraint.h"
#include "platform/crypto/Sha256.h"

namespace tessilon::platform::backend {

namespace {

BackendError notFound() { return {"Object not found.", BackendError::NOT_FOUND, 101}; }
BackendError notLoggedIn() { return {"not logged in", BackendError::NOT_LOGGED_IN, 209}; }

}  // namespace

MemoryBackend::MemoryBackend(std::shared_ptr<Store> store, std::string installationId)
    : BackendBase(std::move(installationId)), _store(std::move(store)) {}

// The Store can outlive this client. Without this, the next write by another client would read
// _live through a dangling watch.client. Answers still queued are dropped with _ready.
MemoryBackend::~MemoryBackend() { dropWatches(); }

void MemoryBackend::dropWatches() {
  auto& watches = _store->watches;
  watches.erase(
      std::remove_if(watches.begin(), watches.end(), [this](const auto& w) { return w.client == this; }),
      watches.end());
}

// The flag changes at once, but the handler hears of it in poll(). Each call queues its own value,
// so setLive(true) then setLive(false) before one poll() reports true, then false; repeating the
// present state reports nothing.
void MemoryBackend::setLive(bool live) {
  if (live == _live) return;
  _live = live;
  answer([this, live] {
    if (_onLiveState) _onLiveState(live);
  });
}

IBackend::SubscriptionId MemoryBackend::subscribe(const std::string& kind, const std::string& constraint,
                                                  std::vector<Json> arguments, ChangeHandler onChange) {
  auto parsed = Constraint::parse(constraint);
  // toWhere is called just to see whether the arguments fit the constraint; its result is not
  // kept. Ids start at 1, so 0 can stand for "no subscription".
  if (!parsed || !parsed->toWhere(arguments) || currentPlayer()->isGuest()) return 0;
  const auto id = _store->nextWatch++;
  _store->watches.push_back({this, id, kind, std::move(*parsed), std::move(arguments), std::move(onChange)});
  return id;
}

void MemoryBackend::unsubscribe(SubscriptionId id) {
  auto& watches = _store->watches;
  // Ids are unique across the Store, and the client is compared as well, so one client cannot end
  // another's watch.
  watches.erase(std::remove_if(watches.begin(), watches.end(),
                               [this, id](const auto& w) { return w.client == this && w.id == id; }),
                watches.end());
}

void MemoryBackend::Store::changed(const std::string& kind, const std::string& id,
                                   const std::optional<Json>& before, const std::optional<Json>& after) {
  for (const auto& watch : watches) {
    // A client that is not live misses the change for good: nothing is kept to send when it goes
    // live again.
    if (watch.kind != kind || !watch.client->_live) continue;
    // Comparing both sides catches records that enter or leave the constraint. For a watch on
    // scores over 10, a save from 12 to 8 gives was = true and is = false, so it is reported as
    // gone with an empty owner, just like a deletion; 5 to 8 is not reported.
    const bool was = before && watch.constraint.matches(*before, watch.arguments);
    const bool is = after && watch.constraint.matches(*after, watch.arguments);
    if (!was && !is) continue;
    Change change{kind, id, is ? after->value("ownerId", std::string()) : std::string(), !is};
    // The handler is copied into the answer, so a change queued before unsubscribe() still arrives
    // at the next poll(). Queueing also means that no handler can alter watches while this loop
    // walks it.
    watch.client->answer([handler = watch.onChange, change] {
      if (handler) handler(change);
    });
  }
}

void MemoryBackend::answer(std::function<void()> call) { _ready.push_back(std::move(call)); }

// True means the error is already queued and the caller must return without answering again.
// Reachability is judged at the time of the call; switching it back on before poll() does not
// rescue the call.
bool MemoryBackend::failIfUnreachable(const ErrorHandler& onError) {
  if (_store->reachable) return false;
  answer([onError] {
    if (onError) onError({"no answer from the game server (connection failed)", BackendError::NO_ANSWER, 0});
  });
  return true;
}

void MemoryBackend::poll() {
  while (!_ready.empty()) {
    // The batch is moved out first because its calls may append to _ready, which could reallocate
    // the vector being walked. If a load handler starts a save, the save's answer lands in the
    // fresh _ready and runs in the next round of the loop. Handlers that post a new answer every
    // time would keep poll() from returning.
    auto batch = std::move(_ready);
    _ready.clear();
    for (auto& call : batch) call();
  }
}

// Keys that are missing fall back: the id stays as it is, the owner becomes empty and the access
// becomes read. Player entries made by login() have no "publicAccess" until their first save, so
// they depend on this.
void MemoryBackend::readStored(Entity& record, const Store::Stored& stored) {
  record.readFields(stored.fields);
  record.id = stored.fields.value("objectId", record.id);
  record.ownerId = stored.fields.value("ownerId", std::string());
  record.publicAccess = stored.fields.value("publicAccess", std::string(Entity::ACCESS_READ));
  record.updatedAt = stored.updatedAt;
  record.markStored(true);
}

void MemoryBackend::login(const std::string& key, PlayerHandler onResult, ErrorHandler onError) {
  if (failIfUnreachable(onError)) return;
  // The Store keeps the key's hash and not the key. A hash seen for the first time makes a new
  // player, so login has no "unknown key" failure.
  const std::string hash = crypto::Sha256::hex(key);
  auto& players = _store->records[PlayerEntity::KIND];
  auto known = _store->playerByKeyHash.find(hash);
  if (known == _store->playerByKeyHash.end()) {
    auto fresh = makePlayer();
    Store::Stored stored;
    stored.fields = Json::object();
    fresh->writeFields(stored.fields);
    stored.fields["objectId"] = fresh->id;
    stored.fields["ownerId"] = fresh->id;
    stored.updatedAt = static_cast<double>(_store->nowMs);
    players[fresh->id] = stored;
    known = _store->playerByKeyHash.emplace(hash, fresh->id).first;
    // The two maps must grow together: login finds players through playerByKeyHash, and save()
    // accepts an owner only if keyHashByPlayer has it.
    _store->keyHashByPlayer[fresh->id] = hash;
  }
  // A new object is filled from the Store even for a player made just above, so new and returning
  // players take the same path.
  auto player = makePlayer();
  readStored(*player, players[known->second]);
  player->authType = PlayerEntity::AUTH_KEY;
  answer([this, player, onResult] {
    // The current player changes here, within poll(). A query made right after login() and before
    // poll() is still judged as the earlier player.
    setCurrentPlayer(player);
    if (onResult) onResult(player);
  });
}

void MemoryBackend::logout() {
  dropWatches();
  makeGuestCurrent();
}

void MemoryBackend::save(EntityPtr record, EntityHandler onResult, ErrorHandler onError) {
  // When this returns true the call ends here with nothing done, so the job carries the record and
  // the handlers along. The same holds in reload() and remove().
  if (waitsForQueue({Job::Act::Save, record, false, onResult, nullptr, onError})) return;

  if (failIfUnreachable(onError)) return;
  const auto me = currentPlayer();
  auto fail = [this, onError](const BackendError& error) {
    answer([onError, error] {
      if (onError) onError(error);
    });
  };
  if (!record) return fail({"no record", BackendError::BAD_REQUEST, 0});
  if (me->isGuest()) return fail(notLoggedIn());
  const bool isPlayer = record->kind() == PlayerEntity::KIND;
  auto& kind = _store->records[record->kind()];
  auto existing = kind.find(record->id);
  Store::Stored stored;
  if (isPlayer) {
    // Players come into being through login() alone, so a save must find the entry, and it must be
    // the caller's own. Another player's entry gives the same error as a missing one.
    if (existing == kind.end() || record->id != me->id) return fail(notFound());
  } else if (existing == kind.end()) {
    if (std::find(_store->serverMadeKinds.begin(), _store->serverMadeKinds.end(), record->kind()) !=
        _store->serverMadeKinds.end())
      return fail({"only the server makes these records", BackendError::FORBIDDEN, 119});
    if (!record->ownerId.empty() && record->ownerId != me->id)
      return fail({"a new record belongs to the player who makes it", BackendError::FORBIDDEN, 119});
  } else {
    // The right to write comes from the stored owner and access, not from the record passed in,
    // which the caller may have changed.
    const auto owner = existing->second.fields.value("ownerId", std::string());
    const bool shared =
        existing->second.fields.value("publicAccess", std::string()) == Entity::ACCESS_READ_WRITE;
    if (owner != me->id && !shared) return fail(notFound());
  }
  // An empty ownerId means the saving player. On an existing record a different ownerId is a
  // handover, which takes effect in this same save if the new owner is known.
  const std::string owner = isPlayer ? me->id : (record->ownerId.empty() ? me->id : record->ownerId);
  if (!isPlayer && !_store->keyHashByPlayer.contains(owner))
    return fail({"the new owner is no player", BackendError::FORBIDDEN, 119});
  if (record->publicAccess != Entity::ACCESS_READ && record->publicAccess != Entity::ACCESS_READ_WRITE)
    return fail({"publicAccess is \"r\" or \"rw\"", BackendError::FORBIDDEN, 119});
  // what the record does not send stays as stored (fields the server keeps for itself)
  stored.fields = existing == kind.end() ? Json::object() : existing->second.fields;
  // The record's fields are laid over the stored ones: stored {a: 1, b: 2} with written {a: 5}
  // becomes {a: 5, b: 2}. The three bookkeeping fields follow afterwards, so a kind's writeFields
  // cannot override them.
  Json written = Json::object();
  record->writeFields(written);
  for (auto& [field, value] : written.items()) stored.fields[field] = value;
  stored.fields["objectId"] = record->id;
  stored.fields["ownerId"] = owner;
  stored.fields["publicAccess"] = record->publicAccess;
  if (isPlayer) {
    for (const auto& field : _store->uniquePlayerFields) {
      // A missing, empty or non-text value takes no part in uniqueness, so many players may leave
      // the field blank. The player's own entry is skipped below, or saving an unchanged name
      // would conflict with itself. Nothing is stored yet, so a conflict leaves the old entry
      // intact.
      auto value = stored.fields.find(field);
      if (value == stored.fields.end() || !value->is_string() || value->get<std::string>().empty()) continue;
      for (const auto& [id, other] : kind)
        if (id != record->id && other.fields.value(field, Json()) == *value)
          return fail(
              {"A duplicate value for a field with unique values was provided", BackendError::CONFLICT, 137});
    }
  }
  // Every save gets a later time than the one before, as a server's clock would give.
  double time = static_cast<double>(_store->nowMs);
  // With the clock at 1000 and a stored time of 1000, the new time is 1001; a clock moved back to
  // 900 gives 1001 too.
  if (existing != kind.end() && time <= existing->second.updatedAt) time = existing->second.updatedAt + 1;
  stored.updatedAt = time;
  std::optional<Json> before;
  // This must be copied before the assignment below, which overwrites the entry that existing
  // points to.
  if (existing != kind.end()) before = existing->second.fields;
  kind[record->id] = stored;
  _store->changed(record->kind(), record->id, before, stored.fields);
  // The Store already has the new state; the caller's record gets its owner, time and stored mark
  // only now, so it still shows the old ones between save() and poll().
  answer([record, owner, time, onResult] {
    record->ownerId = owner;
    record->updatedAt = time;
    record->markStored(true);
    if (onResult) onResult(record);
  });
}

void MemoryBackend::load(const std::string& kind, const std::string& id, EntityHandler onResult,
                         ErrorHandler onError) {
  auto record = make(kind);
  if (!record) {
    answer([onError] {
      if (onError) onError({"unknown record kind", BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  record->id = id;
  // Going through reload() gives a load the same queueing, login check and errors.
  reload(record, onResult, onError);
}

void MemoryBackend::reload(EntityPtr record, EntityHandler onResult, ErrorHandler onError) {
  if (waitsForQueue({Job::Act::Reload, record, false, onResult, nullptr, onError})) return;

  if (failIfUnreachable(onError)) return;
  const auto me = currentPlayer();
  if (!record || me->isGuest()) {
    answer([onError] {
      if (onError) onError(notLoggedIn());
    });
    return;
  }
  auto& kind = _store->records[record->kind()];
  auto found = kind.find(record->id);
  if (found == kind.end()) {
    answer([onError] {
      if (onError) onError(notFound());
    });
    return;
  }
  // A copy, so poll() delivers the record as it was at the time of the call, even if it was
  // changed or removed since. Reading needs a login but no ownership.
  auto stored = found->second;
  answer([record, stored, onResult] {
    readStored(*record, stored);
    if (record->kind() == PlayerEntity::KIND) record->ownerId = record->id;
    if (onResult) onResult(record);
  });
}

void MemoryBackend::remove(EntityPtr record, DoneHandler onResult, ErrorHandler onError) {
  if (waitsForQueue({Job::Act::Remove, record, false, nullptr, onResult, onError})) return;

  if (failIfUnreachable(onError)) return;
  const auto me = currentPlayer();
  auto fail = [this, onError](const BackendError& error) {
    answer([onError, error] {
      if (onError) onError(error);
    });
  };
  if (!record || record->kind() == PlayerEntity::KIND)
    return fail({"no record", BackendError::BAD_REQUEST, 0});
  if (me->isGuest()) return fail(notLoggedIn());
  auto& kind = _store->records[record->kind()];
  auto found = kind.find(record->id);
  if (found == kind.end()) return fail(notFound());
  const auto owner = found->second.fields.value("ownerId", std::string());
  const bool shared = found->second.fields.value("publicAccess", std::string()) == Entity::ACCESS_READ_WRITE;
  if (owner != me->id && !shared) return fail(notFound());
  if (std::find(_store->serverMadeKinds.begin(), _store->serverMadeKinds.end(), record->kind()) !=
      _store->serverMadeKinds.end())
    return fail({"only the server deletes these records", BackendError::FORBIDDEN, 119});
  // Copied before erase, which invalidates found; the watches need the old fields to tell whether
  // they covered the record.
  const Json before = found->second.fields;
  kind.erase(found);
  _store->changed(record->kind(), record->id, before, std::nullopt);
  answer([record, onResult] {
    record->markStored(false);
    if (onResult) onResult();
  });
}

std::optional<std::vector<MemoryBackend::Store::Stored>> MemoryBackend::matching(
    const std::string& kind, const std::string& constraint, const std::vector<Json>& arguments,
    const ErrorHandler& onError) {
  if (failIfUnreachable(onError)) return std::nullopt;
  std::string problem;
  auto parsed = Constraint::parse(constraint, &problem);
  // A constraint that does not parse and arguments that do not fit end in the same branch, with
  // problem holding the reason. An empty problem there means that only the kind was wrong.
  if (parsed && !parsed->toWhere(arguments, &problem)) parsed.reset();
  if (!parsed || !make(kind)) {
    if (problem.empty()) problem = "unknown record kind";
    answer([onError, problem] {
      if (onError) onError({"bad query: " + problem, BackendError::BAD_REQUEST, 0});
    });
    return std::nullopt;
  }
  if (currentPlayer()->isGuest()) {
    answer([onError] {
      if (onError) onError(notLoggedIn());
    });
    return std::nullopt;
  }
  std::vector<Store::Stored> found;
  // The map is ordered by id, so the copies come out in id order; query() cuts and queryPage()
  // breaks ties by that order.
  for (const auto& [id, stored] : _store->records[kind]) {
    if (parsed->matches(stored.fields, arguments)) found.push_back(stored);
  }
  return found;
}

void MemoryBackend::deliver(const std::string& kind, std::vector<Store::Stored> found, ListHandler onResult) {
  answer([this, kind, found = std::move(found), onResult = std::move(onResult)] {
    std::vector<EntityPtr> records;
    for (const auto& stored : found) {
      // matching() has already refused kinds that make() does not know, so the result is used
      // without a null check.
      auto record = make(kind);
      readStored(*record, stored);
      finishQueried(kind, *record);
      records.push_back(std::move(record));
    }
    if (onResult) onResult(records);
  });
}

void MemoryBackend::call(const std::string& function, Json parameters, JsonHandler onResult,
                         ErrorHandler onError) {
  if (failIfUnreachable(onError)) return;
  auto fail = [this, onError](const BackendError& error) {
    answer([onError, error] {
      if (onError) onError(error);
    });
  };
  if (currentPlayer()->isGuest()) return fail(notLoggedIn());
  auto found = _store->functions.find(function);
  if (found == _store->functions.end()) return fail({"no such function", BackendError::BAD_REQUEST, 141});
  std::optional<BackendError> error;
  // The function runs now, with the whole Store open to it, and just its answer waits for poll().
  // If it sets error, its result is dropped.
  Json result = found->second(*_store, currentPlayer()->id, parameters, error);
  if (error) return fail(*error);
  answer([onResult, result] {
    if (onResult) onResult(result);
  });
}

void MemoryBackend::query(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                          int limit, ListHandler onResult, ErrorHandler onError) {
  auto found = matching(kind, constraint, arguments, onError);
  if (!found) return;
  // Zero or less asks for the default and larger values are capped. The cut below keeps the lowest
  // ids.
  if (limit <= 0) limit = DEFAULT_QUERY_LIMIT;
  limit = std::min(limit, MAX_QUERY_LIMIT);
  if (found->size() > static_cast<std::size_t>(limit)) found->resize(static_cast<std::size_t>(limit));
  deliver(kind, std::move(*found), std::move(onResult));
}

namespace {

/// Numbers with numbers, texts with texts; a missing field comes first, as does a
/// value of another type.
int compareField(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.is_string() && b.is_string()) {
    const auto& x = a.get_ref<const std::string&>();
    const auto& y = b.get_ref<const std::string&>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // A missing field arrives as null: against 5 it gives 0 - 1 = -1 and so sorts first.
  return (a.is_null() ? 0 : 1) - (b.is_null() ? 0 : 1);
}

}  // namespace

void MemoryBackend::queryPage(const std::string& kind, const std::string& constraint,
                              std::vector<Json> arguments, const Page& page, ListHandler onResult,
                              ErrorHandler onError) {
  if (const std::string problem = pageProblem(page); !problem.empty()) {
    answer([onError, problem] {
      if (onError) onError({"bad query: " + problem, BackendError::BAD_REQUEST, 0});
    });
    return;
  }
  auto found = matching(kind, constraint, arguments, onError);
  if (!found) return;
  std::vector<std::pair<std::string, bool>> keys;  // stored name, descending
  for (const auto& key : page.order) {
    // "-score" becomes ("score", true), and "id" becomes the name under which the id is stored.
    const bool descending = key[0] == '-';
    const std::string name = descending ? key.substr(1) : key;
    keys.emplace_back(name == "id" ? std::string(Constraint::RECORD_ID) : name, descending);
  }
  // The sort must be stable: records equal in every key keep their id order, so consecutive pages
  // neither repeat nor miss one while the Store is unchanged.
  std::stable_sort(found->begin(), found->end(), [&keys](const Store::Stored& a, const Store::Stored& b) {
    for (const auto& key : keys) {
      const int order = compareField(a.fields.value(key.first, Json()), b.fields.value(key.first, Json()));
      if (order != 0) return key.second ? order > 0 : order < 0;
    }
    return false;
  });
  // Both ends are clamped to the result. With 25 found, skip 20 and limit 10 give 20 to 25, five
  // records; skip 30 gives 25 to 25, an empty page and not an error.
  const auto from = std::min(found->size(), static_cast<std::size_t>(page.skip));
  const auto to = std::min(found->size(), from + static_cast<std::size_t>(page.limit));
  deliver(kind,
          std::vector<Store::Stored>(found->begin() + static_cast<std::ptrdiff_t>(from),
                                     found->begin() + static_cast<std::ptrdiff_t>(to)),
          std::move(onResult));
}

void MemoryBackend::count(const std::string& kind, const std::string& constraint, std::vector<Json> arguments,
                          CountHandler onResult, ErrorHandler onError) {
  // The count covers every match; the query limits do not apply to it.
  const auto found = matching(kind, constraint, arguments, onError);
  if (!found) return;
  const auto n = static_cast<std::int64_t>(found->size());
  answer([onResult, n] {
    if (onResult) onResult(n);
  });
}

void MemoryBackend::serverTime(TimeHandler onResult, ErrorHandler onError) {
  if (failIfUnreachable(onError)) return;
  // Read at the time of the call, so moving the clock before poll() does not change the answer. No
  // login is needed.
  const auto now = _store->nowMs;
  answer([onResult, now] {
    if (onResult) onResult(now);
  });
}

void MemoryBackend::identityToken(TokenHandler onResult, ErrorHandler onError) {
  if (failIfUnreachable(onError)) return;
  const auto me = currentPlayer();
  std::optional<std::string> token;
  std::optional<BackendError> error;
  if (me->isGuest()) {
    error = notLoggedIn();
  } else if (!_store->identitySigner) {
    error = BackendError{"identity tokens are not configured", BackendError::FORBIDDEN, 141};
  } else {
    const auto& players = _store->records[PlayerEntity::KIND];
    const auto stored = players.find(me->id);
    // The signer sees the fields as stored, so unsaved edits on the client's player object do not
    // reach the token.
    token = _store->identitySigner(me->id, stored == players.end() ? Json::object() : stored->second.fields);
  }
  // Exactly one of token and error is set by now, which is why the token can be read without a
  // check when there is no error.
  answer([onResult, onError, token, error] {
    if (error) {
      if (onError) onError(*error);
    } else if (onResult) {
      onResult(*token);
    }
  });
}

}  // namespace tessilon::platform::backend
