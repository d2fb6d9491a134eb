#include "devserver/relay_store.h"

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
)";

void say(const std::string& text) {
  base::logWarning("messaging relay: " + text);
}

bool isSqliteFile(const std::string& path) {
  static const char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
  char head[sizeof kHeader] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(head, sizeof head) && std::equal(head, head + sizeof head, kHeader);
}

std::unique_ptr<base::SqliteDb> openDb(const std::string& path) {
  auto db = std::make_unique<base::SqliteDb>(path);
  if (!db->isOpen() || !db->exec(kSchema)) return nullptr;
  return db;
}

// Every record of a store; nullopt when the store is damaged.
std::optional<std::vector<ImState::Record>> readRecords(base::SqliteDb& db) {
  auto check = db.query("PRAGMA quick_check");
  if (!check || check->size() != 1 || (*check)[0][0] != "ok") return std::nullopt;
  auto rows = db.query("SELECT section, key, value FROM records");
  if (!rows) return std::nullopt;
  std::vector<ImState::Record> records;
  for (const auto& row : *rows) {
    if (!row[0].is_string() || !row[1].is_string() || !row[2].is_string()) return std::nullopt;
    auto value = base::parseJson(row[2].get<std::string>());
    if (!value || value->is_null()) return std::nullopt;
    records.push_back(ImState::Record{row[0], row[1], std::move(*value)});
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

// Moves `path` (with its WAL files) to a free "<path>.damaged[.N]"; the name used, or "".
std::string moveAside(const std::string& path) {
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

}  // namespace

bool RelayStore::write(const std::vector<ImState::Record>& records) {
  if (records.empty()) return true;
  if (!db_->exec("BEGIN IMMEDIATE")) return false;
  for (const auto& [section, key, value] : records) {
    bool done =
        value.is_null()
            ? db_->run("DELETE FROM records WHERE section = ? AND key = ?", {section, key})
            : db_->run("INSERT OR REPLACE INTO records(section, key, value) VALUES(?, ?, ?)",
                       {section, key, base::dumpJson(value)});
    if (!done) {
      db_->exec("ROLLBACK");
      return false;
    }
  }
  if (db_->exec("COMMIT")) return true;
  db_->exec("ROLLBACK");
  return false;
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
      if (!db->exec(kSchema)) {
        say("cannot write to the store " + path);
        return nullptr;
      }
      state->clearChanges();
      return std::unique_ptr<RelayStore>(new RelayStore(std::move(db)));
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
