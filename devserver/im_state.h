// What the messaging relay knows: accounts (passwords only as salted digests), sessions (tokens
// only as digests), tribes, blacklists, tribe receive values, and each person's events not yet
// acknowledged. It checks the service's rules and answers with the wire codes below; the relay
// (messaging_relay.h) adds HTTP, locking and the long poll. It is kept as records (one per
// account, session, tribe, tribe member, queue ...; relay_store.h writes them) and can be read
// from and written as one JSON document, the state file of earlier versions.
//
// An event goes out once to all its receivers: its body is kept once and each receiver's queue
// holds only its number, so a change to a big tribe costs one body and one small record per
// member, never a copy of the tribe per member. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value.h"

namespace devserver {

// Codes the relay answers with ("code" in every answer; 0 = done). The kit knows them too.
namespace im {
inline constexpr int kWrongPassword = 1;
inline constexpr int kEmptyCredentials = 2;
inline constexpr int kNoSuchAccount = 41;
inline constexpr int kBadRequest = 400;
inline constexpr int kSignedInElsewhere = 1000;  // a newer login of the account ended this one
inline constexpr int kNoSession = 1001;
inline constexpr int kTooManyAttempts = 1002;  // wrong passwords in a row: try again later
inline constexpr int kBlacklisted = 2001;      // the receiver blacklisted the sender
inline constexpr int kNotOwner = 2002;
inline constexpr int kNotMember = 2003;
inline constexpr int kNoSuchTribe = 2004;
inline constexpr int kNoSuchPerson = 2005;
inline constexpr int kBodyRefused = 2006;  // a client may send text and pictures only
inline constexpr int kTooLarge = 2007;     // a text is over its size limit
inline constexpr int kNotSaved = 5000;     // the change could not be stored; try again

// Bytes over which a text is refused with kTooLarge and {"limit", "field"}: ids (of accounts,
// messages, the people of a blacklist), names (display names, nicknames, tribe names), tribe
// notices. A card of the service's over kMaxCardBytes of content is not sent. A message body has
// a limit of its own (ImState::setMaxMessageBytes).
inline constexpr size_t kMaxIdBytes = 256;
inline constexpr size_t kMaxNameBytes = 256;
inline constexpr size_t kMaxNoticeBytes = 16 * 1024;
inline constexpr size_t kMaxCardBytes = 64 * 1024;
}  // namespace im

class ImState {
 public:
  struct Outcome {
    int code = 0;
    base::Value data;  // the answer's "data" when code is 0
  };

  // One stored piece of the state: a section ("accounts", "sessions", "ended", "tribes",
  // "members", "blacklists", "receive", "queues", "events", "bodies", "sent", "meta") and a key
  // in it; "members" (key the tribe) and "events" (key the person) name one row by `item` too
  // (the member; the event's number). A null value is a piece that no longer exists; a null
  // event is every event of the person up to that number (acknowledged). A queue's record
  // (its next number) is written when events are acknowledged; its events count on from it.
  struct Record {
    std::string section;
    std::string key;
    base::Value value;
    std::string item = {};
  };

  // With open registration an unknown account is made at its first login.
  explicit ImState(bool openRegistration) : openRegistration_(openRegistration) {}

  // Replaces everything by a saved document; false (nothing changed) when it is not one or a
  // value in it is out of range.
  bool load(const base::Value& saved);
  base::Value save() const;
  // The same through records: every piece, and the pieces changed since clearChanges().
  // Records of earlier versions (a tribe with its members, a queue with its events) are read
  // too; needsRewrite() then tells that the store should hold records() in their place.
  bool loadRecords(const std::vector<Record>& records);
  bool needsRewrite() const { return needsRewrite_; }
  std::vector<Record> records() const;
  std::vector<Record> changes() const;
  bool hasChanges() const { return !changed_.empty(); }
  void clearChanges() { changed_.clear(); }

