// The messaging kit's login service: who is signed in, signing in and out, and the connection
// status.
//
// Signing in asks the login-information block for the login id, password and display name,
// then checks them with the service (messaging_server.h). Every login and every logout completes
// exactly once, on the main loop and never inside the call that started it: a login with error
// code 0 when signed in, kLoginErrorEmptyCredentials when there is no block or it gave no id or
// password, the service's code when it refused, or kLoginErrorCancelled when a newer login or a
// logout came before the answer; a logout always with code 0, signed in or not.
//
// Connection-status blocks are registered by key and priority (hook_list.h) and hear every
// change on the main loop. A status of kForceLogout or kAutoConnectFailed comes from the service
// and means the session is gone.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/messaging/hook_list.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/kits/messaging/person.h"

namespace kits::messaging {

enum class ConnectionStatus : int {
  kConnected = 0,
  kConnecting = 1,
  kDisconnected = 2,  // a login failed
  kSignedOut = 3,
  kForceLogout = 1000,        // the account signed in on another device
  kAutoConnectFailed = 1007,  // the connection was lost and could not be made again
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
  using LoginInfoReply = std::function<void(const LoginInfo& info)>;
  // Asked at each login; it must call `reply` once (at once or later).
  using FetchLoginInfoBlock = std::function<void(LoginInfoReply reply)>;
  using Completion = std::function<void(const Error& error)>;
  using ConnectionStatusBlock = std::function<void(ConnectionStatus status)>;

  explicit LoginService(std::string appKey) : appKey_(std::move(appKey)) {}

  LoginService(const LoginService&) = delete;
  LoginService& operator=(const LoginService&) = delete;

  void setFetchLoginInfoBlock(FetchLoginInfoBlock block) { fetchLoginInfo_ = std::move(block); }
  // A failed login leaves an earlier session as it was.
  void asyncLoginWithCompletion(Completion completion);
  void asyncLogoutWithCompletion(Completion completion);

  bool isCurrentLogined() const { return person_.has_value(); }
  const std::optional<Person>& currentLoginedPerson() const { return person_; }
  ConnectionStatus connectionStatus() const { return status_; }

  void addConnectionStatusChangedBlock(ConnectionStatusBlock block, const std::string& key,
                                       int priority);
  void removeConnectionStatusChangedBlockForKey(const std::string& key);

 private:
  friend void testing::injectConnectionStatus(ConnectionStatus status);

  void loginWith(uint64_t attempt, const LoginInfo& info);
  void serviceAnswered(const std::string& loginId, int code);
  // Completes the login in flight with `error` on a later turn.
  void finishLogin(Error error);
  // Records `status` and tells the blocks on a later turn.
  void setStatus(ConnectionStatus status);
  // The service changed the status by itself (tests drive this).
  void serviceChangedStatus(ConnectionStatus status);

  std::string appKey_;
  FetchLoginInfoBlock fetchLoginInfo_;
  std::optional<Person> person_;
  ConnectionStatus status_ = ConnectionStatus::kSignedOut;
  HookList<ConnectionStatusBlock> statusBlocks_;
  uint64_t attempt_ = 0;  // the login in flight, when pendingLogin_ is set
  Completion pendingLogin_;
  bool loginInFlight_ = false;
};

}  // namespace kits::messaging
