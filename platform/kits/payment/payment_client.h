// The payment client: pays a charge that the application server made, in the paying application
// the charge names, and reports "success", "cancel" or "fail". A charge is an object with a
// non-empty "id" and a "channel" of "alipay" or "wx"; the rest is the paying service's.
//
// As on the phone, the paying application opens this one again with a return URL,
// "<return scheme>://pay?charge=<id>&result=<result>", which the application offers to
// handleOpenURL() before anything else. The paying applications are simulated: the
// "payment.result" setting is what they answer ("success", "cancel" or "fail"; empty: they never
// come back, and a test returns with kits::testing::paymentReturnURL).
//
// Every payment completes exactly once, on the main loop and never inside createPayment: with the
// returned result, with "fail" for a charge it cannot pay, or with "cancel" when a newer payment
// replaces it before its application returned. Charges never reach the log.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/error.h"

namespace ui {
class ViewController;
}  // namespace ui

namespace kits {

namespace testing {
std::string paymentReturnURL(const std::string& result);
}  // namespace testing

inline constexpr const char* kPaymentResultSuccess = "success";
inline constexpr const char* kPaymentResultCancel = "cancel";
inline constexpr const char* kPaymentResultFail = "fail";

inline constexpr const char* kPaymentErrorDomain = "kits.payment";

enum class PaymentErrorCode {
  kInvalidCharge = 0,    // not a charge object, or it lacks an id or a known channel
  kInvalidScheme = 1,    // no return scheme
  kAppNotInstalled = 2,  // the paying application is absent ("payment.not_installed")
  kCancelled = 3,        // the user cancelled in the paying application
  kFailed = 4,           // the paying application refused the payment
  kUnknown = 5,          // the return URL carried no result the client knows
};

class PaymentClient {
 public:
  // `error` is set for every result but "success".
  using Completion =
      std::function<void(const std::string& result, const std::optional<Error>& error)>;

  static PaymentClient& shared();

  PaymentClient(const PaymentClient&) = delete;
  PaymentClient& operator=(const PaymentClient&) = delete;

  // With debug on the client logs its steps (never a charge).
  void setDebugMode(bool enabled) { debug_ = enabled; }
  bool debugMode() const { return debug_; }

  // Pays `charge` (the server's charge object, passed on unread by the application).
  // `viewController` is where the paying pages would be presented (held for nothing here);
  // `scheme` is the scheme the paying application returns to.
  void createPayment(const base::Value& charge,
                     const std::shared_ptr<ui::ViewController>& viewController,
                     const std::string& scheme, Completion completion);

  // Claims a payment return: a "pay" URL in a scheme given to createPayment in this process.
  // A claimed return of the payment in flight completes it, through `completion` when one is
  // given, else through the completion given to createPayment.
  bool handleOpenURL(const std::string& url, Completion completion = nullptr);

  // Channels whose paying application is absent, from "payment.not_installed" (comma-separated:
  // "alipay", "wx").
  static bool isInstalled(const std::string& channel);

 private:
  struct Pending {
    std::string chargeId;
    std::string scheme;
    Completion completion;
  };

  PaymentClient() = default;
  void reset();
  static void completeLater(Completion completion, std::string result, std::optional<Error> error);

  bool debug_ = false;
  std::set<std::string> schemes_;
  std::optional<Pending> pending_;

  friend std::string testing::paymentReturnURL(const std::string& result);
};

namespace testing {
// The URL the paying application of the payment in flight returns with, answering `result`; ""
// when no payment is in flight.
std::string paymentReturnURL(const std::string& result);
}  // namespace testing

}  // namespace kits
