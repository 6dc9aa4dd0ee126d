/*
 * Keeps accounts, password resets, progress, scores, devices, players, messages and pushes in one
 * SQLite file. The constructor narrows the file's mode, opens it, creates the tables and upgrades
 * an older scores table, so later calls can rely on the full schema. Calls then prepare their own
 * statement, bind values by number and copy rows out into plain structs, so no result depends on
 * an open statement. Several calls are halves of one job done by the caller: setPendingReset with
 * changePassword, undeliveredPushes with markPushesDelivered, storageUsed with addStorageUse.
 * Inserting a message or push also tells the _onMessage callback which account has something new.
 */
#include "webservice/WebServiceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace tessilon::tools::webservice {

namespace {

// Run at each opening, so every statement must tolerate what already exists. IF NOT EXISTS leaves
// an existing table as it is: a column added here does not reach older files, which need an ALTER
// TABLE in the constructor as sender_uuid has. The INTEGER PRIMARY KEY ids grow with each insert,
// and no method here deletes scores, messages or pushes, so their id order is the order of
// arrival; tie-breaking and paging build on that.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  salt BLOB NOT NULL,
  hash BLOB NOT NULL,
  iterations INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS password_resets (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL,
  account_id TEXT NOT NULL,
  requested_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS progress (
  account_id TEXT NOT NULL,
  key TEXT NOT NULL,
  value REAL NOT NULL,
  PRIMARY KEY (account_id, key));
CREATE TABLE IF NOT EXISTS mission_levels (
  account_id TEXT NOT NULL,
  mission_id INTEGER NOT NULL,
  level INTEGER NOT NULL,
  PRIMARY KEY (account_id, mission_id));
CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL,
  sender_uuid TEXT NOT NULL,
  name TEXT NOT NULL,
  os TEXT NOT NULL,
  version TEXT NOT NULL,
  type INTEGER NOT NULL,
  mode INTEGER NOT NULL,
  deck INTEGER NOT NULL,
  points INTEGER NOT NULL,
  level INTEGER NOT NULL,
  date_ms INTEGER NOT NULL,
  received_ms INTEGER NOT NULL,
  week_start_ms INTEGER NOT NULL,
  UNIQUE (uuid, type, mode, deck, points, date_ms));
CREATE INDEX IF NOT EXISTS scores_by_slot ON scores (type, mode, deck, points DESC);
CREATE INDEX IF NOT EXISTS scores_by_week ON scores (week_start_ms, type, mode, deck, points DESC);
CREATE TABLE IF NOT EXISTS redeemed_weekly_records (
  week_start_ms INTEGER NOT NULL,
  type INTEGER NOT NULL,
  mode INTEGER NOT NULL,
  deck INTEGER NOT NULL,
  uuid TEXT NOT NULL,
  redeemed_ms INTEGER NOT NULL,
  PRIMARY KEY (week_start_ms, type, mode, deck));
CREATE TABLE IF NOT EXISTS devices (
  device TEXT PRIMARY KEY,
  account_id TEXT NOT NULL,
  player TEXT NOT NULL,
  os TEXT NOT NULL,
  version TEXT NOT NULL,
  locale TEXT NOT NULL,
  token TEXT,
  is_pro INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  player TEXT PRIMARY KEY,
  account_id TEXT NOT NULL,
  name TEXT NOT NULL,
  updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS messages (
  id INTEGER PRIMARY KEY,
  sender_account TEXT NOT NULL,
  sender_player TEXT NOT NULL,
  sender_name TEXT NOT NULL,
  receiver_account TEXT NOT NULL,
  type INTEGER NOT NULL,
  text TEXT NOT NULL,
  data TEXT,
  timestamp_ms INTEGER NOT NULL,
  read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS messages_by_receiver ON messages (receiver_account);
CREATE INDEX IF NOT EXISTS messages_by_sender ON messages (sender_account);
CREATE TABLE IF NOT EXISTS party_handles (
  account_id TEXT PRIMARY KEY,
  handle TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS pushes (
  id INTEGER PRIMARY KEY,
  receiver_account TEXT NOT NULL,
  receiver_player TEXT NOT NULL,
  payload TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS push_deliveries (
  push_id INTEGER PRIMARY KEY);
CREATE INDEX IF NOT EXISTS pushes_by_receiver ON pushes (receiver_account, id);
CREATE INDEX IF NOT EXISTS password_resets_by_email ON password_resets (email, requested_ms);
CREATE TABLE IF NOT EXISTS pending_resets (
  account_id TEXT PRIMARY KEY,
  salt BLOB NOT NULL,
  hash BLOB NOT NULL,
  iterations INTEGER NOT NULL,
  requested_ms INTEGER NOT NULL,
  expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS storage_use (
  account_id TEXT PRIMARY KEY,
  bytes INTEGER NOT NULL);
)sql";

// The data file, made (or narrowed to) owner-only before SQLite opens it; its
// -wal and -shm files take the same mode from it.
const std::filesystem::path& privateFile(const std::filesystem::path& file) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so the mode
  // change below cannot land on some other file.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw SqliteError("cannot open " + file.string() + ": " + std::strerror(errno));
  // The mode given to open applies only to a file it creates; this call also narrows one that was
  // there before with wider rights.
  const int changed = ::fchmod(fd, 0600);
  // Saved before close, which may overwrite errno and so spoil the message below.
  const int error = errno;
  ::close(fd);
  // Thrown only after the descriptor is closed, so the failure path does not leak it.
  if (changed != 0) throw SqliteError("cannot make " + file.string() + " private: " + std::strerror(error));
  // Handing the path back lets the constructor call this inside the initialiser of _db, which is
  // the only place that runs before the database is opened.
  return file;
}

// Columns of a score in the order readScore expects.
constexpr const char* SCORE_COLUMNS =
    "type, mode, deck, uuid, name, os, version, date_ms, points, level, sender_uuid";

// Reads by position, so a column added to or moved in SCORE_COLUMNS must be changed here too. The
// statement must stand on a row, that is, its last step returned true.
ScoreRow readScore(const SqliteStatement& row) {
  ScoreRow score;
  score.slot = {row.int32(0), row.int32(1), row.int32(2)};
  score.uuid = row.text(3);
  score.name = row.text(4);
  score.os = row.text(5);
  score.version = row.text(6);
  score.dateMs = row.int64(7);
  score.points = row.int32(8);
  score.level = row.int32(9);
  score.senderUuid = row.text(10);
  return score;
}

}  // namespace

WebServiceStore::WebServiceStore(const std::filesystem::path& file) : _db(privateFile(file)) {
  // With a write-ahead log readers do not block the writer, nor the writer them. The mode is
  // stored in the file and stays set for later connections.
  _db.exec("PRAGMA journal_mode=WAL");
  // In WAL mode NORMAL syncs at checkpoints instead of at each commit: a power cut may lose the
  // latest commits but does not corrupt the file.
  _db.exec("PRAGMA synchronous=NORMAL");
  // Must come before the column check below, which would find no columns at all if the scores
  // table did not exist yet.
  _db.exec(SCHEMA);
  // files made before scores kept their sender: the score's own uuid is the best guess
  bool hasSender = false;
  // A table just created from SCHEMA already lists sender_uuid and skips the upgrade; an older one
  // lacks it and is altered once.
  auto columns = _db.prepare("SELECT name FROM pragma_table_info('scores')");
  while (columns.step()) hasSender = hasSender || columns.text(0) == "sender_uuid";
  if (!hasSender) {
    // SQLite accepts a new NOT NULL column only with a non-null default, since existing rows need
    // a value at once. The update after it replaces that default.
    _db.exec("ALTER TABLE scores ADD COLUMN sender_uuid TEXT NOT NULL DEFAULT ''");
    _db.exec("UPDATE scores SET sender_uuid = uuid");
  }
}

// The comparison is exact, including upper and lower case, so callers must pass the address in the
// same form in which insertAccount stored it. An unknown address gives nullopt.
std::optional<AccountRow> WebServiceStore::accountByEmail(const std::string& email) const {
  auto query = _db.prepare("SELECT id, email, salt, hash, iterations FROM accounts WHERE email = ?1");
  query.bind(1, email);
  if (!query.step()) return std::nullopt;
  AccountRow account;
  account.id = query.text(0);
  account.email = query.text(1);
  const std::string salt = query.blob(2);
  const std::string hash = query.blob(3);
  // Blobs are read as strings holding raw bytes; iterators copy the full length, so zero bytes
  // inside a salt or hash survive.
  account.password.salt.assign(salt.begin(), salt.end());
  account.password.hash.assign(hash.begin(), hash.end());
  account.password.iterations = query.int32(4);
  return account;
}

bool WebServiceStore::accountExists(const std::string& accountId) const {
  auto query = _db.prepare("SELECT 1 FROM accounts WHERE id = ?1");
  query.bind(1, accountId);
  return query.step();
}

// A plain insert, not an upsert: an id or email already present breaks a uniqueness constraint
// instead of replacing the existing account's password.
void WebServiceStore::insertAccount(const AccountRow& account, std::int64_t nowMs) {
  auto insert = _db.prepare(
      "INSERT INTO accounts (id, email, salt, hash, iterations, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  insert.bind(1, account.id).bind(2, account.email);
  insert.bindBlob(3, account.password.salt.data(), account.password.salt.size());
  insert.bindBlob(4, account.password.hash.data(), account.password.hash.size());
  insert.bind(5, account.password.iterations).bind(6, nowMs);
  insert.run();
}

// Adds to a log that keeps a row for each request. The password that the request would set is held
// apart, by setPendingReset.
void WebServiceStore::recordPasswordReset(const std::string& email, const std::string& accountId,
                                          std::int64_t nowMs) {
  auto insert =
      _db.prepare("INSERT INTO password_resets (email, account_id, requested_ms) VALUES (?1, ?2, ?3)");
  insert.bind(1, email).bind(2, accountId).bind(3, nowMs);
  insert.run();
}

int WebServiceStore::passwordResetCount(const std::string& email) const {
  auto query = _db.prepare("SELECT COUNT(*) FROM password_resets WHERE email = ?1");
  query.bind(1, email);
  return query.step() ? query.int32(0) : 0;
}

std::optional<std::int64_t> WebServiceStore::lastPasswordResetMs(const std::string& email) const {
  auto query = _db.prepare("SELECT MAX(requested_ms) FROM password_resets WHERE email = ?1");
  query.bind(1, email);
  // MAX without GROUP BY yields one row even when nothing matches, holding NULL. A successful step
  // therefore does not prove there was a reset; the NULL test does, and without it an address with
  // no resets would seem to have one at time 0.
  if (!query.step() || !query.optionalText(0)) return std::nullopt;
  return query.int64(0);
}

// An account has at most one pending reset. A second request overwrites all values of the first,
// so only the password generated last can still be redeemed.
void WebServiceStore::setPendingReset(const std::string& accountId, const PendingReset& reset) {
  auto upsert = _db.prepare(
      "INSERT INTO pending_resets (account_id, salt, hash, iterations, requested_ms, expires_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (account_id) DO UPDATE SET salt = excluded.salt, "
      "hash = excluded.hash, iterations = excluded.iterations, requested_ms = excluded.requested_ms, "
      "expires_ms = excluded.expires_ms");
  upsert.bind(1, accountId);
  upsert.bindBlob(2, reset.password.salt.data(), reset.password.salt.size());
  upsert.bindBlob(3, reset.password.hash.data(), reset.password.hash.size());
  upsert.bind(4, reset.password.iterations).bind(5, reset.requestedMs).bind(6, reset.expiresMs);
  upsert.run();
}

// Returns the row even when expiresMs has passed; comparing it with the clock is up to the caller.
std::optional<PendingReset> WebServiceStore::pendingReset(const std::string& accountId) const {
  auto query = _db.prepare(
      "SELECT salt, hash, iterations, requested_ms, expires_ms FROM pending_resets WHERE account_id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  PendingReset reset;
  const std::string salt = query.blob(0);
  const std::string hash = query.blob(1);
  reset.password.salt.assign(salt.begin(), salt.end());
  reset.password.hash.assign(hash.begin(), hash.end());
  reset.password.iterations = query.int32(2);
  reset.requestedMs = query.int64(3);
  reset.expiresMs = query.int64(4);
  return reset;
}

// Replaces the salt, hash and iteration count together, since a hash can only be checked with the
// salt and count it was made with.
void WebServiceStore::changePassword(const std::string& accountId, const PasswordHash& password) {
  auto update = _db.prepare("UPDATE accounts SET salt = ?2, hash = ?3, iterations = ?4 WHERE id = ?1");
  update.bind(1, accountId);
  update.bindBlob(2, password.salt.data(), password.salt.size());
  update.bindBlob(3, password.hash.data(), password.hash.size());
  update.bind(4, password.iterations);
  update.run();
  // Whichever password was just set, a reset still waiting is void from here on; left in place,
  // its password could replace the new one later.
  auto drop = _db.prepare("DELETE FROM pending_resets WHERE account_id = ?1");
  drop.bind(1, accountId);
  drop.run();
}

// Reads a running counter instead of summing the stored rows. The insert methods here do not touch
// it, so whoever stores a message or push must also call addStorageUse. An account without a row
// has used 0 bytes.
std::int64_t WebServiceStore::storageUsed(const std::string& accountId) const {
  auto query = _db.prepare("SELECT bytes FROM storage_use WHERE account_id = ?1");
  query.bind(1, accountId);
  return query.step() ? query.int64(0) : 0;
}

// The amount is a difference, not a new total: with 300 bytes on record, adding 50 leaves 350. The
// first call for an account creates its row with the amount itself.
void WebServiceStore::addStorageUse(const std::string& accountId, std::int64_t bytes) {
  auto upsert = _db.prepare(
      "INSERT INTO storage_use (account_id, bytes) VALUES (?1, ?2) "
      "ON CONFLICT (account_id) DO UPDATE SET bytes = storage_use.bytes + excluded.bytes");
  upsert.bind(1, accountId).bind(2, bytes);
  upsert.run();
}

// Fields and mission levels without a stored row keep the values a fresh ProgressTotals has, so an
// account that never synced gets those instead of an error.
ProgressTotals WebServiceStore::progress(const std::string& accountId) const {
  ProgressTotals totals;
  auto values = _db.prepare("SELECT key, value FROM progress WHERE account_id = ?1");
  values.bind(1, accountId);
  while (values.step()) {
    // A stored key that matches no known field is passed over, so such rows do not prevent the
    // rest from loading.
    if (const auto index = ProgressTotals::fieldIndex(values.text(0)))
      totals.setValue(*index, values.real(1));
  }
  auto levels = _db.prepare("SELECT mission_id, level FROM mission_levels WHERE account_id = ?1");
  levels.bind(1, accountId);
  while (levels.step()) totals.setMissionLevel(levels.int32(0), levels.int32(1));
  return totals;
}

// Asking the progress table alone is enough: a save without earlier totals writes a row for every
// field there, even if no mission level exists.
bool WebServiceStore::hasProgress(const std::string& accountId) const {
  auto query = _db.prepare("SELECT 1 FROM progress WHERE account_id = ?1 LIMIT 1");
  query.bind(1, accountId);
  return query.step();
}

// With `before`, writes only what differs from it, so it must match what is stored: a field that
// is 3 in both is skipped, even if the table held 2. With null everything is written. Mission
// levels are added or updated but not removed, so one missing from the totals keeps its stored
// row.
void WebServiceStore::saveProgress(const std::string& accountId, const ProgressTotals& totals,
                                   const ProgressTotals* before) {
  auto value = _db.prepare(
      "INSERT INTO progress (account_id, key, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value");
  for (std::size_t i = 0; i < PROGRESS_FIELD_COUNT; ++i) {
    if (before && before->value(i) == totals.value(i)) continue;
    // One prepared statement serves all fields. Each pass binds all three parameters again and
    // relies on run leaving the statement ready for that.
    value.bind(1, accountId).bind(2, PROGRESS_FIELDS[i].key).bind(3, totals.value(i));
    value.run();
  }
  auto level = _db.prepare(
      "INSERT INTO mission_levels (account_id, mission_id, level) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (account_id, mission_id) DO UPDATE SET level = excluded.level");
  for (const auto& [id, reached] : totals.missionLevels()) {
    if (before) {
      const auto known = before->missionLevels().find(id);
      if (known != before->missionLevels().end() && known->second == reached) continue;
    }
    level.bind(1, accountId).bind(2, id).bind(3, reached);
    level.run();
  }
}

bool WebServiceStore::insertScore(const ScoreRow& score, std::int64_t receivedMs, std::int64_t weekStartMs) {
  auto insert = _db.prepare(
      "INSERT OR IGNORE INTO scores (uuid, name, os, version, type, mode, deck, points, level, date_ms, "
      "received_ms, week_start_ms, sender_uuid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
      "?13)");
  insert.bind(1, score.uuid).bind(2, score.name).bind(3, score.os).bind(4, score.version);
  insert.bind(5, score.slot.type).bind(6, score.slot.mode).bind(7, score.slot.deck);
  insert.bind(8, score.points).bind(9, score.level).bind(10, score.dateMs);
  insert.bind(11, receivedMs).bind(12, weekStartMs).bind(13, score.senderUuid);
  insert.run();
  // A score sent twice with the same uuid, slot, points and date hits the UNIQUE constraint and is
  // ignored, which changes 0 rows and returns false. Name, level and sender are not part of that
  // key, so a repeat that differs only there is dropped as well, and the first row stays.
  return _db.changes() == 1;
}

// Without a week, parameter 4 is NULL and its condition holds for every row, which gives the
// all-time best. A slot with no matching score gives nullopt.
std::optional<ScoreRow> WebServiceStore::bestScore(const SlotKey& slot,
                                                   std::optional<std::int64_t> weekStartMs) const {
  // ties go to the score that came first
  auto query = _db.prepare(std::string("SELECT ") + SCORE_COLUMNS +
                           " FROM scores WHERE type = ?1 AND mode = ?2 AND deck = ?3 "
                           "AND (?4 IS NULL OR week_start_ms = ?4) ORDER BY points DESC, id ASC LIMIT 1");
  query.bind(1, slot.type).bind(2, slot.mode).bind(3, slot.deck);
  if (weekStartMs) {
    query.bind(4, *weekStartMs);
  } else {
    query.bindNull(4);
  }
  if (!query.step()) return std::nullopt;
  return readScore(query);
}

// Numbers the scores within each slot, best first, and keeps number 1, so the tie rule equals that
// of bestScore. With 900 (id 4), 900 (id 9) and 700 in a slot, id 4 is returned. Slots without a
// score are absent from the result.
std::vector<ScoreRow> WebServiceStore::bestScores(std::optional<std::int64_t> weekStartMs) const {
  auto query =
      _db.prepare(std::string("SELECT ") + SCORE_COLUMNS + " FROM (SELECT *, ROW_NUMBER() OVER (" +
                  "PARTITION BY type, mode, deck ORDER BY points DESC, id ASC) AS rank FROM scores " +
                  "WHERE ?1 IS NULL OR week_start_ms = ?1) WHERE rank = 1 ORDER BY type, mode, deck");
  if (weekStartMs) {
    query.bind(1, *weekStartMs);
  } else {
    query.bindNull(1);
  }
  std::vector<ScoreRow> best;
  while (query.step()) best.push_back(readScore(query));
  return best;
}

// Finds the closed weeks this uuid won and marks them redeemed in the same call, so a second call
// returns only records not handed out before. The week starting at currentWeekStartMs is still
// open and left out.
std::vector<SlotKey> WebServiceStore::takeUnredeemedWeeklyRecords(const std::string& uuid,
                                                                  std::int64_t currentWeekStartMs,
                                                                  std::int64_t nowMs) {
  std::vector<std::pair<std::int64_t, SlotKey>> won;
  {
    // Ranking comes before the filter on the sender, and the order matters: filtering first would
    // make each sender the winner of its own scores. If A has 500 and B 400, B gets nothing even
    // while A has not collected. A best score of 0 points wins nothing, and the next one is not
    // promoted.
    auto query = _db.prepare(
        "SELECT week_start_ms, type, mode, deck FROM (SELECT *, ROW_NUMBER() OVER ("
        "PARTITION BY week_start_ms, type, mode, deck ORDER BY points DESC, id ASC) AS rank "
        "FROM scores WHERE week_start_ms < ?1) AS best "
        "WHERE rank = 1 AND sender_uuid = ?2 AND sender_uuid <> '' AND points > 0 AND NOT EXISTS ("
        "SELECT 1 FROM redeemed_weekly_records AS r WHERE r.week_start_ms = best.week_start_ms "
        "AND r.type = best.type AND r.mode = best.mode AND r.deck = best.deck) "
        "ORDER BY week_start_ms, type, mode, deck");
    query.bind(1, currentWeekStartMs).bind(2, uuid);
    while (query.step()) won.push_back({query.int64(0), {query.int32(1), query.int32(2), query.int32(3)}});
  }
  auto mark = _db.prepare(
      "INSERT INTO redeemed_weekly_records (week_start_ms, type, mode, deck, uuid, redeemed_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  std::vector<SlotKey> slots;
  // The inner block has ended the query by now, so rows are not added to redeemed_weekly_records
  // while a statement is still reading it. The week is dropped from the result: a slot won in two
  // closed weeks appears twice, once for each payment.
  for (const auto& [weekStart, slot] : won) {
    mark.bind(1, weekStart)
        .bind(2, slot.type)
        .bind(3, slot.mode)
        .bind(4, slot.deck)
        .bind(5, uuid)
        .bind(6, nowMs);
    mark.run();
    slots.push_back(slot);
  }
  return slots;
}

// Inserts a new device or refreshes one held by the same account. If another account holds it, the
// WHERE of the upsert skips the update, no row changes and the result is false; account_id is
// deliberately absent from the SET list.
bool WebServiceStore::registerDevice(const DeviceRow& device, std::int64_t nowMs) {
  auto upsert = _db.prepare(
      "INSERT INTO devices (device, account_id, player, os, version, locale, token, is_pro, updated_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (device) DO UPDATE SET "
      "player = excluded.player, os = excluded.os, version = excluded.version, locale = excluded.locale, "
      "token = excluded.token, is_pro = excluded.is_pro, updated_ms = excluded.updated_ms "
      "WHERE devices.account_id = excluded.account_id");
  upsert.bind(1, device.device).bind(2, device.accountId).bind(3, device.player).bind(4, device.os);
  upsert.bind(5, device.version).bind(6, device.locale);
  if (device.token) {
    upsert.bind(7, *device.token);
  } else {
    // A missing token is stored as NULL and also clears one registered earlier, as the update
    // takes over the new value either way.
    upsert.bindNull(7);
  }
  upsert.bind(8, device.isPro).bind(9, nowMs);
  upsert.run();
  return _db.changes() == 1;
}

// Removes the row whichever account holds it, and does nothing for an unknown device. Afterwards
// registerDevice meets no conflict, so any account may register the device.
void WebServiceStore::deregisterDevice(const std::string& device) {
  auto remove = _db.prepare("DELETE FROM devices WHERE device = ?1");
  remove.bind(1, device);
  remove.run();
}

std::optional<DeviceRow> WebServiceStore::device(const std::string& device) const {
  auto query = _db.prepare(
      "SELECT device, account_id, player, os, version, locale, token, is_pro FROM devices WHERE device = ?1");
  query.bind(1, device);
  if (!query.step()) return std::nullopt;
  return DeviceRow{query.text(0), query.text(1), query.text(2),         query.text(3),
                   query.text(4), query.text(5), query.optionalText(6), query.int32(7)};
}

// Unlike registerDevice this moves an existing player to the new account without a condition, so
// the caller must have checked the ownership proof first. Messages already stored keep the
// accounts they were written with.
void WebServiceStore::bindPlayer(const std::string& player, const std::string& accountId,
                                 const std::string& name, std::int64_t nowMs) {
  auto upsert = _db.prepare(
      "INSERT INTO players (player, account_id, name, updated_ms) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (player) DO UPDATE SET account_id = excluded.account_id, name = excluded.name, "
      "updated_ms = excluded.updated_ms");
  upsert.bind(1, player).bind(2, accountId).bind(3, name).bind(4, nowMs);
  upsert.run();
}

std::optional<std::string> WebServiceStore::accountOfPlayer(const std::string& player) const {
  auto query = _db.prepare("SELECT account_id FROM players WHERE player = ?1");
  query.bind(1, player);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

// The id is assigned by SQLite; one set in the passed row is not used.
void WebServiceStore::insertMessage(const MessageRow& message) {
  auto insert = _db.prepare(
      "INSERT INTO messages (sender_account, sender_player, sender_name, receiver_account, type, text, data, "
      "timestamp_ms, read) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  insert.bind(1, message.senderAccount).bind(2, message.senderPlayer).bind(3, message.senderName);
  insert.bind(4, message.receiverAccount).bind(5, message.type).bind(6, message.text);
  if (message.data) {
    insert.bind(7, *message.data);
  } else {
    insert.bindNull(7);
  }
  insert.bind(8, message.timestampMs).bind(9, message.read ? 1 : 0);
  insert.run();
  // Called after the row is written, so a listener that looks up the account can find it. It runs
  // within this call, under whatever lock the caller holds.
  if (_onMessage) _onMessage(message.receiverAccount);
}

void WebServiceStore::insertPush(const std::string& receiverAccount, const std::string& receiverPlayer,
                                 const std::string& payload, std::int64_t nowMs) {
  auto insert = _db.prepare(
      "INSERT INTO pushes (receiver_account, receiver_player, payload, created_ms) VALUES (?1, ?2, ?3, ?4)");
  insert.bind(1, receiverAccount).bind(2, receiverPlayer).bind(3, payload).bind(4, nowMs);
  insert.run();
  if (_onMessage) _onMessage(receiverAccount);
}

// Counts delivered pushes too, because delivery is recorded in a separate table and the push row
// stays.
int WebServiceStore::pushCount(const std::string& receiverAccount) const {
  auto query = _db.prepare("SELECT COUNT(*) FROM pushes WHERE receiver_account = ?1");
  query.bind(1, receiverAccount);
  return query.step() ? query.int32(0) : 0;
}

std::vector<std::string> WebServiceStore::pushPayloads(const std::string& receiverAccount) const {
  auto query = _db.prepare("SELECT payload FROM pushes WHERE receiver_account = ?1 ORDER BY id");
  query.bind(1, receiverAccount);
  std::vector<std::string> payloads;
  while (query.step()) payloads.push_back(query.text(0));
  return payloads;
}

// Oldest first, and reading marks nothing: the caller reports the ids it really put into a reply
// to markPushesDelivered, and the others come again next time. NOT IN would match no row if the
// list held a NULL, but push_id, as an integer primary key, cannot be NULL.
std::vector<PushRow> WebServiceStore::undeliveredPushes(const std::string& receiverAccount,
                                                        std::size_t limit) const {
  auto query = _db.prepare(
      "SELECT id, payload FROM pushes WHERE receiver_account = ?1 AND id NOT IN "
      "(SELECT push_id FROM push_deliveries) ORDER BY id LIMIT ?2");
  query.bind(1, receiverAccount).bind(2, static_cast<std::int64_t>(limit));
  std::vector<PushRow> rows;
  while (query.step()) rows.push_back({query.int64(0), query.text(1)});
  return rows;
}

void WebServiceStore::markPushesDelivered(const std::vector<std::int64_t>& pushIds) {
  // OR IGNORE makes marking the same push again harmless.
  auto mark = _db.prepare("INSERT OR IGNORE INTO push_deliveries (push_id) VALUES (?1)");
  for (const std::int64_t id : pushIds) {
    mark.bind(1, id);
    mark.run();
  }
}

// Turns each message into the other side's account, then groups by it. If account A sent ids 4 and
// 9 to B and got unread id 7 from C, the rows are B (2 messages, 0 unread) and C (1 message, 1
// unread), B first because 9 is above 7. Only messages received by A count as unread. The `other`
// field is the real account id, not a handle.
std::vector<ThreadRow> WebServiceStore::threads(const std::string& accountId, std::size_t limit) const {
  auto query = _db.prepare(
      "SELECT other, COUNT(*), SUM(CASE WHEN receiver_account = ?1 AND sender_account = other AND read = 0 "
      "THEN 1 ELSE 0 END) FROM (SELECT CASE WHEN sender_account = ?1 THEN receiver_account "
      "ELSE sender_account END AS other, id, sender_account, receiver_account, read FROM messages "
      "WHERE sender_account = ?1 OR receiver_account = ?1) GROUP BY other ORDER BY MAX(id) DESC LIMIT ?2");
  query.bind(1, accountId).bind(2, static_cast<std::int64_t>(limit));
  std::vector<ThreadRow> rows;
  while (query.step()) rows.push_back({query.text(0), "", "", query.int32(1), query.int32(2)});
  // Filled in after the query has been read to its end; an account with no bound player keeps both
  // texts empty.
  for (ThreadRow& row : rows) {
    if (const auto player = latestPlayer(row.other)) {
      row.otherPlayer = player->player;
      row.otherName = player->name;
    }
  }
  return rows;
}

// Several players may be bound to one account; the one bound or renewed last stands for it. Equal
// times are settled by the higher rowid.
std::optional<PlayerRow> WebServiceStore::latestPlayer(const std::string& accountId) const {
  auto query = _db.prepare(
      "SELECT player, name FROM players WHERE account_id = ?1 ORDER BY updated_ms DESC, rowid DESC LIMIT 1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  return PlayerRow{query.text(0), query.text(1)};
}

std::optional<std::string> WebServiceStore::partyHandle(const std::string& accountId) const {
  auto query = _db.prepare("SELECT handle FROM party_handles WHERE account_id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

std::optional<std::string> WebServiceStore::accountOfHandle(const std::string& handle) const {
  auto query = _db.prepare("SELECT account_id FROM party_handles WHERE handle = ?1");
  query.bind(1, handle);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

// Neither column accepts a repeat: a second handle for an account, or a handle already in use,
// breaks a constraint. Look up partyHandle first, so that an account keeps the handle others
// already know.
void WebServiceStore::insertPartyHandle(const std::string& accountId, const std::string& handle) {
  auto insert = _db.prepare("INSERT INTO party_handles (account_id, handle) VALUES (?1, ?2)");
  insert.bind(1, accountId).bind(2, handle);
  insert.run();
}

// Pages by id, newest first, in both directions of the conversation. With ids 1 to 5 and a limit
// of 2, the first page is 5, 4; passing 4 as beforeId gives 3, 2, and then 2 gives 1. The bound is
// exclusive, and messages arriving between calls do not shift later pages.
std::vector<MessageRow> WebServiceStore::loadThreadPage(const std::string& sender,
                                                        const std::string& receiver,
                                                        std::optional<std::int64_t> beforeId,
                                                        std::size_t limit) const {
  auto query = _db.prepare(
      "SELECT sender_account, sender_player, sender_name, receiver_account, type, text, data, timestamp_ms, "
      "read, id FROM messages WHERE ((sender_account = ?1 AND receiver_account = ?2) "
      "OR (sender_account = ?2 AND receiver_account = ?1)) AND id < ?3 ORDER BY id DESC LIMIT ?4");
  query.bind(1, sender).bind(2, receiver);
  // No bound means the largest possible id, so the same query serves the first page.
  query.bind(3, beforeId.value_or(std::numeric_limits<std::int64_t>::max()));
  query.bind(4, static_cast<std::int64_t>(limit));
  std::vector<MessageRow> messages;
  while (query.step()) {
    // Values go into MessageRow by position, so the column list above and the order of its members
    // must change together.
    messages.push_back({query.text(0), query.text(1), query.text(2), query.text(3), query.int32(4),
                        query.text(5), query.optionalText(6), query.int64(7), query.int32(8) != 0,
                        query.int64(9)});
  }
  return messages;
}

// Covers one direction only: the reader is `receiver`, and what the reader sent stays unread until
// the other side opens it. Swapping the arguments would mark the wrong half.
void WebServiceStore::markThreadRead(const std::string& sender, const std::string& receiver) {
  auto mark = _db.prepare(
      "UPDATE messages SET read = 1 WHERE sender_account = ?1 AND receiver_account = ?2 AND read = 0");
  mark.bind(1, sender).bind(2, receiver);
  mark.run();
}

}  // namespace tessilon::tools::webservice
