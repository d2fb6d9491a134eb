// One open SQLite connection, the small part of a database library the data-access objects
// need: queries that answer their rows as dictionaries, statements with named parameters
// (":name", "@name" or "$name" bound from a dictionary's "name"), and the last error. Values
// bind and read back as text, integers, doubles, data (binary values) and null. Every value is
// bound, never spliced into the SQL text.
//
// Not thread-safe: one thread at a time, which TVLDatabaseQueue provides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"

struct sqlite3;

// An error of the database: SQLite's result code and message.
struct TVLDatabaseError {
  int code = 0;
  std::string message;
};

class TVLDatabase {
 public:
  // Opens (creating when missing) the database at `path`; isOpen() tells whether it worked.
  explicit TVLDatabase(const std::string& path);
  ~TVLDatabase();

  TVLDatabase(const TVLDatabase&) = delete;
  TVLDatabase& operator=(const TVLDatabase&) = delete;

  bool isOpen() const { return db_ != nullptr; }

  // The rows of `sql` with positional parameters `arguments` ("?"), each a dictionary by column
  // name; nullopt on an error.
  std::optional<std::vector<base::Value>> executeQuery(const std::string& sql,
                                                       const std::vector<base::Value>& arguments);
  // The rows of `sql` with named parameters from `parameters` (a dictionary).
  std::optional<std::vector<base::Value>> executeQuery(const std::string& sql,
                                                       const base::Value& parameters);
  // Runs `sql` (one statement) with named parameters; false on an error.
  bool executeUpdate(const std::string& sql, const base::Value& parameters);
  // Runs one or more statements without parameters; false on an error.
  bool executeStatements(const std::string& sql);

  // Whether the latest operation failed, and how.
  bool hadError() const { return lastError_.has_value(); }
  const std::optional<TVLDatabaseError>& lastError() const { return lastError_; }

 private:
  struct Statement;

  // Clears the last error and compiles `sql`; false (with the error kept) when it cannot.
  bool prepare(const std::string& sql, Statement& statement);
  std::optional<std::vector<base::Value>> run(Statement& statement);
  void fail();
  void failWith(int code, std::string message);

  sqlite3* db_ = nullptr;
  std::optional<TVLDatabaseError> lastError_;
};
