/*
 * Exercises TVLStorage, a per-user LevelDB store kept directly in the caches directory. The
 * database name comes from the signed-in user ID: '-', '_' and '.' stay as they are, while '/',
 * spaces, '%' and non-ASCII bytes are percent-encoded, so the name is a single path component. The
 * store follows TVLUserPassport: setupURLCache opens the current user's database, logout closes
 * it, and any read or write opens the database of whoever is signed in. A garbled database is
 * repaired and a file in its place is moved to ".broken". A database locked by another handle is
 * left alone, and FullDiskEnv checks that a full disk changes no files.
 */
#include "tvl_ios/network/stores/TVLStorage.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <leveldb/db.h>
#include <leveldb/env.h>
#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/driving/base/relaunch.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

namespace fs = std::filesystem;

void signIn(const std::string& user) {
  TVLUserPassport::storageUserInfo(base::Value{{"userID", user}});
}

// The database sits directly in the caches directory, named after the user.
fs::path databasePath(const std::string& user) {
  return fs::path(base::AppDirectories::caches()) / TVLStorage::databaseNameForUserID(user);
}

// A disk that fills up: while `full`, nothing can be created or written.
class FullDiskEnv : public leveldb::EnvWrapper {
 public:
  // Forwards everything to the default environment; only creating files and writing to them are
  // intercepted.
  FullDiskEnv() : EnvWrapper(leveldb::Env::Default()) {}
  // Read on every call, so a test can flip it between operations on an open store.
  bool full = false;

  // New and appendable files both go through wrap, so no log file escapes the full state.
  leveldb::Status NewWritableFile(const std::string& name, leveldb::WritableFile** file) override {
    return wrap(name, target()->NewWritableFile(name, file), file);
  }
  leveldb::Status NewAppendableFile(const std::string& name,
                                    leveldb::WritableFile** file) override {
    return wrap(name, target()->NewAppendableFile(name, file), file);
  }

 private:
  // Owns the real file; Close passes through even while full, so handles can still be released.
  class File : public leveldb::WritableFile {
   public:
    File(FullDiskEnv& env, leveldb::WritableFile* real) : env_(env), real_(real) {}
    leveldb::Status Append(const leveldb::Slice& data) override {
      return env_.full ? noSpace() : real_->Append(data);
    }
    leveldb::Status Close() override { return real_->Close(); }
    leveldb::Status Flush() override { return env_.full ? noSpace() : real_->Flush(); }
    leveldb::Status Sync() override { return env_.full ? noSpace() : real_->Sync(); }

   private:
    FullDiskEnv& env_;
    std::unique_ptr<leveldb::WritableFile> real_;
  };

  static leveldb::Status noSpace() { return leveldb::Status::IOError("No space left on device"); }
  leveldb::Status wrap(const std::string& name, leveldb::Status status,
                       leveldb::WritableFile** file) {
    // While full, a file the real environment did open is deleted and reported as failed, so the
    // caller never gets a handle.
    if (full) {
      if (status.ok()) delete *file;
      *file = nullptr;
      return leveldb::Status::IOError(name, "No space left on device");
    }
    // Otherwise each file is wrapped, so later appends, flushes and syncs check the flag.
    if (status.ok()) *file = new File(*this, *file);
    return status;
  }
};

TEST(TVLStorageTest, UserIdsNeverLeaveTheCachesDirectory) {
  struct Case {
    const char* user;
    const char* name;
  } cases[] = {
      {"", "URLCache_.ldb"},
      {"12", "URLCache_12.ldb"},
      {"a-b_c.d", "URLCache_a-b_c.d.ldb"},
      {"../../etc", "URLCache_..%2F..%2Fetc.ldb"},
      {"a b%", "URLCache_a%20b%25.ldb"},
      {"张", "URLCache_%E5%BC%A0.ldb"},
  };
  // Example: "../../etc" gives URLCache_..%2F..%2Fetc.ldb; the dots stay, but encoding the slashes
  // removes every separator.
  for (const Case& c : cases) EXPECT_EQ(TVLStorage::databaseNameForUserID(c.user), c.name);

  signIn("../escape");
  // setCache without setupURLCache opens the signed-in user's database itself.
  TVLStorage::setCache("v", "k");
  EXPECT_TRUE(fs::is_directory(databasePath("../escape")));
  EXPECT_EQ(databasePath("../escape").parent_path(), fs::path(base::AppDirectories::caches()));
}

TEST(TVLStorageTest, StoresReadsAndDeletes) {
  signIn("12");
  TVLStorage::setupURLCache();
  EXPECT_EQ(TVLStorage::openUserID(), "12");
  EXPECT_TRUE(fs::is_directory(databasePath("12")));

  TVLStorage::setCache("first", "a");
  // A second write to the same key replaces the first.
  TVLStorage::setCache("second", "a");
  // Values are raw bytes: an embedded zero and 0xFF round-trip unchanged.
  TVLStorage::setCache(std::string("\0bytes\xff", 7), "b");
  EXPECT_EQ(TVLStorage::cacheForURL("a"), "second");
  EXPECT_EQ(TVLStorage::cacheForURL("b"), std::string("\0bytes\xff", 7));
  EXPECT_EQ(TVLStorage::cacheForURL("missing"), std::nullopt);
  TVLStorage::removeObjectForKey("a");
  EXPECT_EQ(TVLStorage::cacheForURL("a"), std::nullopt);
  TVLStorage::removeAllObjects();
  EXPECT_EQ(TVLStorage::cacheForURL("b"), std::nullopt);

  // The values outlive the process.
  TVLStorage::setCache("kept", "c");
  base::driving::simulateRelaunch();
  // A new process starts with nothing open, yet the read opens the database and finds the value.
  EXPECT_FALSE(TVLStorage::openUserID().has_value());
  EXPECT_EQ(TVLStorage::cacheForURL("c"), "kept");
}

