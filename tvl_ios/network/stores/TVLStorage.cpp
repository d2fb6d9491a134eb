#include "tvl_ios/network/stores/TVLStorage.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include <leveldb/db.h>
#include <leveldb/write_batch.h>

#include "platform/base/app_directories.h"
#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

namespace fs = std::filesystem;

struct OpenStore {
  std::unique_ptr<leveldb::DB> db;
  std::string userID;  // whose database db is
  // A user whose database could not be opened: store operations do not try again (each try
  // may repair or move files) until the next setupURLCache() or close().
  std::optional<std::string> failedUserID;
  // The file system under the databases; null is LevelDB's own (tests give one that fails).
  leveldb::Env* env = nullptr;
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

leveldb::Options optionsLocked() {
  leveldb::Options options;
  if (store().env) options.env = store().env;
  return options;
}

std::unique_ptr<leveldb::DB> tryOpen(const std::string& path, leveldb::Status* status) {
  leveldb::Options options = optionsLocked();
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

// Opens the database at `path`; when it is damaged, repairs it once, and failing that moves it
// aside and starts an empty one. Any other failure (a full disk, a lock held elsewhere) leaves
// the files as they are. nullptr when no database could be opened; *damaged says whether the
// files were found damaged. REQUIRES: gMu held.
std::unique_ptr<leveldb::DB> openDatabase(const std::string& path, bool* damaged) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  leveldb::Status status;
  *damaged = false;
  if (auto db = tryOpen(path, &status)) return db;
  // Damage is what LevelDB finds corrupt, or something other than a database in its place.
  *damaged = status.IsCorruption() || (fs::exists(path, ec) && !fs::is_directory(path, ec));
  if (!*damaged) return nullptr;

  leveldb::Status repaired = leveldb::RepairDB(path, optionsLocked());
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
// be opened. `retry` tries again after an earlier failure for the same user; a failure that
// was no damage (a full disk) is tried again at the next operation anyway, since trying
// changes no file. REQUIRES: gMu held.
leveldb::DB* databaseLocked(bool retry) {
  OpenStore& s = store();
  std::string user = TVLUserPassport::getUserID();
  if (s.db && s.userID == user) return s.db.get();
  if (!retry && !s.db && s.failedUserID == user) return nullptr;
  closeLocked();
  bool damaged = false;
  s.db = openDatabase(
      (fs::path(base::AppDirectories::caches()) / TVLStorage::databaseNameForUserID(user)).string(),
      &damaged);
  if (s.db) {
    s.userID = user;
  } else if (damaged) {
    s.failedUserID = user;
  }
  return s.db.get();
}

// After a failed write LevelDB refuses every later one, so the handle goes and the next
// operation opens the database again (once there is room). REQUIRES: gMu held.
void checkWriteLocked(const leveldb::Status& status) {
  if (status.ok()) return;
  base::logLine(base::LogLevel::kError, "cache store: write failed: " + status.ToString());
  closeLocked();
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
    checkWriteLocked(db->Put(leveldb::WriteOptions(), slice(key), slice(data)));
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
  if (leveldb::DB* db = databaseLocked(false))
    checkWriteLocked(db->Delete(leveldb::WriteOptions(), slice(key)));
}

void TVLStorage::removeAllObjects() {
  std::lock_guard<std::mutex> lock(gMu);
  leveldb::DB* db = databaseLocked(false);
  if (!db) return;
  leveldb::WriteBatch batch;
  std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
  for (it->SeekToFirst(); it->Valid(); it->Next()) batch.Delete(it->key());
  checkWriteLocked(db->Write(leveldb::WriteOptions(), &batch));
}

void TVLStorage::setEnvironment(leveldb::Env* env) {
  std::lock_guard<std::mutex> lock(gMu);
  closeLocked();
  store().env = env;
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
