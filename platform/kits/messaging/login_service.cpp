#include "platform/kits/messaging/login_service.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/keychain.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"

namespace kits::messaging {
namespace {

// The keychain's service for the relay's device cookies, one item per account.
constexpr const char* kDeviceCookieService = "kits.messaging.device";

std::string deviceCookie(const std::string& loginId) {
  return base::Keychain::shared().read(kDeviceCookieService, loginId).value_or("");
}

// Keeps the cookie a sign-in brought, unless it is the one the sign-in `sent`; a cookie that cannot
// be kept only costs the device its own count at the next sign-in.
void keepDeviceCookie(const std::string& loginId, const base::Value& data,
                      const std::string& sent) {
  if (!data.is_object() || !data["device"].is_string()) return;
  const std::string& cookie = data["device"].get_ref<const std::string&>();
  if (cookie.empty() || cookie == sent) return;
  if (base::Keychain::shared().set(kDeviceCookieService, loginId, cookie) !=
      base::KeychainStatus::kSuccess) {
    base::logWarning("messaging: the keychain did not keep the device's cookie");
  }
}

// The seconds a refusal for a while names (at least one).
double retryAfterOf(const internal::RelayConnection::Reply& reply) {
  if (reply.code != kLoginErrorTooManyAttempts || !reply.data.is_object()) return 0;
  const base::Value& wait = reply.data["retryAfter"];
  double seconds = wait.is_number() ? wait.get<double>() : 0;
  return std::isfinite(seconds) ? std::max(seconds, 1.0) : 1.0;
}

}  // namespace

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
  // What the device kept for another person is not theirs to see while this login waits.
  closeReadiedStore(info.loginId);
  setStatus(ConnectionStatus::kConnecting);
  queueLogin(
      info, [this, attempt] { return loginInFlight_ && attempt == attempt_; },
      [this, loginId = info.loginId](int code, const std::string& token, double retryAfter) {
        serviceAnswered(loginId, code, token, retryAfter);
      });
}

void LoginService::queueLogin(const LoginInfo& info, std::function<bool()> wanted,
                              LoginAnswered answered) {
  queuedLogins_.push_back(QueuedLogin{info, std::move(wanted), std::move(answered)});
  sendQueuedLogin();
}

void LoginService::sendQueuedLogin() {
  // One login request at a time, so the relay sees them in the order they were made: a late
  // answer to a superseded login must not end the session of a newer one.
  while (!queuedLogins_.empty() && !queuedLogins_.front().wanted()) queuedLogins_.pop_front();
  if (loginRequestInFlight_ || queuedLogins_.empty()) return;
  QueuedLogin queued = std::move(queuedLogins_.front());
  queuedLogins_.pop_front();
  loginRequestInFlight_ = true;
  // A connection without a token: the relay makes a new session.
  auto relay = std::make_shared<internal::RelayConnection>(session_->relay->address());
  base::Value request{{"id", queued.info.loginId},
                      {"password", queued.info.password},
                      {"name", base::utf8Prefix(queued.info.displayName, kMaxDisplayNameBytes)}};
  std::string cookie = deviceCookie(queued.info.loginId);
  if (!cookie.empty()) request["device"] = cookie;
  relay->call("POST", "/login", request,
              [weak = weak_from_this(), queued, relay,
               cookie](const internal::RelayConnection::Reply& reply) {
                auto self = weak.lock();
                if (!self) return;
                self->loginRequestInFlight_ = false;
                std::string token;
                if (reply.code == 0 && reply.data.is_object() && reply.data["token"].is_string()) {
                  token = reply.data["token"].get<std::string>();
                }
                if (reply.code == 0) keepDeviceCookie(queued.info.loginId, reply.data, cookie);
                if (queued.wanted()) {
                  int code = reply.code == 0 && token.empty() ? -1 : reply.code;
                  if (code == internal::RelayConnection::kNoAnswer && reply.status >= 500) {
                    code = kLoginErrorUnavailable;
                  }
                  queued.answered(code, token, retryAfterOf(reply));
                } else if (!token.empty()) {
                  // Nobody waits for this session any more; it is not left open at the relay.
                  relay->setToken(token);
                  relay->call("POST", "/logout", base::Value::object(), nullptr);
                }
                self->sendQueuedLogin();
              });
}

void LoginService::serviceAnswered(const std::string& loginId, int code, const std::string& token,
                                   double retryAfter) {
  if (code == 0) {
    if (session_->person) endSession();
    session_->person = Person(loginId, session_->appKey);
    session_->relay->setToken(token);
    if (sessionStarted_) sessionStarted_();
    setStatus(ConnectionStatus::kConnected);
    finishLogin(Error{kLoginErrorDomain, 0, ""});
    return;
  }
  // An earlier session stays, connected or on its way back.
  setStatus(!session_->person             ? ConnectionStatus::kDisconnected
            : session_->relay->isOnline() ? ConnectionStatus::kConnected
                                          : ConnectionStatus::kConnecting);
  std::string message = code == kLoginErrorWrongPassword     ? "wrong password"
                        : code == kLoginErrorNoSuchAccount   ? "no such account"
                        : code == kLoginErrorTooManyAttempts ? "too many attempts; try again later"
                        : code == -1                     ? "the messaging service did not answer"
                        : code == kLoginErrorUnavailable ? "the messaging service is busy"
                                                         : "the messaging service refused";
  Error error = loginError(code, message);
  error.retryAfterSeconds = retryAfter;
  finishLogin(std::move(error));
}

