#include "tvl_ios/network/TVLStorage.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include <leveldb/db.h>
#include <leveldb/write_batch.h>

#include "platform/base/app_directories.h"
#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "tvl_ios/account/TVLUserPassport.h"

namespace {

namespace fs = std::filesystem;

struct OpenStore {
  std::unique_ptr<leveldb::DB> db;
  std::string userID;  // whose database db is
  // A user whose database could not be opened: store operations do not try again (each try
  // may repair or move files) until the next setupURLCache() or close().
  std::optional<std::string> failedUserID;
};

std::mutex gMu;
void closeLocked();

OpenStore& store() {
  static auto& s = base::processWide(new OpenStore, [](OpenStore&) {
    std::lock_guard<std::mutex> lock(gMu);
    closeLocked();
  });
  return s;
}

void closeLocked() {
  store().db.reset();
  store().userID.clear();
  store().failedUserID.reset();
}

// Another handle owns the database (in this process or another): never repair or move it then.
bool isLockHeld(const leveldb::Status& status) {
  return status.IsIOError() && status.ToString().find("lock ") != std::string::npos;
}

std::unique_ptr<leveldb::DB> tryOpen(const std::string& path, leveldb::Status* status) {
  leveldb::Options options;
  options.create_if_missing = true;
  leveldb::DB* db = nullptr;
  *status = leveldb::DB::Open(options, path, &db);
  if (!status->ok()) {
    base::logLine(base::LogLevel::kError,
                  base::format("Problem creating LevelDB database: %s", status->ToString()));
    return nullptr;
  }
  return std::unique_ptr<leveldb::DB>(db);
}

// Opens the database at `path`; when it cannot be opened, repairs it once, and failing that
// moves it aside and starts an empty one. nullptr when even that fails.
std::unique_ptr<leveldb::DB> openDatabase(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  leveldb::Status status;
  if (auto db = tryOpen(path, &status)) return db;
  if (isLockHeld(status)) return nullptr;

  leveldb::Options options;
  leveldb::Status repaired = leveldb::RepairDB(path, options);
  if (repaired.ok()) {
    if (auto db = tryOpen(path, &status)) return db;
  }

  std::string aside = path + ".broken";
  fs::remove_all(aside, ec);
  fs::rename(path, aside, ec);
  if (ec) {
    base::logLine(base::LogLevel::kError, "cache store: cannot move aside " + path);
    return nullptr;
  }
  base::logLine(base::LogLevel::kWarn, "cache store: moved a damaged database to " + aside);
  return tryOpen(path, &status);
}

// The current user's database, opening or switching to it as needed; nullptr when it cannot
// be opened. `retry` tries again after an earlier failure for the same user.
// REQUIRES: gMu held.
leveldb::DB* databaseLocked(bool retry) {
  OpenStore& s = store();
  std::string user = TVLUserPassport::getUserID();
  if (s.db && s.userID == user) return s.db.get();
  if (!retry && !s.db && s.failedUserID == user) return nullptr;
  closeLocked();
  s.db = openDatabase(
      (fs::path(base::AppDirectories::caches()) / TVLStorage::databaseNameForUserID(user))
          .string());
  if (s.db) {
    s.userID = user;
  } else {
    s.failedUserID = user;
  }
  return s.db.get();
}

leveldb::Slice slice(std::string_view text) {
  return leveldb::Slice(text.data(), text.size());
}

}  // namespace

void TVLStorage::setupURLCache() {
  std::lock_guard<std::mutex> lock(gMu);
  databaseLocked(/*retry=*/true);
}

void TVLStorage::close() {
  std::lock_guard<std::mutex> lock(gMu);
  closeLocked();
}

void TVLStorage::dbProduct() {
  std::lock_guard<std::mutex> lock(gMu);
  databaseLocked(/*retry=*/false);
}

void TVLStorage::setCache(std::string_view data, std::string_view key) {
  std::lock_guard<std::mutex> lock(gMu);
  if (leveldb::DB* db = databaseLocked(false))
    db->Put(leveldb::WriteOptions(), slice(key), slice(data));
}

std::optional<std::string> TVLStorage::cacheForURL(std::string_view key) {
  std::lock_guard<std::mutex> lock(gMu);
  leveldb::DB* db = databaseLocked(false);
  if (!db) return std::nullopt;
  std::string value;
  if (!db->Get(leveldb::ReadOptions(), slice(key), &value).ok()) return std::nullopt;
  return value;
}

void TVLStorage::removeObjectForKey(std::string_view key) {
  std::lock_guard<std::mutex> lock(gMu);
  if (leveldb::DB* db = databaseLocked(false)) db->Delete(leveldb::WriteOptions(), slice(key));
}

void TVLStorage::removeAllObjects() {
  std::lock_guard<std::mutex> lock(gMu);
  leveldb::DB* db = databaseLocked(false);
  if (!db) return;
  leveldb::WriteBatch batch;
  std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
  for (it->SeekToFirst(); it->Valid(); it->Next()) batch.Delete(it->key());
  db->Write(leveldb::WriteOptions(), &batch);
}

std::string TVLStorage::databaseNameForUserID(std::string_view userID) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name = "URLCache_";
  for (unsigned char c : userID) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '.' || c == '_' || c == '-';
    if (safe) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0xF];
    }
  }
  return name + ".ldb";
}

std::optional<std::string> TVLStorage::openUserID() {
  std::lock_guard<std::mutex> lock(gMu);
  if (!store().db) return std::nullopt;
  return store().userID;
}