  // Adds what a seed document lists: accounts (with a salted "digest" and its "salt", or a
  // "password"), tribes and messages (delivered to both sides).
  void seed(const base::Value& seed);
  // The people a seed's "profiles" list ({"id", "name", "avatar"}) shows: profile() answers
  // their name and avatar, and they can be written to before they first sign in. Not stored: a
  // seed's profiles are set again at every start. `address` fills kServerAddressPlaceholder in
  // the avatar addresses, and in the content of cards as they are handed out (only the service
  // sends cards, and a stored card outlives the port it was stored under).
  void setProfiles(const base::Value& seed, const std::string& address);
  // Keeps `id` from ever being signed in again (an account of a state that was lost): no
  // password matches it and open registration does not hand it out.
  void reserveAccount(const std::string& id);
  // Open registration ends for good (the accounts of a lost state are not known).
  void closeRegistration();
  bool hasAccount(const std::string& id) const { return accounts_.contains(id); }

  void addAccount(const std::string& id, const std::string& password,
                  const std::string& displayName);
  // A new session token for `id`; the account's earlier session ends.
  Outcome login(const std::string& id, const std::string& password, const std::string& displayName);
  // The same in steps, so that the password's digest (the slow part) is made without the state:
  // refuseLogin() refuses at once what no password could sign in; loginSalt() is the salt to
  // digest the password with (a new one for an account a first login would make); loginWith()
  // then decides (REQUIRES: refuseLogin() refused nothing), or answers nullopt when the
  // account's salt is no longer that one (another login made the account meanwhile): digest
  // again.
  struct PasswordCheck {
    std::string salt;
    std::string digest;
  };
  std::optional<Outcome> refuseLogin(const std::string& id, const std::string& password,
                                     const std::string& displayName) const;
  std::string loginSalt(const std::string& id) const;
  std::optional<Outcome> loginWith(const std::string& id, const PasswordCheck& check,
                                   const std::string& displayName);
  // The secret under which the relay signs its device cookies (sign_in_throttle.h): made at
  // first use and stored with the rest.
  const std::string& deviceKey();
  // The person of a live session, by the digest of its token (tokenDigest); nullopt with the
  // code when there is none.
  std::optional<std::string> personOfSession(const std::string& session, int* code) const;
  void logoutSession(const std::string& session);

  // One-to-one ("to") or tribe ("tribe") message with the client's "id" and "body"; resending
  // one of the sender's latest kSentWindow ids changes nothing and answers the same message.
  Outcome send(const std::string& from, const base::Value& request);
  // Ids kept for retries, per sender: a client retries what it has not heard answered, never
  // more than this many messages back.
  static constexpr size_t kSentWindow = 1000;
  // A body of any kind (a card, a notice) from the service's side; the message's id, or "" (with
  // a log line) for a card over the content limit.
  std::string postSystemMessage(const std::string& from, const std::string& to, bool toTribe,
                                const base::Value& body);

  Outcome createTribe(const std::string& owner, const std::string& name, const std::string& notice);
  Outcome addMembers(const std::string& by, const std::string& tribe, const base::Value& members);
  Outcome expel(const std::string& by, const std::string& tribe, const std::string& person);
  Outcome exitTribe(const std::string& by, const std::string& tribe);
  Outcome dissolve(const std::string& by, const std::string& tribe);
  Outcome rename(const std::string& by, const std::string& tribe, const std::string& name,
                 const std::optional<std::string>& notice);
  Outcome tribesOf(const std::string& person) const;
  Outcome tribe(const std::string& by, const std::string& tribe) const;
  // The id of a tribe named `name` (the first in id order when several are), or "" for none.
  std::string tribeNamed(const std::string& name) const;

  Outcome blacklist(const std::string& owner) const;
  Outcome setBlacklisted(const std::string& owner, const std::string& person, bool on);
  Outcome profile(const std::string& person) const;
  // A tribe's receive value for one member: 2 heard (until set otherwise), 1 not heard.
  Outcome setReceive(const std::string& person, const std::string& tribe, int value);
  Outcome receive(const std::string& person, const std::string& tribe) const;

  // Drops `person`'s events up to `after` (acknowledged) and answers the later ones.
  base::Value eventsAfter(const std::string& person, int64_t after);
  // Bytes of a client's message body (its JSON text) over which a send is refused (kTooLarge).
  void setMaxMessageBytes(size_t bytes) { maxMessageBytes_ = bytes; }
  // The people whose polls may have news since the last call (new events, a session ended),
  // so that a change looks at their polls only.
  std::set<std::string> takeConcerned() { return std::exchange(concerned_, {}); }

