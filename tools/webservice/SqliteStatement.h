#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tessilon::tools::webservice {

/// One prepared SQL statement. Values only ever reach SQL as bound parameters
/// (1-based, as SQLite counts them). Errors throw SqliteError.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // parameters
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  SqliteStatement& bind(int index, double value);
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  SqliteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  SqliteStatement& bindBlob(int index, const void* data, std::size_t size);
  SqliteStatement& bindNull(int index);

  // running
  /// Advances to the next row; false when the statement is done, which also
  /// readies it for new bindings.
  bool step();
  /// Ends the current run early so the statement can be bound again.
  void reset();
  /// Runs a statement that returns no rows.
  void run();

  // columns of the current row (0-based)
  [[nodiscard]] std::int64_t int64(int column) const;
  [[nodiscard]] int int32(int column) const;
  [[nodiscard]] double real(int column) const;
  [[nodiscard]] std::string text(int column) const;
  [[nodiscard]] std::optional<std::string> optionalText(int column) const;
  [[nodiscard]] std::string blob(int column) const;

 private:
  sqlite3* _db;              // not owned
  sqlite3_stmt* _statement;  // owned
};

}  // namespace tessilon::tools::webservice
