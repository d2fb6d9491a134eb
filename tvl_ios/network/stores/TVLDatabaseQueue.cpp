/*
 * Gives every TVLDatabaseQueue on a path the same mutex. inDatabase holds that lock while it opens
 * a connection, runs the block and closes the connection.
 */
#include "tvl_ios/network/stores/TVLDatabaseQueue.h"

#include <map>

namespace {

// One lock per file path for the whole process.
std::shared_ptr<std::mutex> mutexForPath(const std::string& path) {
  static std::mutex mu;
  // Never deleted, and entries are never removed. Keys are the path strings as given, so two
  // spellings of one file get separate mutexes.
  static auto* locks = new std::map<std::string, std::shared_ptr<std::mutex>>;
  std::lock_guard<std::mutex> lock(mu);
  std::shared_ptr<std::mutex>& entry = (*locks)[path];
  if (!entry) entry = std::make_shared<std::mutex>();
  return entry;
}

}  // namespace

TVLDatabaseQueue::TVLDatabaseQueue(std::string path)
    : path_(std::move(path)), fileMutex_(mutexForPath(path_)) {}

void TVLDatabaseQueue::inDatabase(const std::function<void(TVLDatabase& db)>& block) {
  std::lock_guard<std::mutex> lock(*fileMutex_);
  // Declared after the lock, so the connection is closed before the lock is released.
  TVLDatabase db(path_);
  block(db);
}
