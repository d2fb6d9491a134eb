/*
 * query() and update() both go through inDatabase(), so each call takes the file's lock, opens a
 * new connection, checks for the table and then runs its own statement. Callbacks run before the
 * connection closes and the lock is released.
 */
#include "tvl_ios/network/stores/TVLBaseDAO.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"

TVLBaseDAO::TVLBaseDAO(std::string tableName, std::string initialSQL)
    : tableName_(std::move(tableName)), initialSQL_(std::move(initialSQL)) {}

std::string TVLBaseDAO::databasePath() {
  return (std::filesystem::path(base::AppDirectories::documents()) / "KYVODB.db").string();
}

TVLDatabaseQueue TVLBaseDAO::dbQueue() const {
  // A new queue object is built on each call, but queues on one path share a lock, so calls from
  // separate DAOs on this file still run one at a time.
  return TVLDatabaseQueue(databasePath());
}

void TVLBaseDAO::inDatabase(const DatabaseBlock& block) const {
  dbQueue().inDatabase([&](TVLDatabase& db) {
    // found is nullopt when the check itself fails. In that case no creation is tried, hadError()
    // is true and the block receives false.
    auto found = db.executeQuery("SELECT name FROM sqlite_master WHERE type='table' AND name=?;",
                                 std::vector<base::Value>{base::Value(tableName_)});
    // initialSQL_ runs only when the check found no row. If it fails, its error stays in
    // lastError() and is what the block is given. The check and the creation still happen when
    // block is empty.
    if (found && found->empty()) db.executeStatements(initialSQL_);
    if (!block) return;
    if (db.hadError()) {
      block(false, nullptr, db.lastError());
    } else {
      block(true, &db, std::nullopt);
    }
  });
}

void TVLBaseDAO::query(const std::string& sql, const QueryFinished& finished) const {
  inDatabase([&](bool success, TVLDatabase* db, const std::optional<TVLDatabaseError>& error) {
    if (!success) {
      if (finished) finished(std::nullopt, error);
      return;
    }
    // The parameters passed are an empty dictionary, so any SQL holding a named parameter fails
    // with "no value for parameter".
    std::optional<std::vector<base::Value>> rows = db->executeQuery(sql, base::Value::object());
    if (!rows) {
      if (finished) finished(std::nullopt, db->lastError());
      return;
    }
    std::vector<base::Value> records;
    records.reserve(rows->size());
    for (const base::Value& row : *rows) {
      records.push_back(domainClass_ ? domainClass_(row) : row);
    }
    if (finished) finished(records, std::nullopt);
  });
}

void TVLBaseDAO::update(const std::string& sql, const base::Value& params,
                        const UpdateFinished& finished) const {
  inDatabase([&](bool success, TVLDatabase* db, const std::optional<TVLDatabaseError>& error) {
    if (!success) {
      if (finished) finished(false, error);
      return;
    }
    // When params is not a dictionary, an empty one is used instead. A statement without
    // parameters then still runs, and one with parameters fails.
    bool done = db->executeUpdate(sql, params.is_object() ? params : base::Value::object());
    if (finished) finished(done, done ? std::nullopt : db->lastError());
  });
}
