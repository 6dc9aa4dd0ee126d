#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "webservice/SqliteStatement.h"

struct sqlite3;

namespace tessilon::tools::webservice {

/// A failed SQLite call; the message carries SQLite's own text.
class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One open SQLite file. Not thread-safe: its owner serialises access.
class SqliteDatabase {
 public:
  /// Opens or creates the file; throws SqliteError when it cannot.
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  /// Runs fixed SQL text without parameters (schema, transactions).
  void exec(std::string_view sql);
  [[nodiscard]] SqliteStatement prepare(std::string_view sql) const { return SqliteStatement(_db, sql); }
  [[nodiscard]] std::int64_t changes() const;

 private:
  sqlite3* _db = nullptr;  // owned
};

}  // namespace tessilon::tools::webservice
