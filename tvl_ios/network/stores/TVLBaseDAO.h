// The base of a data-access object for one table of the local database "KYVODB.db" in the
// Documents directory. Every operation first makes sure the table exists (creating it with
// initialSQL() when it does not), then runs inside the database's serial queue, on the calling
// thread; callbacks run there too. Records are what domainClass() makes of each row (the row
// dictionary itself by default).
//
// A failed statement is reported as a failure with the database's error, never as an empty
// success. The table name reaches SQL only as a bound value. Thread-safe; an instance's own
// fields are set before use.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "tvl_ios/network/stores/TVLDatabase.h"
#include "tvl_ios/network/stores/TVLDatabaseQueue.h"

class TVLBaseDAO {
 public:
  // Turns one row (a dictionary by column name) into a record.
  using DomainClass = std::function<base::Value(const base::Value& row)>;
  // (success, the database while the block runs or null, the error of a failure).
  using DatabaseBlock = std::function<void(bool success, TVLDatabase* db,
                                           const std::optional<TVLDatabaseError>& error)>;
  // (the records or nullopt, the error of a failure).
  using QueryFinished = std::function<void(const std::optional<std::vector<base::Value>>& records,
                                           const std::optional<TVLDatabaseError>& error)>;
  using UpdateFinished =
      std::function<void(bool success, const std::optional<TVLDatabaseError>& error)>;

  TVLBaseDAO(std::string tableName, std::string initialSQL);
  virtual ~TVLBaseDAO() = default;

  const std::string& tableName() const { return tableName_; }
  void setTableName(std::string tableName) { tableName_ = std::move(tableName); }
  const std::string& initialSQL() const { return initialSQL_; }
  void setInitialSQL(std::string initialSQL) { initialSQL_ = std::move(initialSQL); }
  const DomainClass& domainClass() const { return domainClass_; }
  void setDomainClass(DomainClass domainClass) { domainClass_ = std::move(domainClass); }
  // Kept for subclasses; the base does not use it.
  bool tableCreated() const { return tableCreated_; }
  void setTableCreated(bool tableCreated) { tableCreated_ = tableCreated; }

  // Runs `block` with the database once the table exists; with (false, null, error) when the
  // check or the creation failed. `block` may be empty.
  void inDatabase(const DatabaseBlock& block) const;
  // The records of `sql`, in row order.
  void query(const std::string& sql, const QueryFinished& finished) const;
  // Runs `sql` with the named parameters of `params` (":name" takes params["name"]).
  void update(const std::string& sql, const base::Value& params,
              const UpdateFinished& finished) const;

  // A queue on the database file.
  TVLDatabaseQueue dbQueue() const;
  // Documents/KYVODB.db.
  static std::string databasePath();

 private:
  std::string tableName_;
  std::string initialSQL_;
  DomainClass domainClass_;
  bool tableCreated_ = false;
};
