// Where the messaging relay keeps its state: an SQLite file (WAL, owner-only like its -wal and
// -shm) holding ImState's records, one row each: tribe members, event bodies and each person's
// queued events in tables of their own, keyed so that one member or event is one indexed row;
// the rest in "records". Every batch of changes is one transaction, written before the relay
// answers the call that made it, so a killed relay loses nothing it acknowledged. A store of
// earlier versions (members and events inside their tribe's and queue's record) is rewritten
// into rows when opened.
//
// Opening finds one of: no file (a new store, seeded), a store, a JSON state file of earlier
// versions (moved into a new store at the same path, the JSON kept beside it as <path>.json), or
// a file that cannot be read. Such a file is never overwritten: opening refuses, unless told to
// start afresh; then the file is moved aside to <path>.damaged (or .damaged.N; owner-only, as
// the store), the ids of the accounts it still shows are reserved, and when not even those can
// be read open registration ends for the new store. Each case is said on the console.
// Not thread-safe, except for the tests' failWrites(), failReads() and commits().
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "devserver/im_state.h"
#include "platform/base/sqlite_db.h"

namespace devserver {

class RelayStore {
 public:
  struct OpenOptions {
    // Read into a new store only.
    base::Value seed;
    // Moves an unreadable file aside instead of refusing.
    bool startAfresh = false;
  };

  // The store at `path`, with its records loaded into `state`; nullptr (with the reason on the
  // console) when the file cannot be read and `startAfresh` is off, or cannot be written.
  static std::unique_ptr<RelayStore> open(const std::string& path, const OpenOptions& options,
                                          ImState* state);

  // Writes `records` (a null value deletes one) in one transaction, in place of everything
  // when `replaceAll`; false when nothing was.
  bool write(const std::vector<ImState::Record>& records, bool replaceAll = false);
  // Reads `state` back as last written (dropping what could not be stored); false when the
  // store cannot be read.
  bool reload(ImState* state);
  // Tests: the next `count` writes fail as a full disk would.
  void failWrites(int count) { failingWrites_ = count; }
  // Tests: the next `count` reloads fail as a damaged file would.
  void failReads(int count) { failingReads_ = count; }
  // Tests: the transactions written.
  size_t commits() const { return commits_; }

 private:
  explicit RelayStore(std::unique_ptr<base::SqliteDb> db) : db_(std::move(db)) {}

  std::unique_ptr<base::SqliteDb> db_;
  // Set by tests while a batch may be being written.
  std::atomic<int> failingWrites_ = 0;
  std::atomic<int> failingReads_ = 0;
  std::atomic<size_t> commits_ = 0;
};

}  // namespace devserver
