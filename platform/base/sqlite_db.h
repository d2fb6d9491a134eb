// One SQLite connection: statements with positional parameters, every
// value bound (never spliced into the SQL text); rows come back as arrays of values (text,
// integer, real or null). Not thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"

struct sqlite3;

namespace base {

class SqliteDb {
 public:
  // Opens (creating when missing) the file; isOpen() tells whether it worked.
  explicit SqliteDb(const std::string& path);
  ~SqliteDb();

  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  // One or more statements without parameters; false on an error.
  bool exec(const std::string& sql);
  // The rows of one statement with "?" parameters; nullopt on an error (logged without values).
  std::optional<std::vector<Value>> query(const std::string& sql,
                                          const std::vector<Value>& arguments);
  std::optional<std::vector<Value>> query(const std::string& sql);
  bool run(const std::string& sql, const std::vector<Value>& arguments);
  bool run(const std::string& sql);
  // Rows changed by the latest statement.
  int changes() const;

 private:
  void logError(const std::string& what) const;

  sqlite3* db_ = nullptr;
};

}  // namespace base
