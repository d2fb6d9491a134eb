/*
 * Keeps one person's messaging data in a single SQLite database, opened through open(), which
 * builds the directory and hands the path to openDatabase() for creation or recovery. Every other
 * method is one or a few statements on db_, and rows come back as arrays read by column index, so
 * each SELECT list must stay in the order its row reader expects. The outbox is a separate table
 * ordered by an autoincrement position, which gives the sending side its first-in, first-out queue
 * along with a per-entry attempt count. Changes that touch several rows of related tables are
 * wrapped in BEGIN/COMMIT.
 */
#include "platform/kits/messaging/message_store.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"

namespace kits::messaging::internal {
namespace {

namespace fs = std::filesystem;

// Run on every open, so each statement uses IF NOT EXISTS. messages.position gives insertion
// order, which breaks ties between messages with the same time. The UNIQUE outbox.message makes
// enqueueing idempotent. Profiles are keyed by a tribe flag plus id, so a person and a tribe with
// the same id do not overwrite each other.
constexpr const char* kSchema = R"(
PRAGMA journal_mode=WAL;
CREATE TABLE IF NOT EXISTS conversations(id TEXT PRIMARY KEY, kind INTEGER, peer TEXT,
  unread INTEGER, latest_content TEXT, latest_time REAL);
CREATE TABLE IF NOT EXISTS messages(position INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT UNIQUE NOT NULL, conversation TEXT, sender TEXT, outgoing INTEGER, time REAL,
  body TEXT, control TEXT, status INTEGER);
CREATE INDEX IF NOT EXISTS messages_by_conversation ON messages(conversation, time, position);
CREATE TABLE IF NOT EXISTS outbox(position INTEGER PRIMARY KEY AUTOINCREMENT,
  message TEXT UNIQUE NOT NULL, attempts INTEGER);
CREATE TABLE IF NOT EXISTS state(key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS tribes(id TEXT PRIMARY KEY, name TEXT, notice TEXT, owner TEXT);
CREATE TABLE IF NOT EXISTS members(tribe TEXT, person TEXT, role INTEGER, nickname TEXT,
  PRIMARY KEY(tribe, person));
CREATE TABLE IF NOT EXISTS blacklist(person TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS profiles(tribe INTEGER, id TEXT, name TEXT, avatar_url TEXT,
  avatar BLOB, PRIMARY KEY(tribe, id));
)";

// Indexes 0 to 7 in messageFromRow() and the bound values in insertMessage() follow exactly this
// order.
constexpr const char* kMessageColumns =
    "id, conversation, sender, outgoing, time, body, control, status";

// These readers turn a missing or wrongly typed cell into "" or 0 instead of throwing, so a
// damaged row still loads.
std::string str(const base::Value& v) {
  return v.is_string() ? v.get<std::string>() : "";
}
int64_t num(const base::Value& v) {
  return v.is_number() ? v.get<int64_t>() : 0;
}
double real(const base::Value& v) {
  return v.is_number() ? v.get<double>() : 0;
}

// Expects the six columns in the order of the SELECTs in conversation() and conversations(). The
// stored kind integer is cast back as it is.
Conversation conversationFromRow(const base::Value& row) {
  Conversation c;
  c.conversationId = str(row[0]);
  c.kind = static_cast<ConversationKind>(num(row[1]));
  c.peerId = str(row[2]);
  c.unreadCount = static_cast<long>(num(row[3]));
  c.latestContent = str(row[4]);
  c.latestTime = real(row[5]);
  return c;
}

}  // namespace

// Worked cases: "a/b" gives "a%2Fb" because '/' is 0x2F, split into its high and low hex digits.
// "." gives "%2E" because whole forces every byte to be escaped. For "" the loop never runs, so
// the empty result becomes "%".
std::string pathSafeName(const std::string& personId) {
  static const char kHex[] = "0123456789ABCDEF";
  bool whole = personId.empty() || personId == "." || personId == "..";
  std::string name;
  for (unsigned char c : personId) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '.' || c == '_' || c == '-';
    if (safe && !whole) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0xF];
    }
  }
  return name.empty() ? "%" : name;
}

// The first attempt opens the file and applies the schema. On failure the file is renamed aside
// and its -wal and -shm companions are deleted, so the fresh database does not pick up the old
// journal. Rename and remove errors go into ec and are ignored, so a missing file still gets a
// second try. nullptr is returned only when that try fails too.
std::unique_ptr<base::SqliteDb> MessageStore::openDatabase(const std::string& path) {
  auto db = std::make_unique<base::SqliteDb>(path);
  if (db->isOpen() && db->exec(kSchema)) return db;
  db.reset();
  std::error_code ec;
  fs::rename(path, path + ".broken", ec);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
  base::logWarning("messaging store: " + path + " would not open; moved aside as .broken");
  db = std::make_unique<base::SqliteDb>(path);
  if (db->isOpen() && db->exec(kSchema)) return db;
  return nullptr;
}

