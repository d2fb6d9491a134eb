#include "devserver/relay_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

// FULL: a commit reaches the disk before the relay answers.
constexpr const char* kSchema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=FULL;
CREATE TABLE IF NOT EXISTS records(section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(section, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS members(tribe TEXT NOT NULL, person TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(tribe, person)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS bodies(id INTEGER PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events(person TEXT NOT NULL, seq INTEGER NOT NULL, body INTEGER NOT NULL,
  PRIMARY KEY(person, seq)) WITHOUT ROWID;
)";

// Where a record of a section lives: the statements that write and delete one.
struct Table {
  const char* write;
  const char* erase;
};

Table tableOf(const std::string& section) {
  if (section == "members") {
    return {"INSERT OR REPLACE INTO members(tribe, person, value) VALUES(?, ?, ?)",
            "DELETE FROM members WHERE tribe = ? AND person = ?"};
  }
  if (section == "events") {
    // A deleted event stands for all of the person's events up to it (acknowledged).
    return {"INSERT OR REPLACE INTO events(person, seq, body) VALUES(?, ?, ?)",
            "DELETE FROM events WHERE person = ? AND seq <= ?"};
  }
  if (section == "bodies") {
    return {"INSERT OR REPLACE INTO bodies(id, value) VALUES(?, ?)",
            "DELETE FROM bodies WHERE id = ?"};
  }
  return {"INSERT OR REPLACE INTO records(section, key, value) VALUES(?, ?, ?)",
          "DELETE FROM records WHERE section = ? AND key = ?"};
}

// The bound values of a record's statement, keys first.
std::vector<base::Value> argumentsOf(const ImState::Record& r, bool withValue) {
  std::vector<base::Value> arguments;
  if (r.section == "members") {
    arguments = {r.key, r.item};
  } else if (r.section == "events") {
    arguments = {r.key, std::stoll(r.item)};
  } else if (r.section == "bodies") {
    arguments = {std::stoll(r.key)};
  } else {
    arguments = {r.section, r.key};
  }
  if (withValue) {
    arguments.push_back(r.section == "events" ? r.value : base::Value(base::dumpJson(r.value)));
  }
  return arguments;
}

void say(const std::string& text) {
  base::logWarning("messaging relay: " + text);
}

bool isSqliteFile(const std::string& path) {
  static const char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
  char head[sizeof kHeader] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(head, sizeof head) && std::equal(head, head + sizeof head, kHeader);
}

// Narrows the file at `path` and its WAL files, where they exist, to owner-only.
void narrowToOwner(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) {
      fs::permissions(path + suffix, fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::replace, ec);
    }
  }
}

// The store and its WAL files hold undelivered messages: owner-only. SQLite gives the -wal and
// -shm files the mode of the store, so a store made (or narrowed) to 0600 keeps them so too.
void makeOwnerOnly(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  narrowToOwner(path);
}

std::unique_ptr<base::SqliteDb> openDb(const std::string& path) {
  makeOwnerOnly(path);
  auto db = std::make_unique<base::SqliteDb>(path);
  if (!db->isOpen() || !db->exec(kSchema)) return nullptr;
  return db;
}

// Every record of a store; nullopt when the store is damaged.
std::optional<std::vector<ImState::Record>> readRecords(base::SqliteDb& db) {
  auto check = db.query("PRAGMA quick_check");
  if (!check || check->size() != 1 || (*check)[0][0] != "ok") return std::nullopt;
  std::vector<ImState::Record> records;
  auto rows = db.query("SELECT section, key, value FROM records");
  if (!rows) return std::nullopt;
  for (const auto& row : *rows) {
    if (!row[0].is_string() || !row[1].is_string() || !row[2].is_string()) return std::nullopt;
    auto value = base::parseJson(row[2].get<std::string>());
    if (!value || value->is_null()) return std::nullopt;
    records.push_back(ImState::Record{row[0], row[1], std::move(*value)});
  }
  // A store of earlier versions has no other tables yet.
  if (!db.query("SELECT name FROM sqlite_master WHERE name = 'events'")
           .value_or(std::vector<base::Value>{})
           .empty()) {
    auto members = db.query("SELECT tribe, person, value FROM members");
    auto bodies = db.query("SELECT id, value FROM bodies");
    auto events = db.query("SELECT person, seq, body FROM events");
    if (!members || !bodies || !events) return std::nullopt;
    for (const auto& row : *members) {
      auto value = row[2].is_string() ? base::parseJson(row[2].get<std::string>()) : std::nullopt;
      if (!row[0].is_string() || !row[1].is_string() || !value) return std::nullopt;
      records.push_back(ImState::Record{"members", row[0], std::move(*value), row[1]});
    }
    for (const auto& row : *bodies) {
      auto value = row[1].is_string() ? base::parseJson(row[1].get<std::string>()) : std::nullopt;
      if (!row[0].is_number_integer() || !value) return std::nullopt;
      records.push_back(
          ImState::Record{"bodies", std::to_string(row[0].get<int64_t>()), std::move(*value)});
    }
    for (const auto& row : *events) {
      if (!row[0].is_string() || !row[1].is_number_integer() || !row[2].is_number_integer()) {
        return std::nullopt;
      }
      records.push_back(
          ImState::Record{"events", row[0], row[2], std::to_string(row[1].get<int64_t>())});
    }
  }
  return records;
}

// Collects the keys of the top-level "accounts" object of a JSON text, as far as it can be read.
struct AccountIdReader {
  std::vector<std::string> ids;
  int depth = 0;
  std::string topKey;
  bool inAccounts = false;
  bool complete = false;  // the accounts object, or the whole document without one, was read

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(int64_t) { return true; }
  bool number_unsigned(uint64_t) { return true; }
  bool number_float(double, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(std::vector<uint8_t>&) { return true; }
  bool start_object(size_t) {
    ++depth;
    if (depth == 2 && topKey == "accounts") inAccounts = true;
    return true;
  }
  bool key(std::string& key) {
    if (depth == 1) topKey = key;
    if (inAccounts && depth == 2) ids.push_back(key);
    return true;
  }
  bool end_object() {
    if (inAccounts && depth == 2) {
      complete = true;
      return false;  // nothing further is needed
    }
    if (--depth == 0) complete = true;
    return true;
  }
  bool start_array(size_t) {
    ++depth;
    return true;
  }
  bool end_array() {
    --depth;
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// The account ids a damaged state file still shows; nullopt when they cannot all be read.
std::optional<std::vector<std::string>> salvageAccountIds(const std::string& path, bool sqlite) {
  if (sqlite) {
    base::SqliteDb db(path);
    auto rows = db.query("SELECT key FROM records WHERE section = 'accounts'");
    if (!rows) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& row : *rows) {
      if (row[0].is_string()) ids.push_back(row[0]);
    }
    return ids;
  }
  auto bytes = base::readFile(path);
  if (!bytes) return std::nullopt;
  AccountIdReader reader;
  nlohmann::json::sax_parse(*bytes, &reader);
  if (!reader.complete) return std::nullopt;
  return reader.ids;
}

// Moves `path` (with its WAL files) to a free "<path>.damaged[.N]"; the name used, or "". The
// damaged state holds the same messages as a store: owner-only too.
std::string moveAside(const std::string& path) {
  narrowToOwner(path);
  std::string aside = path + ".damaged";
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path + ".damaged." + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) return "";
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

void removeDb(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

// Counts one of the failures a test asked for down; true when this one is to fail.
bool takeFailure(std::atomic<int>& failing) {
  int left = failing;
  while (left > 0 && !failing.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

}  // namespace

bool RelayStore::write(const std::vector<ImState::Record>& records, bool replaceAll) {
  if (records.empty() && !replaceAll) return true;
  if (takeFailure(failingWrites_)) return false;
  if (!db_->exec("BEGIN IMMEDIATE")) return false;
  bool done = !replaceAll || db_->exec(
                                 "DELETE FROM records; DELETE FROM members; "
                                 "DELETE FROM bodies; DELETE FROM events;");
  for (size_t i = 0; done && i < records.size(); ++i) {
    const auto& r = records[i];
    Table table = tableOf(r.section);
    bool erase = r.value.is_null();
    done = db_->run(erase ? table.erase : table.write, argumentsOf(r, !erase));
  }
  if (done && db_->exec("COMMIT")) {
    ++commits_;
    return true;
  }
  db_->exec("ROLLBACK");
  return false;
}

bool RelayStore::reload(ImState* state) {
  if (takeFailure(failingReads_)) return false;
  auto records = readRecords(*db_);
  if (!records || !state->loadRecords(*records)) return false;
  state->clearChanges();
  return true;
}

std::unique_ptr<RelayStore> RelayStore::open(const std::string& path, const OpenOptions& options,
                                             ImState* state) {
  std::error_code ec;
  bool exists = fs::exists(path, ec);
  bool sqlite = exists && isSqliteFile(path);
  std::vector<std::string> reserved;
  bool idsKnown = true;

  if (sqlite) {
    // Read before anything is set up, so that a file which is no store stays as it was.
    auto db = std::make_unique<base::SqliteDb>(path);
    auto records = db->isOpen() ? readRecords(*db) : std::nullopt;
    if (records && state->loadRecords(*records)) {
      makeOwnerOnly(path);
      if (!db->exec(kSchema)) {
        say("cannot write to the store " + path);
        return nullptr;
      }
      state->clearChanges();
      auto store = std::unique_ptr<RelayStore>(new RelayStore(std::move(db)));
      // Records of earlier versions (a tribe with its members, a queue with its events) give
      // way to rows of their own, in one transaction.
      if (state->needsRewrite()) {
        if (!store->write(state->records(), true)) {
          say("cannot move the store " + path + " to its rows");
          return nullptr;
        }
        say("moved the store " + path + " to rows of members and events");
      }
      return store;
    }
  } else if (exists) {
    auto bytes = base::readFile(path);
    auto saved = bytes ? base::parseJson(*bytes) : std::nullopt;
    if (saved && state->load(*saved)) {
      // Built beside the file and renamed over it: a crash leaves the JSON or the whole store.
      std::string building = path + ".new";
      removeDb(building);
      std::string error;
      bool built = base::writeFileAtomically(path + ".json", *bytes, 0600, &error);
      if (built) {
        auto db = openDb(building);
        built = db && RelayStore(std::move(db)).write(state->records());
      }
      ec.clear();
      if (built) fs::rename(building, path, ec);
      auto db = built && !ec ? openDb(path) : nullptr;
      if (!db) {
        say("cannot move the state file " + path + " into a store " + error);
        removeDb(building);
        return nullptr;
      }
      state->clearChanges();
      say("moved the state file " + path + " into a store; the file is kept as " + path + ".json");
      return std::unique_ptr<RelayStore>(new RelayStore(std::move(db)));
    }
  }

  if (exists) {
    say("the state file " + path + " cannot be read");
    if (!options.startAfresh) {
      say("left it as it is and did not start; start afresh to set it aside and begin anew");
      return nullptr;
    }
    std::string aside = moveAside(path);
    if (aside.empty()) {
      say("cannot move " + path + " aside; did not start");
      return nullptr;
    }
    say("moved it aside to " + aside + " and started afresh");
    auto ids = salvageAccountIds(aside, sqlite);
    if (ids) {
      reserved = std::move(*ids);
    } else {
      idsKnown = false;
    }
  }

  auto db = openDb(path);
  if (!db) {
    say("cannot make a store at " + path);
    return nullptr;
  }
  state->seed(options.seed);
  for (const auto& id : reserved) {
    if (!state->hasAccount(id)) state->reserveAccount(id);
  }
  if (!reserved.empty()) {
    say("the " + std::to_string(reserved.size()) + " accounts of the lost state stay reserved");
  }
  if (!idsKnown) {
    state->closeRegistration();
    say("the accounts of the lost state are unknown: open registration is off for good");
  }
  auto store = std::unique_ptr<RelayStore>(new RelayStore(std::move(db)));
  if (!store->write(state->records())) {
    say("cannot write the store at " + path);
    return nullptr;
  }
  state->clearChanges();
  return store;
}

}  // namespace devserver