TEST(TVLStorageTest, EachUserHasTheirOwnDatabase) {
  TVLStorage::setupURLCache();  // at launch, nobody signed in
  // Nobody signed in maps to the empty user ID, whose database is URLCache_.ldb.
  EXPECT_EQ(TVLStorage::openUserID(), "");
  TVLStorage::setCache("anonymous", "k");

  signIn("A");
  TVLStorage::setupURLCache();  // login switches to A's database
  EXPECT_EQ(TVLStorage::openUserID(), "A");
  // A's database is separate, so the anonymous value is not visible.
  EXPECT_EQ(TVLStorage::cacheForURL("k"), std::nullopt);
  TVLStorage::setCache("from A", "k");

  TVLUserPassport::logout();
  EXPECT_FALSE(TVLStorage::openUserID().has_value());
  // A store operation after the logout opens the database of nobody.
  EXPECT_EQ(TVLStorage::cacheForURL("k"), "anonymous");

  signIn("B");
  // Even before the login opens the store, B's answers go to B's database.
  TVLStorage::setCache("from B", "k");
  // That write opened B's database.
  EXPECT_EQ(TVLStorage::openUserID(), "B");
  signIn("A");
  // Signing in as A makes the next operation open A's database again.
  EXPECT_EQ(TVLStorage::cacheForURL("k"), "from A");
}

TEST(TVLStorageTest, ADamagedDatabaseIsRepaired) {
  TVLStorage::setCache("v", "k");
  TVLStorage::close();
  // Garbage in CURRENT after a close damages the database; the next open repairs it and keeps the
  // stored value.
  std::ofstream(databasePath("") / "CURRENT", std::ios::trunc) << "garbage";

  EXPECT_EQ(TVLStorage::cacheForURL("k"), "v");
  TVLStorage::setCache("w", "k2");
  EXPECT_EQ(TVLStorage::cacheForURL("k2"), "w");
}

TEST(TVLStorageTest, AnUnusableDatabaseIsMovedAside) {
  fs::path path = databasePath("");
  // A regular file where the database directory belongs cannot be opened; it is renamed with
  // ".broken" and a new database is created.
  std::ofstream(path) << "a file where the database should be";

  TVLStorage::setCache("v", "k");
  EXPECT_EQ(TVLStorage::cacheForURL("k"), "v");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(fs::is_regular_file(path.string() + ".broken"));
}

TEST(TVLStorageTest, WithoutADatabaseReadsAnswerNothingAndWritesAreDropped) {
  // Another handle holds the database: it is left alone, never repaired or moved.
  fs::create_directories(base::AppDirectories::caches());
  leveldb::Options options;
  options.create_if_missing = true;
  leveldb::DB* raw = nullptr;
  // This handle takes the LevelDB lock before the store tries to open.
  ASSERT_TRUE(leveldb::DB::Open(options, databasePath("").string(), &raw).ok());
  std::unique_ptr<leveldb::DB> other(raw);
  other->Put(leveldb::WriteOptions(), "k", "theirs");

  TVLStorage::setupURLCache();
  // The open fails while the lock is held, so nothing is open.
  EXPECT_FALSE(TVLStorage::openUserID().has_value());
  TVLStorage::setCache("mine", "k");
  // The write is dropped and the read answers nothing, while "theirs" is untouched.
  EXPECT_EQ(TVLStorage::cacheForURL("k"), std::nullopt);
  TVLStorage::removeAllObjects();
  std::string value;
  EXPECT_TRUE(other->Get(leveldb::ReadOptions(), "k", &value).ok());
  EXPECT_EQ(value, "theirs");

  other.reset();
  TVLStorage::setupURLCache();  // asked again once the database is free
  EXPECT_EQ(TVLStorage::cacheForURL("k"), "theirs");
}

TEST(TVLStorageTest, AFullDiskLeavesTheStoreAsItIs) {
  FullDiskEnv disk;
  // From here the store creates files through the wrapper, until it is reset to nullptr at the
  // end.
  TVLStorage::setEnvironment(&disk);
  TVLStorage::setCache("kept", "old");
  TVLStorage::close();

  // Opening needs room for a new log: it fails, and the healthy files stay where they are.
  disk.full = true;
  TVLStorage::setCache("new", "k");
  // Nothing is open, so reads answer nothing.
  EXPECT_EQ(TVLStorage::cacheForURL("old"), std::nullopt);
  EXPECT_FALSE(fs::exists(databasePath("").string() + ".broken"));
  disk.full = false;
  // Once space returns, the next operation opens the intact database; the write attempted while
  // full was not kept.
  EXPECT_EQ(TVLStorage::cacheForURL("old"), "kept");
  EXPECT_EQ(TVLStorage::cacheForURL("k"), std::nullopt);

  // A write into the open store fails: that answer is not kept, the next ones are.
  disk.full = true;
  TVLStorage::setCache("lost", "k");
  disk.full = false;
  TVLStorage::setCache("later", "k2");
  EXPECT_EQ(TVLStorage::cacheForURL("k"), std::nullopt);
  EXPECT_EQ(TVLStorage::cacheForURL("k2"), "later");
  EXPECT_EQ(TVLStorage::cacheForURL("old"), "kept");
  // A failed write is not taken as damage, so nothing is moved aside.
  EXPECT_FALSE(fs::exists(databasePath("").string() + ".broken"));
  TVLStorage::setEnvironment(nullptr);
}

}  // namespace
