/*
 * Runs one payment at a time. createPayment checks the charge, the scheme and the channel's
 * installation, remembers the scheme, and records the charge id, scheme and completion as the
 * pending payment. When the "payment.result" setting is non-empty, it hands the application a
 * return URL at once. handleOpenURL claims "pay" URLs in remembered schemes and completes the
 * pending payment when the scheme and charge id match. Every completion is posted to the main loop
 * by completeLater. The shared instance is given to base::processWide with a callback that calls
 * reset.
 */
#include "platform/kits/payment/payment_client.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/kits/app_url.h"

namespace kits {
namespace {

constexpr const char* kReturnHost = "pay";

Error paymentError(PaymentErrorCode code, std::string message) {
  return Error{kPaymentErrorDomain, static_cast<int>(code), std::move(message)};
}

// What a result text from the paying application means.
std::optional<Error> errorForResult(const std::string& result) {
  // Any other text, the empty one included, gives kUnknown.
  if (result == kPaymentResultSuccess) return std::nullopt;
  if (result == kPaymentResultCancel) {
    return paymentError(PaymentErrorCode::kCancelled, "the user cancelled the payment");
  }
  if (result == kPaymentResultFail) {
    return paymentError(PaymentErrorCode::kFailed, "the payment was refused");
  }
  return paymentError(PaymentErrorCode::kUnknown, "the paying application gave no result");
}

}  // namespace

PaymentClient& PaymentClient::shared() {
  static PaymentClient& instance =
      base::processWide(new PaymentClient, [](auto& client) { client.reset(); });
  return instance;
}

void PaymentClient::reset() {
  debug_ = false;
  schemes_.clear();
  pending_.reset();
}

bool PaymentClient::isInstalled(const std::string& channel) {
  // Wrapping the list in commas and removing spaces makes only whole entries match: "alipay, wx"
  // becomes ",alipay,wx,", which contains ",wx,". An empty setting counts every named channel as
  // installed.
  std::string list = "," + base::Settings::shared().string("payment.not_installed") + ",";
  std::erase(list, ' ');
  return list.find("," + channel + ",") == std::string::npos;
}

void PaymentClient::createPayment(const base::Value& charge,
                                  const std::shared_ptr<ui::ViewController>& viewController,
                                  const std::string& scheme, Completion completion) {
  // The payment in flight gets "cancel" before the new charge is even checked, so it is cancelled
  // even when the new one then fails.
  if (pending_) {
    Pending replaced = std::move(*pending_);
    pending_.reset();
    completeLater(std::move(replaced.completion), kPaymentResultCancel,
                  paymentError(PaymentErrorCode::kCancelled, "replaced by a newer payment"));
  }

  std::string id = charge.is_object() ? base::stringValue(charge, "id") : "";
  std::string channel = charge.is_object() ? base::stringValue(charge, "channel") : "";
  std::optional<Error> error;
  // Checks run in order (charge, then scheme, then installation), and only the first failure is
  // reported.
  if (id.empty() || (channel != "alipay" && channel != "wx")) {
    error = paymentError(PaymentErrorCode::kInvalidCharge, "the charge cannot be paid");
  } else if (scheme.empty()) {
    error = paymentError(PaymentErrorCode::kInvalidScheme, "no return scheme");
  } else if (!isInstalled(channel)) {
    error =
        paymentError(PaymentErrorCode::kAppNotInstalled, "the paying application is not installed");
  }
  if (error) {
    if (debug_) base::logLine(base::LogLevel::kDebug, "payment: " + error->message);
    // A refused charge leaves nothing pending, and its scheme is not remembered.
    completeLater(std::move(completion), kPaymentResultFail, std::move(error));
    return;
  }

  // Schemes stay remembered until reset, so later returns in them are claimed even when nothing is
  // pending.
  schemes_.insert(scheme);
  pending_ = Pending{id, scheme, std::move(completion)};
  if (debug_) base::logLine(base::LogLevel::kDebug, "payment: opening the " + channel + " app");

  // The simulated paying application answers by opening this one again.
  std::string answer = base::Settings::shared().string("payment.result");
  // An empty answer leaves the payment pending until a return URL reaches handleOpenURL.
  if (answer.empty()) return;
  internal::returnToApplication(
      AppURL{scheme, kReturnHost, {{"charge", id}, {"result", answer}}}.text());
}

bool PaymentClient::handleOpenURL(const std::string& text, Completion completion) {
  auto url = AppURL::parse(text);
  // Returning false leaves the URL to other handlers. A claimed URL whose scheme or charge does
  // not match the pending payment still returns true, but it completes nothing.
  if (!url || url->host != kReturnHost || schemes_.count(url->scheme) == 0) return false;
  if (!pending_ || pending_->scheme != url->scheme || url->value("charge") != pending_->chargeId) {
    base::logWarning("payment: a return for no payment in flight");
    return true;
  }
  Pending done = std::move(*pending_);
  pending_.reset();
  std::string result = url->value("result");
  std::optional<Error> error = errorForResult(result);
  // The reported result is normalized, while the error keeps its own code: "abc" is reported as
  // "fail" with kUnknown, and "fail" gives kFailed.
  if (result != kPaymentResultSuccess && result != kPaymentResultCancel)
    result = kPaymentResultFail;
  if (debug_) base::logLine(base::LogLevel::kDebug, "payment: " + result);
  // A completion passed here takes the place of the one given to createPayment, which is then not
  // called.
  completeLater(completion ? std::move(completion) : std::move(done.completion), result,
                std::move(error));
  return true;
}

void PaymentClient::completeLater(Completion completion, std::string result,
                                  std::optional<Error> error) {
  // With no completion, nothing is posted.
  if (!completion) return;
  base::dispatchMain([completion = std::move(completion), result = std::move(result),
                      error = std::move(error)] { completion(result, error); });
}

namespace testing {

std::string paymentReturnURL(const std::string& result) {
  PaymentClient& client = PaymentClient::shared();
  // Builds the same return URL that createPayment sends for the pending charge and scheme.
  if (!client.pending_) return "";
  return AppURL{client.pending_->scheme,
                kReturnHost,
                {{"charge", client.pending_->chargeId}, {"result", result}}}
      .text();
}

}  // namespace testing

}  // namespace kits
