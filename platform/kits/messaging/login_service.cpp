#include "platform/kits/messaging/login_service.h"

#include "platform/base/run_loop.h"
#include "platform/kits/messaging/messaging_server.h"

namespace kits::messaging {

void LoginService::asyncLoginWithCompletion(Completion completion) {
  if (loginInFlight_) finishLogin(loginError(kLoginErrorCancelled, "a newer login started"));
  uint64_t attempt = ++attempt_;
  loginInFlight_ = true;
  pendingLogin_ = std::move(completion);
  if (!fetchLoginInfo_) {
    finishLogin(loginError(kLoginErrorEmptyCredentials, "no login information"));
    return;
  }
  auto replied = std::make_shared<bool>(false);
  fetchLoginInfo_([weak = weak_from_this(), attempt, replied](const LoginInfo& info) {
    if (*replied) return;
    *replied = true;
    if (auto self = weak.lock()) self->loginWith(attempt, info);
  });
}

void LoginService::loginWith(uint64_t attempt, const LoginInfo& info) {
  if (!loginInFlight_ || attempt != attempt_) return;  // cancelled meanwhile
  if (!info.success || info.loginId.empty() || info.password.empty()) {
    finishLogin(loginError(kLoginErrorEmptyCredentials, "no login id or password"));
    return;
  }
  setStatus(ConnectionStatus::kConnecting);
  // The service answers on a later turn, as over the network.
  base::dispatchMain([weak = weak_from_this(), attempt, info] {
    auto self = weak.lock();
    if (!self || !self->loginInFlight_ || attempt != self->attempt_) return;
    int code = internal::MessagingServer::shared().checkLogin(info.loginId, info.password);
    self->serviceAnswered(info.loginId, code);
  });
}

void LoginService::serviceAnswered(const std::string& loginId, int code) {
  if (code == 0) {
    person_ = Person(loginId, appKey_);
    setStatus(ConnectionStatus::kConnected);
    finishLogin(Error{kLoginErrorDomain, 0, ""});
    return;
  }
  setStatus(person_ ? ConnectionStatus::kConnected : ConnectionStatus::kDisconnected);
  finishLogin(
      loginError(code, code == kLoginErrorWrongPassword ? "wrong password" : "no such account"));
}

void LoginService::finishLogin(Error error) {
  loginInFlight_ = false;
  Completion completion = std::move(pendingLogin_);
  pendingLogin_ = nullptr;
  if (!completion) return;
  base::dispatchMain(
      [completion = std::move(completion), error = std::move(error)] { completion(error); });
}

void LoginService::asyncLogoutWithCompletion(Completion completion) {
  if (loginInFlight_) finishLogin(loginError(kLoginErrorCancelled, "logged out"));
  bool wasSignedIn = person_.has_value();
  person_.reset();
  if (wasSignedIn) setStatus(ConnectionStatus::kSignedOut);
  if (!completion) return;
  base::dispatchMain([completion = std::move(completion)] {
    completion(Error{kLoginErrorDomain, 0, ""});
  });
}

void LoginService::addConnectionStatusChangedBlock(ConnectionStatusBlock block,
                                                   const std::string& key, int priority) {
  statusBlocks_.add(key, priority, std::move(block));
}

void LoginService::removeConnectionStatusChangedBlockForKey(const std::string& key) {
  statusBlocks_.remove(key);
}

void LoginService::setStatus(ConnectionStatus status) {
  status_ = status;
  base::dispatchMain([weak = weak_from_this(), status] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& block : self->statusBlocks_.blocks()) block(status);
  });
}

void LoginService::serviceChangedStatus(ConnectionStatus status) {
  if (status == ConnectionStatus::kForceLogout || status == ConnectionStatus::kAutoConnectFailed) {
    if (loginInFlight_) finishLogin(loginError(kLoginErrorCancelled, "the session was lost"));
    person_.reset();
  }
  setStatus(status);
}

}  // namespace kits::messaging