 private:
  struct Account {
    std::string salt;
    std::string digest;
    std::string displayName;
  };
  struct Member {
    int role = 3;  // 1 owner, 3 member
    std::string nickname;
  };
  struct Tribe {
    std::string name;
    std::string notice;
    std::string owner;
    std::map<std::string, Member> members;
  };
  struct Profile {
    std::string name;
    std::string avatar;
  };
  // An event as its receivers' queues hold it: its number and its body's.
  struct Entry {
    int64_t seq = 0;
    int64_t body = 0;
  };
  struct Queue {
    int64_t nextSeq = 1;
    std::deque<Entry> events;
  };
  // An event's body, kept while a queue holds it.
  struct Body {
    base::Value value;
    int64_t receivers = 0;
  };

  Outcome fail(int code) const { return Outcome{code, nullptr}; }
  // Reads a whole saved document into this (empty) state; false or a JSON exception when it is
  // not one.
  bool read(const base::Value& saved);
  // load() with the records that the document form does not hold (see readRows).
  bool loadParts(const base::Value& saved, const std::vector<Record>& rows);
  std::string nameOf(const std::string& person) const;
  // Reads the records of loadRecords() that the document form does not hold: bodies, events and
  // members; false when one is out of place.
  bool readRows(const std::vector<Record>& records);
  void touch(const char* section, const std::string& key, const std::string& item = "") {
    changed_.emplace(section, key, item);
  }
  base::Value recordValue(const std::string& section, const std::string& key,
                          const std::string& item) const;
  base::Value tribeValue(const std::string& id, const Tribe& tribe) const;
  base::Value eventValue(const Entry& entry) const;
  // Keeps `event` once and puts it in the queues of `receivers`.
  void push(const std::set<std::string>& receivers, base::Value event);
  void dropEntry(const std::string& person, const Entry& entry);
  // Tells the members (and `alsoTell`) of `event` about `persons` (the first is the event's
  // "person"; several joined at once are all in "persons").
  void tellTribe(const std::string& id, const Tribe& tribe, const std::string& event,
                 const std::vector<std::string>& persons,
                 const std::set<std::string>& alsoTell = {});
  bool isPerson(const std::string& id) const {
    return accounts_.contains(id) || profiles_.contains(id);
  }
  // Delivers `message` to its receivers (and to its sender when `echo`).
  void deliver(const base::Value& message, bool echo);
  std::string nextId(const std::string& prefix);

  bool openRegistration_;
  bool registrationClosed_ = false;
  std::string deviceKey_;
  std::map<std::string, Account> accounts_;
  std::map<std::string, std::string> sessions_;  // token digest -> person
  std::set<std::string> endedSessions_;          // token digests ended by a newer login
  std::map<std::string, Tribe> tribes_;
  std::map<std::string, std::set<std::string>> blacklists_;
  std::map<std::string, std::map<std::string, int>> receive_;  // person -> tribe -> value
  std::map<std::string, Queue> queues_;
  std::map<int64_t, Body> bodies_;
  std::map<std::string, Profile> profiles_;  // from the seed, not stored
  std::string serverAddress_;                // setProfiles' address, not stored
  // A sender's latest message ids by the sender's count of sends, oldest first.
  struct SentWindow {
    int64_t next = 1;
    std::map<int64_t, std::string> ids;
  };
  // Keeps the id ("<sender>/<client's id>") as the sender's send number `n` (0: the next),
  // dropping the sender's oldest beyond kSentWindow; false (nothing kept) for an id of no
  // sender.
  bool rememberSent(const std::string& id, int64_t n = 0);
  std::map<std::string, SentWindow> sent_;  // by sender
  std::map<std::string, int64_t> sentIds_;  // id -> its number in the sender's window
  int64_t nextId_ = 1;
  int64_t nextBody_ = 1;
  size_t maxMessageBytes_ = std::numeric_limits<size_t>::max();
  std::set<std::string> concerned_;  // since takeConcerned()
  bool needsRewrite_ = false;
  // (section, key, item) since clearChanges()
  std::set<std::tuple<std::string, std::string, std::string>> changed_;
};

// Salted digest helpers (PBKDF2-HMAC-SHA256, hex) and random tokens.
std::string randomHex(size_t bytes);
std::string passwordDigest(const std::string& password, const std::string& salt);
std::string tokenDigest(const std::string& token);

}  // namespace devserver
