#include "platform/kits/messaging/login_service.h"

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"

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
  queuedLogin_ = QueuedLogin{attempt, info};
  sendQueuedLogin();
}

void LoginService::sendQueuedLogin() {
  // One login request at a time, so the relay sees them in the order they were made: a late
  // answer to a superseded login must not end the session of a newer one.
  if (loginRequestInFlight_ || !queuedLogin_) return;
  QueuedLogin queued = std::move(*queuedLogin_);
  queuedLogin_.reset();
  if (!loginInFlight_ || queued.attempt != attempt_) return;
  loginRequestInFlight_ = true;
  // A connection without a token: the relay makes a new session.
  auto relay = std::make_shared<internal::RelayConnection>(session_->relay->address());
  relay->call("POST", "/login",
              base::Value{{"id", queued.info.loginId},
                          {"password", queued.info.password},
                          {"name", queued.info.displayName}},
              [weak = weak_from_this(), attempt = queued.attempt, loginId = queued.info.loginId,
               relay](const internal::RelayConnection::Reply& reply) {
                auto self = weak.lock();
                if (!self) return;
                self->loginRequestInFlight_ = false;
                std::string token;
                if (reply.code == 0 && reply.data.is_object() && reply.data["token"].is_string()) {
                  token = reply.data["token"].get<std::string>();
                }
                if (self->loginInFlight_ && attempt == self->attempt_) {
                  self->serviceAnswered(loginId, reply.code == 0 && token.empty() ? -1 : reply.code,
                                        token);
                } else if (!token.empty()) {
                  // Nobody waits for this session any more; it is not left open at the relay.
                  relay->setToken(token);
                  relay->call("POST", "/logout", base::Value::object(), nullptr);
                }
                self->sendQueuedLogin();
              });
}

void LoginService::serviceAnswered(const std::string& loginId, int code, const std::string& token) {
  if (code == 0) {
    if (session_->person) endSession();
    session_->person = Person(loginId, session_->appKey);
    session_->relay->setToken(token);
    if (sessionStarted_) sessionStarted_();
    setStatus(ConnectionStatus::kConnected);
    finishLogin(Error{kLoginErrorDomain, 0, ""});
    return;
  }
  setStatus(session_->person ? ConnectionStatus::kConnected : ConnectionStatus::kDisconnected);
  std::string message = code == kLoginErrorWrongPassword   ? "wrong password"
                        : code == kLoginErrorNoSuchAccount ? "no such account"
                        : code == -1                       ? "the messaging service did not answer"
                                                           : "the messaging service refused";
  finishLogin(loginError(code, message));
}

void LoginService::endSession() {
  if (!session_->person) return;
  if (sessionEnded_) sessionEnded_();
  session_->relay->stopPolling();
  session_->relay->setToken("");
  session_->person.reset();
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
  bool wasSignedIn = session_->person.has_value();
  if (wasSignedIn) {
    // Tells the relay on a best-effort basis; the session ends here whatever it answers.
    session_->relay->call("POST", "/logout", base::Value::object(), nullptr);
    endSession();
    setStatus(ConnectionStatus::kSignedOut);
  }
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
    endSession();
  }
  setStatus(status);
}

void LoginService::sessionLost(int code) {
  // A sign-in of ours is at the relay and will replace the session: the relay ending the older
  // one meanwhile (its own doing when the account is the same) is no news to tell, and must not
  // cancel that sign-in.
  if (loginRequestInFlight_) {
    endSession();
    return;
  }
  serviceChangedStatus(code == static_cast<int>(ConnectionStatus::kForceLogout)
                           ? ConnectionStatus::kForceLogout
                           : ConnectionStatus::kAutoConnectFailed);
}

}  // namespace kits::messaging
