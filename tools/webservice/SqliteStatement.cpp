/*
 * Takes a prepared statement through its cycle of binding, stepping and reading columns. step()
 * resets the statement when it finishes or fails, which readies it for new bindings; a run left on
 * a row needs reset() first. Bindings survive a reset, so a reused statement keeps the old value
 * of a parameter that is not bound again. Columns may be read only after step() has returned true.
 */
#include "webservice/SqliteStatement.h"

#include <sqlite3.h>

#include "webservice/SqliteDatabase.h"

namespace tessilon::tools::webservice {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : _db(db), _statement(nullptr) {
  // The explicit size allows a view without a terminating null. On failure SQLite leaves the
  // statement null, so the throw leaks nothing although the destructor does not run.
  if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK) {
    fail(_db, "prepare");
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) fail(_db, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  if (sqlite3_bind_double(_statement, index, value) != SQLITE_OK) fail(_db, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go once this returns.
  // A view whose data pointer is null binds SQL NULL, not an empty text.
  if (sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK) {
    fail(_db, "bind");
  }
  return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const void* data, std::size_t size) {
  if (sqlite3_bind_blob64(_statement, index, data, size, SQLITE_TRANSIENT) != SQLITE_OK) fail(_db, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
  if (sqlite3_bind_null(_statement, index) != SQLITE_OK) fail(_db, "bind");
  return *this;
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(_statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) {
    sqlite3_reset(_statement);
    return false;
  }
  // Copied before the reset, because later calls on the connection may replace SQLite's message.
  const std::string message = std::string("step: ") + sqlite3_errmsg(_db);
  sqlite3_reset(_statement);
  throw SqliteError(message);
}

void SqliteStatement::reset() { sqlite3_reset(_statement); }

void SqliteStatement::run() {
  // Rows that do turn up are passed over, and the last step() leaves the statement reset.
  while (step()) {
  }
}

std::int64_t SqliteStatement::int64(int column) const { return sqlite3_column_int64(_statement, column); }

int SqliteStatement::int32(int column) const { return sqlite3_column_int(_statement, column); }

double SqliteStatement::real(int column) const { return sqlite3_column_double(_statement, column); }

std::string SqliteStatement::text(int column) const {
  // The text is fetched before its size because fetching may convert the value to UTF-8, and the
  // size must be that of the converted bytes. SQL NULL gives an empty string.
  const auto* data = sqlite3_column_text(_statement, column);
  const int size = sqlite3_column_bytes(_statement, column);
  return data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size))
              : std::string();
}

std::optional<std::string> SqliteStatement::optionalText(int column) const {
  // The type is asked first, as it is no longer defined once text() has converted the value.
  if (sqlite3_column_type(_statement, column) == SQLITE_NULL) return std::nullopt;
  return text(column);
}

std::string SqliteStatement::blob(int column) const {
  const void* data = sqlite3_column_blob(_statement, column);
  const int size = sqlite3_column_bytes(_statement, column);
  // SQLite returns a null pointer for an empty blob as well as for NULL, so both come back as an
  // empty string.
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace tessilon::tools::webservice
