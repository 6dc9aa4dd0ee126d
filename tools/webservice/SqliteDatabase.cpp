/*
 * Owns one SQLite connection from constructor to destructor and turns failed calls into
 * SqliteError. Statements from prepare() use the same raw handle, so they must be destroyed before
 * the database: sqlite3_close() refuses to close while one is still open.
 */
#include "webservice/SqliteDatabase.h"

#include <sqlite3.h>

namespace tessilon::tools::webservice {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  const int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
    // SQLite can return a handle even when opening fails, and a throwing constructor runs no
    // destructor, so it is closed here, once the message has been copied.
    sqlite3_close(_db);
    _db = nullptr;
    throw SqliteError("cannot open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(_db, 2000);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(_db); }

void SqliteDatabase::exec(std::string_view sql) {
  // A string_view need not end in a null character, which sqlite3_exec() relies on.
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(_db);
    sqlite3_free(error);
    throw SqliteError(message);
  }
}

std::int64_t SqliteDatabase::changes() const { return sqlite3_changes64(_db); }

}  // namespace tessilon::tools::webservice
