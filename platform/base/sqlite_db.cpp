/*
 * Wraps one SQLite connection. The constructor opens it; query() prepares one statement, binds
 * each argument by position, steps through the results and converts each column, and exec(), run()
 * and changes() build on this. Each failure on an open connection logs SQLite's message and
 * returns false or nullopt. A connection that failed to open makes every call fail without
 * logging.
 */
#include "platform/base/sqlite_db.h"

#include <sqlite3.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"

namespace base {
namespace {

// A statement waits up to this many milliseconds for a lock held by another connection before
// failing as busy.
constexpr int kBusyTimeoutMs = 5000;

// Integers are tested before other numbers because is_number() is also true for them. Booleans are
// stored as 0 or 1, and arrays or objects return SQLITE_MISMATCH, which fails the query.
int bind(sqlite3_stmt* statement, int index, const Value& value) {
  if (value.is_null()) return sqlite3_bind_null(statement, index);
  if (value.is_boolean()) return sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0);
  if (value.is_number_integer()) return sqlite3_bind_int64(statement, index, value.get<int64_t>());
  if (value.is_number()) return sqlite3_bind_double(statement, index, value.get<double>());
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the Value need not outlive the statement.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
  }
  return SQLITE_MISMATCH;
}

Value column(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      return Value(static_cast<int64_t>(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(statement, index));
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      // Text and blob columns both become strings. The length comes from sqlite3_column_bytes, so
      // embedded zero bytes are kept.
      return Value(std::string(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                               static_cast<size_t>(sqlite3_column_bytes(statement, index))));
    default:
      return Value();
  }
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path) {
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails; it is closed here and db_ is left
    // null, so isOpen() is false.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDb::~SqliteDb() {
  sqlite3_close(db_);
}

void SqliteDb::logError(const std::string& what) const {
  logWarning("sqlite: " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "not open"));
}

bool SqliteDb::exec(const std::string& sql) {
  if (!db_) return false;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    logError("cannot run statements");
    return false;
  }
  return true;
}

std::optional<std::vector<Value>> SqliteDb::query(const std::string& sql,
                                                  const std::vector<Value>& arguments) {
  if (!db_) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    logError("cannot prepare a statement");
    return std::nullopt;
  }
  // Finalizes the statement on every return path below.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
  for (size_t i = 0; i < arguments.size(); ++i) {
    // SQLite numbers parameters from 1.
    if (bind(statement, static_cast<int>(i + 1), arguments[i]) != SQLITE_OK) {
      logError("cannot bind a value");
      return std::nullopt;
    }
  }
  std::vector<Value> rows;
  int columns = sqlite3_column_count(statement);
  for (;;) {
    int rc = sqlite3_step(statement);
    // DONE ends the rows. Any code other than ROW is an error, and the rows already read are
    // dropped.
    if (rc == SQLITE_DONE) return rows;
    if (rc != SQLITE_ROW) {
      logError("a statement failed");
      return std::nullopt;
    }
    Value row = Value::array();
    for (int c = 0; c < columns; ++c) row.push_back(column(statement, c));
    rows.push_back(std::move(row));
  }
}

std::optional<std::vector<Value>> SqliteDb::query(const std::string& sql) {
  return query(sql, {});
}

bool SqliteDb::run(const std::string& sql, const std::vector<Value>& arguments) {
  // The rows are discarded; only success counts.
  return query(sql, arguments).has_value();
}

bool SqliteDb::run(const std::string& sql) {
  return run(sql, {});
}

int SqliteDb::changes() const {
  return db_ ? sqlite3_changes(db_) : 0;
}

}  // namespace base
