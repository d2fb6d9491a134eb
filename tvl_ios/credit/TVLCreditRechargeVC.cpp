/*
 * Runs the recharge screen as a grouped table with one row per section. Section 0 shows the
 * package from the charge data, and each later section is one way to pay from payChannels().
 * Tapping a channel stores it in channel_ and reloads the table, and the last section's footer
 * holds the pay button. pay() raises paying_ and loads the charge request, which reads its
 * parameters through paramsForApi. On success the answer's "data" goes to the payment client,
 * whose result comes back to showPayResult; paying_ is lowered there or on a failed request.
 */
#include "tvl_ios/credit/TVLCreditRechargeVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/kits/payment/payment_client.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/credit/TVLChargeAmount.h"
#include "tvl_ios/credit/TVLCreditRechargeView.h"
#include "tvl_ios/credit/TVLCreditScreenBack.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Matches the 60-point height that the recharge view builds its rows with.
constexpr double kRowHeight = 60;
constexpr double kChannelsTitleFooterHeight = 45;
constexpr double kChannelGapFooterHeight = 10;
constexpr double kPayFooterHeight = 67;
// The paying applications return to the application's WeChat app id as a scheme.
constexpr const char* kReturnSchemeSetting = "share.wechat_app_id";

ui::Color background() {
  return rgbColor(247, 247, 247);
}

template <class Cell>
std::shared_ptr<Cell> creditRechargeNibObject(size_t index) {
  return std::static_pointer_cast<Cell>(TVLCreditRechargeViewNib().at(index));
}

// `format` filled with `value`, the value's text in red.
ui::AttributedString highlighted(const char* format, const base::Value& value) {
  return highlightStr(base::stringValue(value), base::format(format, value));
}

}  // namespace

TVLCreditRechargeVC::TVLCreditRechargeVC(const base::Value& chargeData)
    : chargeData_(std::make_unique<base::Value>(chargeData)) {}

TVLCreditRechargeVC::~TVLCreditRechargeVC() = default;

const std::shared_ptr<ui::TableView>& TVLCreditRechargeVC::creditListTableV() {
  if (!creditListTableV_) {
    ui::Rect bounds = view()->bounds();
    // The table starts 64 points down, under the navigation bar, and fills the rest: a
    // 667-point-high view gives a 603-point table.
    creditListTableV_ = std::make_shared<ui::TableView>(
        ui::Rect(0, 64, bounds.size.width, bounds.size.height - 64), ui::TableViewStyle::Grouped);
    creditListTableV_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                           ui::ViewAutoresizingFlexibleHeight);
    creditListTableV_->setBackgroundColor(background());
    auto self = selfAs<TVLCreditRechargeVC>();
    creditListTableV_->setDataSource(self);
    creditListTableV_->setDelegate(self);
  }
  return creditListTableV_;
}

const std::shared_ptr<TVLChargeAuthAPIManager>& TVLCreditRechargeVC::chargeAuthAPIManager() {
  return screenManager(chargeAuthAPIManager_);
}

const base::Value& TVLCreditRechargeVC::payChannels() {
  // The list is built once and cached, so hasWeChat_ must already be set on the first call; a
  // later change to it leaves the list as it is.
  if (!payChannels_) {
    payChannels_ = std::make_unique<base::Value>(base::Value::array());
    payChannels_->push_back(
        {{"channel", kTVLPayChannelAlipay}, {"channelName", "支付宝支付"}, {"icon", "chongzhi1"}});
    if (hasWeChat_) {
      payChannels_->push_back(
          {{"channel", kTVLPayChannelWechat}, {"channelName", "微信支付"}, {"icon", "chongzhi2"}});
    }
  }
  return *payChannels_;
}

void TVLCreditRechargeVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Set before the table is made and added, because the table's section count goes through
  // payChannels(), which fixes its list on first use.
  hasWeChat_ = ui::Application::sharedApplication().canOpenURL("weixin://");
  view()->setBackgroundColor(background());
  view()->addSubview(creditListTableV());
  initNavigationBar();
}

void TVLCreditRechargeVC::initNavigationBar() {
  createNavBarViewTitle("Tamblet充值", "", std::nullopt, &TVLBaseViewController::backAction,
                        nullptr);
}

void TVLCreditRechargeVC::backAction() {
  TVLCreditScreenBack(*this);
}

void TVLCreditRechargeVC::pay() {
  // paying_ stays raised until managerCallAPIDidFailed or showPayResult lowers it, so repeated
  // taps send only one request.
  if (paying_) return;
  // Money goes out as whole fen; a price that is not one is refused rather than rounded.
  if (!TVLAmountInFen(base::member(*chargeData_, "amount"))) {
    TVLLog::debug("支付金额 无效");
    showFailMessage("支付失败");
    return;
  }
  paying_ = true;
  chargeAuthAPIManager()->loadData();
}

base::Value TVLCreditRechargeVC::paramsForApi(RTAPIBaseManager&) {
  std::string ip = TVLComUtil::getIPAddress();
  // The amount goes in fen, or 0 if it is not a whole number of fen. channel_ is the last channel
  // tapped, and Alipay until another is tapped.
  return {{"channel", channel_},
          {"amount", TVLAmountInFen(base::member(*chargeData_, "amount")).value_or(0)},
          {"coin", base::member(*chargeData_, "coin")},
          {"ip", ip},
          {"subject", base::member(*chargeData_, "subject")},
          {"body", base::member(*chargeData_, "body")},
          {"userID", TVLUserPassport::getUserID()}};
}

void TVLCreditRechargeVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // The answer is printed as the request layer prints it: the charge stays masked.
  TVLLog::debug("%@", AIFAnswerConsoleText(manager.methodName(), &manager.fetchedRawData(), 0));
  // The callback holds the screen weakly: if the screen is gone when the payment ends, the result
  // is dropped and no HUD shows.
  std::weak_ptr<TVLCreditRechargeVC> weak = selfAs<TVLCreditRechargeVC>();
  // The answer's "data" is the charge handed to the payment client, together with the scheme the
  // paying application returns to.
  kits::PaymentClient::shared().createPayment(
      base::member(manager.fetchedRawData(), "data"), sharedController(),
      base::Settings::shared().string(kReturnSchemeSetting),
      [weak](const std::string& result, const std::optional<kits::Error>& error) {
        if (auto self = weak.lock()) self->showPayResult(result, error);
      });
}

void TVLCreditRechargeVC::managerCallAPIDidFailed(RTAPIBaseManager&) {
  // Lowered so the button works again; this failure shows the user no message, only the log line.
  paying_ = false;
  TVLLog::debug("支付参数 获取 失败");
}

void TVLCreditRechargeVC::showPayResult(const std::string& result,
                                        const std::optional<kits::Error>& error) {
  // Every payment result, whether success, cancel or failure, ends the payment and lets the button
  // start another.
  paying_ = false;
  if (result == kits::kPaymentResultSuccess) {
    showSuccessMessage("支付成功");
    return;
  }
  // Cancel gets its own message; any other result that is not success counts as a failure.
  showFailMessage(result == kits::kPaymentResultCancel ? "支付已取消" : "支付失败");
  // Without an error object, the line reads code 0 and an empty message.
  base::logLine(base::LogLevel::kInfo,
                base::format("Error: code=%lu msg=%@", error ? error->code : 0,
                             error ? error->message : std::string()));
}

std::optional<long> TVLCreditRechargeVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // One section for the package plus one per channel: 3 with WeChat, 2 without.
  return 1 + static_cast<long>(payChannels().size());
}

long TVLCreditRechargeVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLCreditRechargeVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // Rows are not reused; each call takes a new object from the recharge view's builder.
  if (indexPath.section == 0) {
    auto cell = creditRechargeNibObject<TVLCreditRechargeAmountCell>(0);
    cell->creditNumLab->setAttributedText(
        highlighted("购买Tamblet %@", base::member(*chargeData_, "coin")));
    cell->moneyNumLab->setAttributedText(
        highlighted("支付金额: %@元", base::member(*chargeData_, "amount")));
    return cell;
  }
  // Section k shows channel k-1, so section 1 is always Alipay.
  const base::Value& payChannel =
      base::element(payChannels(), static_cast<size_t>(indexPath.section - 1));
  auto cell = creditRechargeNibObject<TVLCreditPayChannelCell>(1);
  cell->channelIcon->setImage(ui::Image::imageNamed(base::stringValue(payChannel, "icon")));
  cell->channelNameLab->setText(base::stringValue(payChannel, "channelName"));
  // Only the row whose channel equals channel_ gets the checkmark.
  cell->setAccessoryType(base::stringValue(payChannel, "channel") == channel_
                             ? ui::TableViewCellAccessoryType::Checkmark
                             : ui::TableViewCellAccessoryType::None);
  return cell;
}

std::optional<double> TVLCreditRechargeVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return kRowHeight;
}

std::optional<double> TVLCreditRechargeVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // One device pixel high: 0.5 points on a 2x screen, 1/3 of a point on a 3x screen.
  return 1 / ui::Screen::mainScreen().scale();
}

std::optional<double> TVLCreditRechargeVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Section 0 gets the title footer, channels before the last get a 10-point gap, and the last
  // section gets the pay footer. With two channels, section 1 gets 10 and section 2 gets 67; with
  // one channel, section 1 gets 67.
  if (section == 0) return kChannelsTitleFooterHeight;
  if (section < static_cast<long>(payChannels().size())) return kChannelGapFooterHeight;
  return kPayFooterHeight;
}

std::shared_ptr<ui::View> TVLCreditRechargeVC::viewForFooterInSection(
    const std::shared_ptr<ui::TableView>& tableView, long section) {
  // The footer's content is chosen by the height just computed, so kPayFooterHeight must differ
  // from the title and gap heights.
  double height = heightForFooterInSection(tableView, section).value_or(0);
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), height));
  footer->setBackgroundColor(ui::Color::clearColor());
  if (section == 0) {
    auto title = std::make_shared<ui::Label>(ui::Rect(15, 15, 200, 20));
    title->setText("选择支付方式");
    title->setFont(ui::Font::systemFontOfSize(14));
    title->setTextColor(ui::Color::colorWithWhite(0.4, 1));
    title->setBackgroundColor(ui::Color::clearColor());
    footer->addSubview(title);
  } else if (height == kPayFooterHeight) {
    // The button spans the screen's width less 15 points on each side.
    auto button = std::make_shared<ui::Button>(ui::Rect(15, 25, TVLScreenWidth() - 30, 49));
    button->setTitle("确认支付", ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    button->setBackgroundColor(rgbColor(251, 94, 94));
    button->addTarget(selfAs<TVLCreditRechargeVC>(), &TVLCreditRechargeVC::pay,
                      ui::ControlEventTouchUpInside);
    footer->addSubview(button);
  }
  return footer;
}

void TVLCreditRechargeVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                  const ui::IndexPath& indexPath) {
  // The package section has nothing to select.
  if (indexPath.section == 0) return;
  std::string tapped = base::stringValue(
      base::element(payChannels(), static_cast<size_t>(indexPath.section - 1)), "channel");
  // A channel with an empty "channel" value, or the one already chosen, changes nothing and skips
  // the reload.
  if (tapped.empty() || tapped == channel_) return;
  channel_ = tapped;
  // A full reload redraws every channel row, so the checkmark moves to the new one.
  tableView->reloadData();
}
