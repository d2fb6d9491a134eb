// Serialises the work on one database file: inDatabase() opens the file and runs the block
// with its connection, on the calling thread, while no other block runs on that file in this
// process (whichever queue object runs it). Queue objects are cheap; several may name the same
// file. REQUIRES: a block does not call inDatabase() on the same file again. Thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "tvl_ios/network/stores/TVLDatabase.h"

class TVLDatabaseQueue {
 public:
  explicit TVLDatabaseQueue(std::string path);

  const std::string& path() const { return path_; }

  void inDatabase(const std::function<void(TVLDatabase& db)>& block);

 private:
  std::string path_;
  std::shared_ptr<std::mutex> fileMutex_;
};
