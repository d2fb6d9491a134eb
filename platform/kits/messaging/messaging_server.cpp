/*
 * Keeps the process's accounts behind one mutex; the process-wide reset block empties them.
 */
#include "platform/kits/messaging/messaging_server.h"

#include "platform/base/process_wide.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/messaging_error.h"

namespace kits::messaging::internal {

MessagingServer& MessagingServer::shared() {
  static MessagingServer& instance = base::processWide(new MessagingServer, [](auto& server) {
    std::lock_guard lock(server.mu_);
    server.accounts_.clear();
  });
  return instance;
}

void MessagingServer::addAccount(const std::string& name, const std::string& password) {
  std::lock_guard lock(mu_);
  accounts_[name] = password;
}

int MessagingServer::checkLogin(const std::string& name, const std::string& password) {
  // The setting is read before the lock is taken. With it on, an unknown name "n" with password
  // "p" becomes an account and succeeds, and a later "n"/"q" gets kLoginErrorWrongPassword. With
  // it off, an unknown name gets kLoginErrorNoSuchAccount.
  bool open = base::Settings::shared().flag("messaging.open_registration");
  std::lock_guard lock(mu_);
  auto it = accounts_.find(name);
  if (it == accounts_.end()) {
    if (!open) return kLoginErrorNoSuchAccount;
    accounts_[name] = password;
    return 0;
  }
  return it->second == password ? 0 : kLoginErrorWrongPassword;
}

}  // namespace kits::messaging::internal
