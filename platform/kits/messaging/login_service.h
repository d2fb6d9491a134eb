// The messaging kit's login service: who is signed in, signing in and out, and the connection
// status.
//
// Signing in asks the login-information block for the login id, password and display name (cut
// to the relay's kMaxDisplayNameBytes on a whole character), then signs in at the relay
// (relay_connection.h), which answers a session token kept in memory only. The password is not
// kept. The relay also hands the device a cookie for the account, kept in the keychain and sent
// at the account's later sign-ins from this device: wrong passwords of strangers then do not
// hold the device's sign-in up. A relay refusing for a while (kLoginErrorTooManyAttempts) says
// when to try again, in the error's retryAfterSeconds. Login requests reach the relay one at a
// time, in order, and a session a superseded login still obtained is logged out at once. Every
// login and every logout completes exactly once, on the main loop and never inside the call that
// started it: a login with error code 0 when signed in, kLoginErrorEmptyCredentials when there is
// no block or it gave no id or password, the service's code when it refused, or
// kLoginErrorCancelled when a newer login or a logout came before the answer; a logout always with
// code 0, signed in or not.
//
// Connection-status blocks are registered by key and priority (hook_list.h) and hear every
// change on the main loop. While signed in, the status is kConnecting whenever the relay cannot
// be reached, and kConnected again once it answers. When the relay no longer knows the session
// (it lost its state), the service signs in again by itself: it asks the login-information
// block, keeps the person and goes on polling where it stopped, so nothing sent meanwhile is
// missed; a try that gets no answer is made again after a growing wait, for as long as it takes,
// and one the relay refuses for a while is made again once the wait it names is over.
// A relay that cannot be reached never ends the session. A status of kForceLogout (the account
// signed in elsewhere) or kAutoConnectFailed (the relay refused the new sign-in, or ended the
// session with another code) comes from the service and means the session is gone.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/messaging/hook_list.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/kits/messaging/person.h"
#include "platform/kits/messaging/session.h"

namespace kits::messaging {

enum class ConnectionStatus : int {
  kConnected = 0,
  kConnecting = 1,
  kDisconnected = 2,  // a login failed
  kSignedOut = 3,
  kForceLogout = 1000,        // the account signed in on another device
  kAutoConnectFailed = 1007,  // the relay refused to take the session up again
};

class LoginService;
namespace testing {
void injectConnectionStatus(ConnectionStatus status);
}  // namespace testing

// What the application answers when the kit asks how to sign in.
struct LoginInfo {
  bool success = false;
  std::string loginId;
  std::string password;
  std::string displayName;
};

class LoginService : public std::enable_shared_from_this<LoginService> {
 public:
  // The relay's limit on a display name, in bytes.
  static constexpr size_t kMaxDisplayNameBytes = 256;
  using LoginInfoReply = std::function<void(const LoginInfo& info)>;
  // Asked at each login; it must call `reply` once (at once or later).
  using FetchLoginInfoBlock = std::function<void(LoginInfoReply reply)>;
  using Completion = std::function<void(const Error& error)>;
  using ConnectionStatusBlock = std::function<void(ConnectionStatus status)>;

  // The core hears a session begin (the person is set, the token held) and end.
  using SessionBlock = std::function<void()>;

  explicit LoginService(std::shared_ptr<internal::Session> session)
      : session_(std::move(session)) {}

  LoginService(const LoginService&) = delete;
  LoginService& operator=(const LoginService&) = delete;

  void setFetchLoginInfoBlock(FetchLoginInfoBlock block) { fetchLoginInfo_ = std::move(block); }
  // A failed login leaves an earlier session as it was.
  void asyncLoginWithCompletion(Completion completion);
  void asyncLogoutWithCompletion(Completion completion);

  // A login has started and not yet completed.
  bool isLoginInFlight() const { return loginInFlight_; }
  bool isCurrentLogined() const { return session_->person.has_value(); }
  const std::optional<Person>& currentLoginedPerson() const { return session_->person; }
  ConnectionStatus connectionStatus() const { return status_; }
  // Readies the kit for `person` ahead of a login: while nobody is signed in, what the device
  // kept for them (conversations, messages, tribes, settings, profiles) reads at once, before any
  // relay answers. Nothing is sent: a send waits for the sign-in. A login of someone else, or a
  // logout, closes it again. False for a person without an id.
  bool preLogin(const Person& person);

  void addConnectionStatusChangedBlock(ConnectionStatusBlock block, const std::string& key,
                                       int priority);
  void removeConnectionStatusChangedBlockForKey(const std::string& key);

  // The core opens the person's store when the kit is readied for them.
  using PreLoginBlock = std::function<void(const std::string& personId)>;

  void setSessionBlocks(SessionBlock started, SessionBlock ended) {
    sessionStarted_ = std::move(started);
    sessionEnded_ = std::move(ended);
  }
  void setPreLoginBlock(PreLoginBlock block) { preLogin_ = std::move(block); }
  // The relay ended the session with `code` (1000 signed in elsewhere, 1001 forgotten, else
  // lost).
  void sessionLost(int code);
  // The relay's line went away or came back.
  void linkChanged(bool online);

 private:
  friend void testing::injectConnectionStatus(ConnectionStatus status);

  // The relay's code, the session's token (code 0) and, for a refusal for a while, the seconds
  // until trying again.
  using LoginAnswered = std::function<void(int code, const std::string& token, double retryAfter)>;

  void loginWith(uint64_t attempt, const LoginInfo& info);
  // Queues a login request; `wanted` is asked when it is sent and when it is answered, and only a
  // wanted one hears its answer (an unwanted session is logged out at once).
  void queueLogin(const LoginInfo& info, std::function<bool()> wanted, LoginAnswered answered);
  void sendQueuedLogin();
  // Signing in again by itself after the relay forgot the session.
  void signInAgain(uint64_t generation);
  void signedInAgain(uint64_t generation, int code, const std::string& token, double retryAfter);
  void serviceAnswered(const std::string& loginId, int code, const std::string& token,
                       double retryAfter);
  // Forgets the person and the token, telling the core.
  void endSession();
  // Closes the store readied for someone other than `personId` (anyone, when empty), unless
  // someone is signed in.
  void closeReadiedStore(const std::string& personId);
  // Completes the login in flight with `error` on a later turn.
  void finishLogin(Error error);
  // Records `status` and tells the blocks on a later turn.
  void setStatus(ConnectionStatus status);
  // The service changed the status by itself (tests drive this).
  void serviceChangedStatus(ConnectionStatus status);

  std::shared_ptr<internal::Session> session_;
  FetchLoginInfoBlock fetchLoginInfo_;
  SessionBlock sessionStarted_;
  SessionBlock sessionEnded_;
  PreLoginBlock preLogin_;
  ConnectionStatus status_ = ConnectionStatus::kSignedOut;
  HookList<ConnectionStatusBlock> statusBlocks_;
  uint64_t attempt_ = 0;  // the login in flight, when pendingLogin_ is set
  Completion pendingLogin_;
  bool loginInFlight_ = false;
  // Logins to send, each once the relay has answered the one before.
  struct QueuedLogin {
    LoginInfo info;
    std::function<bool()> wanted;
    LoginAnswered answered;
  };
  std::deque<QueuedLogin> queuedLogins_;
  bool loginRequestInFlight_ = false;
  uint64_t reconnect_ = 0;  // the sign-in again under way; bumped to drop it
  int reconnectFailures_ = 0;
};

}  // namespace kits::messaging