std::unique_ptr<MessageStore> MessageStore::open(const std::string& root, const std::string& appKey,
                                                 const std::string& personId) {
  // Both the app key and the person id are escaped, so neither can climb out of root or add
  // directory levels.
  fs::path dir = fs::path(root) / pathSafeName(appKey) / pathSafeName(personId);
  std::error_code ec;
  // A directory error is ignored here. If the directory is missing, openDatabase() fails and
  // open() returns null.
  fs::create_directories(dir, ec);
  std::string path = (dir / "messages.db").string();
  auto db = openDatabase(path);
  if (!db) return nullptr;
  return std::unique_ptr<MessageStore>(new MessageStore(path, std::move(db)));
}

std::optional<Conversation> MessageStore::conversation(const std::string& conversationId) {
  auto rows = db_->query(
      "SELECT id, kind, peer, unread, latest_content, latest_time FROM conversations WHERE id = ?",
      {conversationId});
  // A failed query and an unknown id both give nullopt. The id is the primary key, so there is at
  // most one row.
  if (!rows || rows->empty()) return std::nullopt;
  return conversationFromRow(rows->front());
}

std::vector<Conversation> MessageStore::conversations() {
  std::vector<Conversation> out;
  auto rows = db_->query(
      "SELECT id, kind, peer, unread, latest_content, latest_time FROM conversations "
      "ORDER BY latest_time DESC, id");
  if (rows) {
    for (const auto& row : *rows) out.push_back(conversationFromRow(row));
  }
  return out;
}

// INSERT OR REPLACE overwrites the whole row for the id, including the unread count.
void MessageStore::saveConversation(const Conversation& c) {
  db_->run(
      "INSERT OR REPLACE INTO conversations(id, kind, peer, unread, latest_content, latest_time) "
      "VALUES(?, ?, ?, ?, ?, ?)",
      {c.conversationId, static_cast<int>(c.kind), c.peerId, static_cast<int64_t>(c.unreadCount),
       c.latestContent, c.latestTime});
}

bool MessageStore::removeConversation(const std::string& conversationId) {
  db_->exec("BEGIN");
  // The result reflects only the conversations delete. The outbox rows go before the messages,
  // because their subquery needs the message rows to still exist.
  bool removed =
      db_->run("DELETE FROM conversations WHERE id = ?", {conversationId}) && db_->changes() > 0;
  db_->run("DELETE FROM outbox WHERE message IN (SELECT id FROM messages WHERE conversation = ?)",
           {conversationId});
  db_->run("DELETE FROM messages WHERE conversation = ?", {conversationId});
  db_->exec("COMMIT");
  return removed;
}

void MessageStore::removeMessage(const std::string& messageId) {
  db_->run("DELETE FROM messages WHERE id = ?", {messageId});
  dequeue(messageId);
}

// With INSERT OR IGNORE on the UNIQUE id, a duplicate runs without error but changes no row, which
// the changes() check turns into false. Null control parameters are stored as empty text.
bool MessageStore::insertMessage(const Message& m) {
  if (!db_->run(std::string("INSERT OR IGNORE INTO messages(") + kMessageColumns +
                    ") VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                {m.messageId, m.conversationId, m.senderId, m.outgoing, m.time,
                 base::dumpJson(m.body.toValue()),
                 m.controlParameters.is_null() ? "" : base::dumpJson(m.controlParameters),
                 static_cast<int>(m.status)})) {
    return false;
  }
  return db_->changes() > 0;
}

// Only body, status and time change. Conversation, sender and control parameters stay as they were
// first inserted.
void MessageStore::updateMessage(const Message& m) {
  db_->run("UPDATE messages SET body = ?, status = ?, time = ? WHERE id = ?",
           {base::dumpJson(m.body.toValue()), static_cast<int>(m.status), m.time, m.messageId});
}

Message MessageStore::messageFromRow(const base::Value& row) const {
  Message m;
  m.messageId = str(row[0]);
  m.conversationId = str(row[1]);
  m.senderId = str(row[2]);
  m.outgoing = num(row[3]) != 0;
  m.time = real(row[4]);
  auto body = base::parseJson(str(row[5]));
  // A body that fails to parse, or that fromValue rejects, becomes a default MessageBody. Control
  // parameters that fail to parse keep their default.
  if (body) m.body = MessageBody::fromValue(*body).value_or(MessageBody{});
  auto control = base::parseJson(str(row[6]));
  if (control) m.controlParameters = *control;
  m.status = static_cast<MessageStatus>(num(row[7]));
  return m;
}

