/*
 * Wraps one SQLite handle. Each query prepares the statement, binds its values by position or by
 * name, steps it to the end collecting rows as column-name dictionaries, and records any failure
 * in lastError_. prepare() and executeStatements() clear the previous error first, so hadError()
 * describes only the latest call.
 */
#include "tvl_ios/network/stores/TVLDatabase.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/base/property_list.h"

namespace {

// SQLite waits this long for a lock held by another connection before giving up with SQLITE_BUSY.
constexpr double kBusyTimeoutMs = 5000;

}  // namespace

// A prepared statement, finalised when it goes.
struct TVLDatabase::Statement {
  sqlite3_stmt* handle = nullptr;
  // sqlite3_finalize accepts a null handle, so a Statement whose prepare failed is destroyed
  // without harm.
  ~Statement() { sqlite3_finalize(handle); }
};

TVLDatabase::TVLDatabase(const std::string& path) {
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open may still allocate a handle. Its message is used when present, else the
    // generic text for rc. The handle is then closed and nulled so that isOpen() answers false.
    failWith(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, static_cast<int>(kBusyTimeoutMs));
}

TVLDatabase::~TVLDatabase() {
  sqlite3_close(db_);
}

void TVLDatabase::fail() {
  failWith(sqlite3_errcode(db_), sqlite3_errmsg(db_));
}

void TVLDatabase::failWith(int code, std::string message) {
  lastError_ = TVLDatabaseError{code, std::move(message)};
}

namespace {

// Answers a SQLite result code. Booleans bind as 1 or 0, integers as int64 and other numbers as
// doubles. Text is copied (SQLITE_TRANSIENT), so the Value need not outlive the call.
int bindValue(sqlite3_stmt* statement, int index, const base::Value& value) {
  if (value.is_null()) return sqlite3_bind_null(statement, index);
  if (value.is_boolean()) return sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0);
  if (value.is_number_integer()) {
    return sqlite3_bind_int64(statement, index, value.get<sqlite3_int64>());
  }
  if (value.is_number()) return sqlite3_bind_double(statement, index, value.get<double>());
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
  }
  if (auto bytes = base::dataOfValue(value)) {
    return sqlite3_bind_blob(statement, index, bytes->data(), static_cast<int>(bytes->size()),
                             SQLITE_TRANSIENT);
  }
  return SQLITE_MISMATCH;  // arrays and dictionaries have no column form
}

// An integer column always reads back as a number, so a bool bound as true comes back as 1, not
// true. A NULL column becomes a null Value.
base::Value columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return base::Value(static_cast<long long>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return base::Value(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
      return base::Value(
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                      static_cast<size_t>(sqlite3_column_bytes(statement, column))));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
      int size = sqlite3_column_bytes(statement, column);
      return base::dataValue(std::vector<uint8_t>(data, data + size));
    }
    default:
      return base::Value();
  }
}

}  // namespace

bool TVLDatabase::prepare(const std::string& sql, Statement& statement) {
  // Reset first so that a successful call leaves hadError() false.
  lastError_.reset();
  if (!db_) {
    failWith(SQLITE_CANTOPEN, "the database is not open");
    return false;
  }
  // Only the first statement of sql is compiled; any text after it is ignored.
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement.handle, nullptr) != SQLITE_OK) {
    fail();
    return false;
  }
  return true;
}

// Any step result other than a row or done fails the whole call, and the rows collected so far are
// dropped.
std::optional<std::vector<base::Value>> TVLDatabase::run(Statement& statement) {
  std::vector<base::Value> rows;
  int columns = sqlite3_column_count(statement.handle);
  for (;;) {
    int rc = sqlite3_step(statement.handle);
    if (rc == SQLITE_DONE) return rows;
    if (rc != SQLITE_ROW) {
      fail();
      return std::nullopt;
    }
    base::Value row = base::Value::object();
    for (int c = 0; c < columns; ++c) {
      // Rows are keyed by column name, so duplicate names collapse. For example, "SELECT a.id,
      // b.id" yields one "id" holding b's value.
      row[sqlite3_column_name(statement.handle, c)] = columnValue(statement.handle, c);
    }
    rows.push_back(std::move(row));
  }
}

std::optional<std::vector<base::Value>> TVLDatabase::executeQuery(
    const std::string& sql, const std::vector<base::Value>& arguments) {
  Statement statement;
  if (!prepare(sql, statement)) return std::nullopt;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // SQLite counts parameters from 1, so arguments[0] binds "?1". An argument beyond the
    // statement's parameter count makes bind fail with a range error.
    int rc = bindValue(statement.handle, static_cast<int>(i + 1), arguments[i]);
    if (rc != SQLITE_OK) {
      failWith(rc, "cannot bind argument " + std::to_string(i + 1));
      return std::nullopt;
    }
  }
  return run(statement);
}

std::optional<std::vector<base::Value>> TVLDatabase::executeQuery(const std::string& sql,
                                                                  const base::Value& parameters) {
  Statement statement;
  if (!prepare(sql, statement)) return std::nullopt;
  int count = sqlite3_bind_parameter_count(statement.handle);
  for (int index = 1; index <= count; ++index) {
    const char* name = sqlite3_bind_parameter_name(statement.handle, index);
    // A nameless "?" parameter has a null name, and a bare prefix has an empty rest. Both, and any
    // parameter when parameters is not a dictionary, fail the call. A statement with no parameters
    // runs whatever parameters is.
    if (!name || !name[1] || !parameters.is_object()) {
      failWith(SQLITE_RANGE, "no value for parameter " + std::to_string(index));
      return std::nullopt;
    }
    // For example, ":id", "@id" and "$id" all read parameters["id"].
    auto found = parameters.find(name + 1);  // without its ':', '@' or '$'
    if (found == parameters.end()) {
      failWith(SQLITE_RANGE, std::string("no value for parameter ") + name);
      return std::nullopt;
    }
    int rc = bindValue(statement.handle, index, *found);
    if (rc != SQLITE_OK) {
      failWith(rc, std::string("cannot bind parameter ") + name);
      return std::nullopt;
    }
  }
  return run(statement);
}

bool TVLDatabase::executeUpdate(const std::string& sql, const base::Value& parameters) {
  // Rows the statement returns are discarded; only whether it succeeded counts.
  return executeQuery(sql, parameters).has_value();
}

bool TVLDatabase::executeStatements(const std::string& sql) {
  lastError_.reset();
  if (!db_) {
    failWith(SQLITE_CANTOPEN, "the database is not open");
    return false;
  }
  char* message = nullptr;
  // sqlite3_exec runs the statements in turn and stops at the first failure; statements before it
  // stay applied.
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // The message is allocated by SQLite and has to be released with sqlite3_free.
    failWith(rc, message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
  }
  return true;
}
