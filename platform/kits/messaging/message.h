// The messaging kit's plain values: conversations, messages and their bodies, tribes and their
// members, tribe events, profile items and push results.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value.h"
#include "platform/kits/messaging/person.h"

namespace kits::messaging {

enum class ConversationKind : int { kPerson = 1, kTribe = 2, kCustom = 3 };

// Every custom conversation id begins with this; the other kinds never do.
inline constexpr const char* kCustomConversationPrefix = "c:";
// The id of a custom conversation that lists tribe system messages is the prefix plus this.
inline constexpr const char* kTribeSystemConversationSuffix = "SPTribeSystem";

struct Conversation {
  std::string conversationId;
  ConversationKind kind = ConversationKind::kPerson;
  std::string peerId;  // the person's or the tribe's id; empty for a custom conversation
  long unreadCount = 0;
  std::string latestContent;
  double latestTime = 0;  // seconds since the epoch; 0 when there is no message
};

struct MessageBody {
  enum class Kind : int { kText = 0, kPicture = 1, kNotice = 2, kCustom = 3 };
  Kind kind = Kind::kText;
  std::string text;     // text; a notice's or a custom body's content
  std::string summary;  // custom: the line shown in lists
  // Picture: where the full-size picture is stored, and its kind (0 compressed, 1 original).
  std::string pictureURL;
  int fullSizeKind = 0;

  static MessageBody makeText(std::string text);
  static MessageBody makePicture(int fullSizeKind);
  static MessageBody makeNotice(std::string content);
  static MessageBody makeCustom(std::string content, std::string summary);

  // The line a conversation list shows for it.
  std::string summaryText() const;
  // The wire form ({"type": ...}) and back; nullopt for a body this kit does not know.
  base::Value toValue() const;
  static std::optional<MessageBody> fromValue(const base::Value& value);
};

enum class MessageStatus : int { kSending = 0, kSent = 1, kFailed = 2, kReceived = 3 };

// Control parameter: the message is stored on this device only and never sent.
inline constexpr const char* kControlSaveOnly = "save_only";

struct Message {
  std::string messageId;
  std::string conversationId;
  std::string senderId;
  bool outgoing = false;
  double time = 0;
  MessageBody body;
  // Client-local parameters, never sent (see kControlSaveOnly).
  base::Value controlParameters;
  MessageStatus status = MessageStatus::kSending;

  bool isSaveOnly() const;
};

struct Tribe {
  std::string tribeId;
  std::string name;
  std::string notice;
  std::string ownerId;
};

enum class TribeRole : int { kOwner = 1, kMember = 3 };

struct TribeMember {
  Person person{"", ""};
  TribeRole role = TribeRole::kMember;
  std::string nickname;
};

// For creating a tribe.
struct TribeDescription {
  std::string name;
  std::string notice;
  int type = 1;
};

struct TribeEvent {
  std::string tribeId;
  Person person{"", ""};  // who joined, left or was expelled; who dissolved
};

struct ProfileItem {
  std::optional<Person> person;
  std::string tribeId;
  std::string displayName;
  std::string avatarURL;
  std::string avatarImage;  // encoded image bytes, when known
};

// A profile with the picture its address names (or with no picture to have).
inline bool hasWholePicture(const ProfileItem& item) {
  return item.avatarURL.empty() || !item.avatarImage.empty();
}

struct PushResult {
  bool launching = false;
  int applicationState = 0;  // 0 active, 1 inactive, 2 background
  std::string conversationId;
  ConversationKind conversationKind = ConversationKind::kPerson;
};

}  // namespace kits::messaging