void LoginService::endSession() {
  ++reconnect_;
  if (!session_->person) return;
  if (sessionEnded_) sessionEnded_();
  session_->relay->stopPolling();
  session_->relay->setToken("");
  session_->person.reset();
}

bool LoginService::preLogin(const Person& person) {
  if (person.personId().empty()) return false;
  if (!session_->person && preLogin_) preLogin_(person.personId());
  return true;
}

void LoginService::closeReadiedStore(const std::string& personId) {
  if (session_->person || !session_->hasStore() || session_->storeOwner == personId) return;
  if (sessionEnded_) sessionEnded_();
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
  } else {
    closeReadiedStore("");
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
  if (code == internal::RelayConnection::kNoSession && session_->person && fetchLoginInfo_) {
    base::logLine(base::LogLevel::kInfo,
                  "messaging: the relay forgot the session; signing in again");
    if (status_ != ConnectionStatus::kConnecting) setStatus(ConnectionStatus::kConnecting);
    reconnectFailures_ = 0;
    signInAgain(++reconnect_);
    return;
  }
  if (code == static_cast<int>(ConnectionStatus::kForceLogout)) {
    base::logLine(base::LogLevel::kInfo, "messaging: the account signed in elsewhere");
    serviceChangedStatus(ConnectionStatus::kForceLogout);
    return;
  }
  base::logWarning("messaging: the relay ended the session (" + std::to_string(code) + ")");
  serviceChangedStatus(ConnectionStatus::kAutoConnectFailed);
}

void LoginService::linkChanged(bool online) {
  if (!session_->person || loginInFlight_) return;
  if (online) {
    base::logLine(base::LogLevel::kInfo, "messaging: the relay answers again");
    if (status_ == ConnectionStatus::kConnecting) setStatus(ConnectionStatus::kConnected);
    return;
  }
  base::logWarning("messaging: the relay cannot be reached; trying again");
  if (status_ == ConnectionStatus::kConnected) setStatus(ConnectionStatus::kConnecting);
}

void LoginService::signInAgain(uint64_t generation) {
  auto replied = std::make_shared<bool>(false);
  fetchLoginInfo_([weak = weak_from_this(), generation, replied](const LoginInfo& info) {
    if (*replied) return;
    *replied = true;
    auto self = weak.lock();
    if (!self || generation != self->reconnect_ || !self->session_->person) return;
    // Only the person of the session: another one is a login of its own.
    if (!info.success || info.password.empty() ||
        info.loginId != self->session_->person->personId()) {
      self->signedInAgain(generation, kLoginErrorEmptyCredentials, "", 0);
      return;
    }
    self->queueLogin(
        info,
        [self = self.get(), generation] {
          return generation == self->reconnect_ && self->session_->person.has_value();
        },
        [self = self.get(), generation](int code, const std::string& token, double retryAfter) {
          self->signedInAgain(generation, code, token, retryAfter);
        });
  });
}

void LoginService::signedInAgain(uint64_t generation, int code, const std::string& token,
                                 double retryAfter) {
  if (code == 0) {
    base::logLine(base::LogLevel::kInfo, "messaging: signed in again");
    session_->relay->resume(token);
    setStatus(ConnectionStatus::kConnected);
    return;
  }
  // No answer is no refusal, nor is a relay that cannot sign in now: it is away, and the sign-in
  // waits for it as the poll does. A refusal for a while is none either: the sign-in waits as
  // long as the relay says.
  if (code == internal::RelayConnection::kNoAnswer || code == kLoginErrorUnavailable ||
      code == kLoginErrorTooManyAttempts) {
    double wait = retryAfter;
    if (code != kLoginErrorTooManyAttempts) {
      wait = internal::RelayConnection::retryDelay(++reconnectFailures_);
    } else {
      base::logLine(base::LogLevel::kInfo, "messaging: the relay refuses signing in again for " +
                                               base::numberText(wait) + " s; waiting");
    }
    base::dispatchAfter(wait, [weak = weak_from_this(), generation] {
      auto self = weak.lock();
      if (self && generation == self->reconnect_) self->signInAgain(generation);
    });
    return;
  }
  base::logWarning("messaging: signing in again failed (" + std::to_string(code) +
                   "); the session is lost");
  serviceChangedStatus(ConnectionStatus::kAutoConnectFailed);
}

}  // namespace kits::messaging