std::optional<Message> MessageStore::message(const std::string& messageId) {
  auto rows = db_->query(std::string("SELECT ") + kMessageColumns + " FROM messages WHERE id = ?",
                         {messageId});
  if (!rows || rows->empty()) return std::nullopt;
  return messageFromRow(rows->front());
}

std::vector<Message> MessageStore::messages(const std::string& conversationId,
                                            const std::string& beforeMessageId, int limit) {
  std::optional<std::vector<base::Value>> rows;
  std::string select = std::string("SELECT ") + kMessageColumns + " FROM messages ";
  // With no anchor, the newest `limit` rows are taken.
  if (beforeMessageId.empty()) {
    rows = db_->query(select + "WHERE conversation = ? ORDER BY time DESC, position DESC LIMIT ?",
                      {conversationId, limit});
  } else {
    // The subquery keeps messages of the anchor's conversation that come strictly before the
    // anchor by (time, position). An unknown anchor, or one from another conversation, yields no
    // messages. Example: times 1, 2, 3 and 4 with the anchor at 4 and limit 2 select 3 then 2.
    rows = db_->query(
        select +
            "WHERE conversation = ? AND position IN (SELECT m.position FROM messages m, "
            "messages b WHERE b.id = ? AND m.conversation = b.conversation AND (m.time < b.time "
            "OR (m.time = b.time AND m.position < b.position))) "
            "ORDER BY time DESC, position DESC LIMIT ?",
        {conversationId, beforeMessageId, limit});
  }
  std::vector<Message> out;
  if (rows) {
    for (const auto& row : *rows) out.push_back(messageFromRow(row));
  }
  // Rows are fetched newest first so LIMIT keeps the nearest ones, then reversed so the caller
  // gets them oldest first, for example 2, 3.
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<MessageStore::OutboxEntry> MessageStore::outbox() {
  std::vector<OutboxEntry> out;
  // Position order is enqueue order. An id dequeued and enqueued again goes to the back with a new
  // position.
  auto rows = db_->query("SELECT message, attempts FROM outbox ORDER BY position");
  if (rows) {
    for (const auto& row : *rows) out.push_back({str(row[0]), static_cast<int>(num(row[1]))});
  }
  return out;
}

void MessageStore::enqueue(const std::string& messageId) {
  // OR IGNORE means enqueuing an id already queued keeps its place and its attempt count. A new
  // entry starts at 0 attempts.
  db_->run("INSERT OR IGNORE INTO outbox(message, attempts) VALUES(?, 0)", {messageId});
}

void MessageStore::setAttempts(const std::string& messageId, int attempts) {
  db_->run("UPDATE outbox SET attempts = ? WHERE message = ?", {attempts, messageId});
}

void MessageStore::dequeue(const std::string& messageId) {
  db_->run("DELETE FROM outbox WHERE message = ?", {messageId});
}

// Stored as text. A missing row, empty text or a non-number all read as 0, since std::stoll throws
// on these.
int64_t MessageStore::lastSeq() {
  auto rows = db_->query("SELECT value FROM state WHERE key = 'last_seq'");
  if (!rows || rows->empty()) return 0;
  try {
    return std::stoll(str(rows->front()[0]));
  } catch (const std::exception&) {
    return 0;
  }
}

void MessageStore::setLastSeq(int64_t seq) {
  db_->run("INSERT OR REPLACE INTO state(key, value) VALUES('last_seq', ?)", {std::to_string(seq)});
}

// Absent gives nullopt, which callers can tell apart from a stored empty value.
std::optional<std::string> MessageStore::setting(const std::string& key) {
  auto rows = db_->query("SELECT value FROM settings WHERE key = ?", {key});
  if (!rows || rows->empty()) return std::nullopt;
  return str(rows->front()[0]);
}

void MessageStore::setSetting(const std::string& key, const std::string& value) {
  db_->run("INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)", {key, value});
}

std::vector<Tribe> MessageStore::tribes() {
  std::vector<Tribe> out;
  auto rows = db_->query("SELECT id, name, notice, owner FROM tribes ORDER BY id");
  if (rows) {
    for (const auto& r : *rows) out.push_back({str(r[0]), str(r[1]), str(r[2]), str(r[3])});
  }
  return out;
}

std::optional<Tribe> MessageStore::tribe(const std::string& tribeId) {
  auto rows = db_->query("SELECT id, name, notice, owner FROM tribes WHERE id = ?", {tribeId});
  if (!rows || rows->empty()) return std::nullopt;
  const auto& r = rows->front();
  return Tribe{str(r[0]), str(r[1]), str(r[2]), str(r[3])};
}

// Ordered by role, then person id. Each person is rebuilt with the given app key, which the table
// does not store.
std::vector<TribeMember> MessageStore::members(const std::string& tribeId,
                                               const std::string& appKey) {
  std::vector<TribeMember> out;
  auto rows =
      db_->query("SELECT person, role, nickname FROM members WHERE tribe = ? ORDER BY role, person",
                 {tribeId});
  if (rows) {
    for (const auto& r : *rows) {
      out.push_back(
          TribeMember{Person(str(r[0]), appKey), static_cast<TribeRole>(num(r[1])), str(r[2])});
    }
  }
  return out;
}

// Existing members are deleted before the new list is inserted, inside one transaction, so members
// left out of the list disappear with no reader seeing a half-written tribe.
void MessageStore::saveTribe(const Tribe& tribe, const std::vector<TribeMember>& members) {
  db_->exec("BEGIN");
  db_->run("INSERT OR REPLACE INTO tribes(id, name, notice, owner) VALUES(?, ?, ?, ?)",
           {tribe.tribeId, tribe.name, tribe.notice, tribe.ownerId});
  db_->run("DELETE FROM members WHERE tribe = ?", {tribe.tribeId});
  for (const auto& m : members) {
    db_->run("INSERT OR REPLACE INTO members(tribe, person, role, nickname) VALUES(?, ?, ?, ?)",
             {tribe.tribeId, m.person.personId(), static_cast<int>(m.role), m.nickname});
  }
  db_->exec("COMMIT");
}

// The tribe row and its members are removed by two separate statements, not in a transaction.
void MessageStore::removeTribe(const std::string& tribeId) {
  db_->run("DELETE FROM tribes WHERE id = ?", {tribeId});
  db_->run("DELETE FROM members WHERE tribe = ?", {tribeId});
}

std::vector<std::string> MessageStore::blacklist() {
  std::vector<std::string> out;
  auto rows = db_->query("SELECT person FROM blacklist ORDER BY person");
  if (rows) {
    for (const auto& r : *rows) out.push_back(str(r[0]));
  }
  return out;
}

bool MessageStore::isBlacklisted(const std::string& personId) {
  auto rows = db_->query("SELECT 1 FROM blacklist WHERE person = ?", {personId});
  return rows && !rows->empty();
}

void MessageStore::setBlacklisted(const std::string& personId, bool on) {
  if (on) {
    db_->run("INSERT OR IGNORE INTO blacklist(person) VALUES(?)", {personId});
  } else {
    db_->run("DELETE FROM blacklist WHERE person = ?", {personId});
  }
}

// Reuses setBlacklisted() inside the transaction, so duplicate ids in the list collapse into one
// row.
void MessageStore::replaceBlacklist(const std::vector<std::string>& personIds) {
  db_->exec("BEGIN");
  db_->run("DELETE FROM blacklist");
  for (const auto& id : personIds) setBlacklisted(id, true);
  db_->exec("COMMIT");
}

void MessageStore::saveProfile(const ProfileItem& item) {
  // An item without a person is a tribe profile and is keyed by tribeId. Otherwise it is keyed by
  // the person id.
  bool tribe = !item.person;
  db_->run(
      "INSERT OR REPLACE INTO profiles(tribe, id, name, avatar_url, avatar) VALUES(?, ?, ?, ?, ?)",
      {tribe, tribe ? item.tribeId : item.person->personId(), item.displayName, item.avatarURL,
       item.avatarImage});
}

// The returned item has neither person nor tribeId set. personProfile() and tribeProfile() fill in
// the one they asked for.
std::optional<ProfileItem> MessageStore::profile(bool tribe, const std::string& id) {
  auto rows = db_->query("SELECT name, avatar_url, avatar FROM profiles WHERE tribe = ? AND id = ?",
                         {tribe, id});
  if (!rows || rows->empty()) return std::nullopt;
  const auto& r = rows->front();
  ProfileItem item;
  item.displayName = str(r[0]);
  item.avatarURL = str(r[1]);
  item.avatarImage = str(r[2]);
  return item;
}

std::optional<ProfileItem> MessageStore::personProfile(const Person& person) {
  auto item = profile(false, person.personId());
  if (item) item->person = person;
  return item;
}

std::optional<ProfileItem> MessageStore::tribeProfile(const std::string& tribeId) {
  auto item = profile(true, tribeId);
  if (item) item->tribeId = tribeId;
  return item;
}

}  // namespace kits::messaging::internal
