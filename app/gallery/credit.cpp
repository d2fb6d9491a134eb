// Gallery entries of the credit screens: the balance with the server's packages, the recharge
// with Alipay alone and with WeChat Pay chosen, and each payment outcome as its HUD. The
// recharge is opened from the balance screen's first price, as the user opens it; the paying
// application answers through the "payment.result" setting and returns by URL.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/base/settings.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/credit/TVLCreditRechargeVC.h"

namespace client {
namespace {

constexpr const char* kWeChatScheme = "weixin";
constexpr const char* kPaymentResultSetting = "payment.result";

std::shared_ptr<TVLCreditManagerVC> balance(GalleryStage& stage) {
  auto screen = std::make_shared<TVLCreditManagerVC>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->creditLists().empty(); });
  return screen;
}

// The recharge of the first package; WeChat counts as installed when `withWeChat`.
std::shared_ptr<TVLCreditRechargeVC> recharge(GalleryStage& stage, bool withWeChat) {
  auto screen = balance(stage);
  auto cell = std::dynamic_pointer_cast<TVLCreditRechargeCell>(
      screen->creditListTableV()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
  if (!cell) return nullptr;
  ui::Application& application = ui::Application::sharedApplication();
  if (withWeChat) application.registerURLHandler(kWeChatScheme, [](const auto&) { return true; });
  screen->goCharge(cell->creditLab);
  auto rechargeScreen = std::dynamic_pointer_cast<TVLCreditRechargeVC>(
      screen->navigationController()->topViewController());
  if (rechargeScreen) rechargeScreen->view()->layoutIfNeeded();
  if (withWeChat) application.unregisterURLHandler(kWeChatScheme);
  stage.settle();
  return rechargeScreen;
}

void rechargeWithWeChat(GalleryStage& stage) {
  auto screen = recharge(stage, true);
  if (!screen) return;
  screen->didSelectRowAtIndexPath(screen->creditListTableV(), ui::IndexPath::indexPathForRow(0, 2));
}

// Pays, the paying application answering `result`, and waits for the outcome's HUD.
void paid(GalleryStage& stage, const std::string& result) {
  auto screen = recharge(stage, false);
  if (!screen) return;
  base::Settings& settings = base::Settings::shared();
  std::string answer = settings.string(kPaymentResultSetting);
  settings.set(kPaymentResultSetting, result);
  screen->pay();
  stage.waitUntil([&] { return !screen->isPaying(); });
  settings.set(kPaymentResultSetting, answer);
  stage.settle();
}

}  // namespace

void registerCreditEntries(GalleryRegistry& registry) {
  registry.add({"credit_balance", "credit balance: the balance and the recharge packages",
                [](GalleryStage& stage) { balance(stage); }});
  registry.add({"credit_recharge", "credit recharge: the package, Alipay alone",
                [](GalleryStage& stage) { recharge(stage, false); }});
  registry.add({"credit_recharge_wechat", "credit recharge: WeChat installed and chosen",
                rechargeWithWeChat});
  registry.add({"credit_recharge_success", "credit recharge: the payment went through",
                [](GalleryStage& stage) { paid(stage, "success"); }});
  registry.add({"credit_recharge_cancelled", "credit recharge: the payment was cancelled",
                [](GalleryStage& stage) { paid(stage, "cancel"); }});
  registry.add({"credit_recharge_failed", "credit recharge: the payment failed",
                [](GalleryStage& stage) { paid(stage, "fail"); }});
}

}  // namespace client
