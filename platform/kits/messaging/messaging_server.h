// The messaging service's side, kept in memory for this process: its accounts. A login is
// checked here. With "messaging.open_registration" on (the default, so the runnable client can
// sign in to a service that does not exist here) an unknown name becomes an account with the
// first password it signs in with; later logins must give that password. Passwords are never
// logged. The accounts are forgotten at a relaunch, so each test starts with none.
// Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kits::messaging::internal {

class MessagingServer {
 public:
  static MessagingServer& shared();

  MessagingServer(const MessagingServer&) = delete;
  MessagingServer& operator=(const MessagingServer&) = delete;

  void addAccount(const std::string& name, const std::string& password);
  // 0, kLoginErrorWrongPassword or kLoginErrorNoSuchAccount.
  int checkLogin(const std::string& name, const std::string& password);

 private:
  MessagingServer() = default;

  std::mutex mu_;
  std::map<std::string, std::string> accounts_;  // name -> password
};

}  // namespace kits::messaging::internal
