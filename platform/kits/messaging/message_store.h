// What the messaging kit keeps on the device for one signed-in person, in SQLite (WAL) at
//   <root>/<app key>/<person id, path-safe>/messages.db
// conversations, messages (unique by id), the last acknowledged event, the outbox of messages
// still to send, tribes and their members, the blacklist, settings and the last profile of each
// person and tribe. A file that will not open as a database is moved aside as
// "messages.db.broken" and a new one begins. Holds no token or password. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/sqlite_db.h"
#include "platform/kits/messaging/message.h"

namespace kits::messaging::internal {

// A person id as a directory name: letters, digits, '.', '_' and '-' stay, every other byte
// becomes %XX; "", "." and ".." are escaped whole.
std::string pathSafeName(const std::string& personId);

class MessageStore {
 public:
  struct OutboxEntry {
    std::string messageId;
    int attempts = 0;
  };

  // Null only when no database can be made there at all.
  static std::unique_ptr<MessageStore> open(const std::string& root, const std::string& appKey,
                                            const std::string& personId);

  const std::string& path() const { return path_; }

  std::optional<Conversation> conversation(const std::string& conversationId);
  // Latest message first.
  std::vector<Conversation> conversations();
  void saveConversation(const Conversation& conversation);
  // With its messages and their outbox entries. False when there was no such conversation.
  bool removeConversation(const std::string& conversationId);

  // False when a message with that id is already stored (it is left as it was).
  bool insertMessage(const Message& message);
  void updateMessage(const Message& message);
  std::optional<Message> message(const std::string& messageId);
  // Removes the message and its outbox entry.
  void removeMessage(const std::string& messageId);
  // Up to `limit` messages of the conversation before `beforeMessageId` (the latest when
  // empty), oldest first.
  std::vector<Message> messages(const std::string& conversationId,
                                const std::string& beforeMessageId, int limit);

  // In the order enqueued.
  std::vector<OutboxEntry> outbox();
  void enqueue(const std::string& messageId);
  void setAttempts(const std::string& messageId, int attempts);
  void dequeue(const std::string& messageId);

  int64_t lastSeq();
  void setLastSeq(int64_t seq);
  std::optional<std::string> setting(const std::string& key);
  void setSetting(const std::string& key, const std::string& value);

  std::vector<Tribe> tribes();
  std::optional<Tribe> tribe(const std::string& tribeId);
  std::vector<TribeMember> members(const std::string& tribeId, const std::string& appKey);
  // Replaces the tribe and its members.
  void saveTribe(const Tribe& tribe, const std::vector<TribeMember>& members);
  void removeTribe(const std::string& tribeId);

  std::vector<std::string> blacklist();
  bool isBlacklisted(const std::string& personId);
  void setBlacklisted(const std::string& personId, bool on);
  void replaceBlacklist(const std::vector<std::string>& personIds);

  // A person's profile (with `person`) or a tribe's (with `tribeId`), replacing the one kept.
  void saveProfile(const ProfileItem& item);
  std::optional<ProfileItem> personProfile(const Person& person);
  std::optional<ProfileItem> tribeProfile(const std::string& tribeId);

 private:
  MessageStore(std::string path, std::unique_ptr<base::SqliteDb> db)
      : path_(std::move(path)), db_(std::move(db)) {}

  static std::unique_ptr<base::SqliteDb> openDatabase(const std::string& path);
  Message messageFromRow(const base::Value& row) const;
  std::optional<ProfileItem> profile(bool tribe, const std::string& id);

  std::string path_;
  std::unique_ptr<base::SqliteDb> db_;
};

}  // namespace kits::messaging::internal
