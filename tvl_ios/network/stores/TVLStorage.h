// The per-user persistent store behind the response cache: one LevelDB database per signed-in
// user, "URLCache_<user id>.ldb" in the caches directory (the empty id when nobody is signed
// in). Keys are cache keys, values the raw answer bytes.
//
// At most one database is open at a time. Every operation works on the database of whoever is
// signed in at that moment: it opens that database when none is open, and switches to it when
// the open one belongs to another user, so one user's answers never land in another's store.
//
// A damaged database is repaired once, else moved aside and created anew. Any other failure
// (a full disk, another process holding it) leaves the files alone. While no database can be
// opened, reads answer nothing and writes are dropped. Nothing here throws or reports an
// error.
//
// Class operations only. Internally synchronised; in practice used on the main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace leveldb {
class Env;
}

class TVLStorage {
 public:
  TVLStorage() = delete;

  // Opens the current user's database (created when missing) unless it is open already.
  static void setupURLCache();
  // Closes the open database, if any.
  static void close();
  // Stores `data` under `key`, replacing what was there.
  static void setCache(std::string_view data, std::string_view key);
  // The value of `key`; nullopt when there is none (or no database could be opened).
  static std::optional<std::string> cacheForURL(std::string_view key);
  static void removeObjectForKey(std::string_view key);
  // Deletes every key of the current user's database.
  static void removeAllObjects();
  // Makes sure the current user's database is open.
  static void dbProduct();

  // The directory name of `userID`'s database. Characters outside [A-Za-z0-9._-] are written as
  // %XX, so a user id from the server can never leave the caches directory.
  static std::string databaseNameForUserID(std::string_view userID);
  // The user id whose database is open; nullopt when none is.
  static std::optional<std::string> openUserID();
  // The file system the databases are kept on, for tests that need one that fails; nullptr
  // is LevelDB's own. Closes the open database. Not owned; outlives its use.
  static void setEnvironment(leveldb::Env* env);
};
