/*
 * Shows the credit balance and the recharge packages. viewDidLoad builds the table and its header,
 * which shows the loading text, then starts the CreditInit request. On success, "data" is kept for
 * the help link and "creditList" fills the rows, and the header shows the balance. Each row's
 * price button carries its row index as a tag. goCharge reads that tag to build the charge data
 * for the recharge screen, and a tap on the header's get-credit view opens the help page.
 */
#include "tvl_ios/credit/TVLCreditManagerVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/credit/TVLCreditRechargeVC.h"
#include "tvl_ios/credit/TVLCreditScreenBack.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Stays in the header if the request fails, because the failure callback only logs.
constexpr const char* kBalanceLoading = "获取中……";
constexpr double kSectionHeaderHeight = 45;

// Index 0 of the nib is the package cell and index 1 is the header. The cast assumes the object at
// each index is of that type.
template <class View>
std::shared_ptr<View> nibObject(size_t index) {
  return std::static_pointer_cast<View>(TVLCreditRechargeCellNib().at(index));
}

}  // namespace

// The package list starts empty, so the table shows no rows before the answer.
TVLCreditManagerVC::TVLCreditManagerVC()
    : creditLists_(std::make_unique<base::Value>(base::Value::array())),
      creditInitDict_(std::make_unique<base::Value>()) {
  setHidesBottomBarWhenPushed(true);
}

TVLCreditManagerVC::~TVLCreditManagerVC() = default;

const std::shared_ptr<TVLCreditManagerAPIManager>& TVLCreditManagerVC::creditManagerAPIManager() {
  return screenManager(creditManagerAPIManager_);
}

void TVLCreditManagerVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  auto self = selfAs<TVLCreditManagerVC>();
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  // The table starts 64 points down and fills the rest of the screen.
  creditListTableV_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, screen.size.width, screen.size.height - 64), ui::TableViewStyle::Plain);
  creditListTableV_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                         ui::ViewAutoresizingFlexibleHeight);
  creditListTableV_->setBackgroundColor(ui::Color::clearColor());
  creditListTableV_->setDataSource(self);
  creditListTableV_->setDelegate(self);
  view()->addSubview(creditListTableV_);

  // The header is forced to TVLCreditRechargeHeader::kHeight, whatever frame the nib gave it.
  creditTableHeaderView_ = nibObject<TVLCreditRechargeHeader>(1);
  ui::Rect frame = creditTableHeaderView_->frame();
  frame.size.height = TVLCreditRechargeHeader::kHeight;
  creditTableHeaderView_->setFrame(frame);
  creditTableHeaderView_->creditAmountLab->setText(kBalanceLoading);
  addTapAction(*creditTableHeaderView_->getCreditView, &TVLCreditManagerVC::studyGetCredit, self);
  creditListTableV_->setTableHeaderView(creditTableHeaderView_);
  creditListTableV_->setTableFooterView(std::make_shared<ui::View>());
  // One request is made for each viewDidLoad. The answer arrives in managerCallAPIDidSuccess or
  // managerCallAPIDidFailed.
  creditManagerAPIManager()->loadData();

  initNavigationBar();
}

void TVLCreditManagerVC::initNavigationBar() {
  createNavBarViewTitle("Tamblet余额", "", std::nullopt, &TVLBaseViewController::backAction,
                        nullptr);
}

void TVLCreditManagerVC::backAction() {
  TVLCreditScreenBack(*this);
}

void TVLCreditManagerVC::goCharge(const std::shared_ptr<ui::Button>& sender) {
  // The tag is the row index set in cellForRowAtIndexPath. A null sender, an index out of range or
  // a package that is not an object does nothing.
  long index = sender ? sender->tag() : -1;
  if (index < 0 || static_cast<size_t>(index) >= creditLists_->size()) return;
  const base::Value& package = base::element(*creditLists_, static_cast<size_t>(index));
  if (!package.is_object()) return;
  const base::Value& money = base::member(package, "money");
  const base::Value& info = base::member(package, "info");
  // "money" and "info" go into the charge as the server sent them, number or text, and are also
  // formatted into the body text.
  base::Value chargeData = {{"amount", money},
                            {"coin", info},
                            {"subject", "购买Tamblet"},
                            {"body", base::format("支付%@元购买%@个Tamblet", money, info)}};
  navigationController()->pushViewController(std::make_shared<TVLCreditRechargeVC>(chargeData),
                                             true);
}

void TVLCreditManagerVC::studyGetCredit() {
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString("如何获得Tamblet");
  // Reads "getCreditUrl" from the last successful answer.
  web->setLoadUrlString(base::stringValue(base::member(*creditInitDict_, "getCreditUrl")));
  navigationController()->pushViewController(web, true);
}

void TVLCreditManagerVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  TVLLog::debug("信用金充值列表 获取 成功");
  const base::Value& data = base::member(manager.fetchedRawData(), "data");
  // Only an object "data" is taken. A list that is not an array keeps the previous rows, but the
  // balance is still updated from "credit".
  if (!data.is_object()) return;
  *creditInitDict_ = data;
  const base::Value& list = base::member(data, "creditList");
  if (list.is_array()) {
    *creditLists_ = list;
    creditListTableV_->reloadData();
  }
  creditTableHeaderView_->creditAmountLab->setText(base::stringValue(base::member(data, "credit")));
}

void TVLCreditManagerVC::managerCallAPIDidFailed(RTAPIBaseManager&) {
  TVLLog::debug("信用金充值列表 获取 失败");
}

long TVLCreditManagerVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return static_cast<long>(creditLists_->size());
}

std::shared_ptr<ui::TableViewCell> TVLCreditManagerVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLCreditRechargeCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLCreditRechargeCellIdentifier));
  if (!cell) {
    // Only a new cell gets its reuse identifier and its one goCharge target. A reused cell keeps
    // its target and only gets a new tag.
    cell = nibObject<TVLCreditRechargeCell>(0);
    cell->setReuseIdentifier(kTVLCreditRechargeCellIdentifier);
    cell->creditLab->addTarget(selfAs<TVLCreditManagerVC>(), &TVLCreditManagerVC::goCharge,
                               ui::ControlEventTouchUpInside);
  }
  const base::Value& package = base::element(*creditLists_, static_cast<size_t>(indexPath.row));
  // A row that is not an object hides its button and shows empty texts. The discount is shown only
  // when it is text.
  bool isPackage = package.is_object();
  std::string price = isPackage ? base::format("￥%@", base::member(package, "money")) : "";
  cell->creditLab->setTag(indexPath.row);
  cell->creditLab->setTitle(price, ui::ControlStateNormal);
  cell->creditLab->setTitle(price, ui::ControlStateHighlighted);
  cell->creditLab->setHidden(!isPackage);
  const base::Value& discount = base::member(package, "discount");
  cell->preferentialRateLable->setText(discount.is_string() ? discount.get<std::string>() : "");
  cell->moneyLab->setText(isPackage ? base::format("%@  Tamblet", base::member(package, "info"))
                                    : "");
  return cell;
}

std::optional<double> TVLCreditManagerVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLCreditRechargeCell::kHeight;
}

std::optional<double> TVLCreditManagerVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kSectionHeaderHeight;
}

std::shared_ptr<ui::View> TVLCreditManagerVC::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // A fresh header is built on each call, sized to the screen width and to kSectionHeaderHeight.
  auto header = std::make_shared<ui::View>(
      ui::Rect(0, 0, ui::Screen::mainScreen().bounds().size.width, kSectionHeaderHeight));
  header->setBackgroundColor(view()->backgroundColor());
  auto title = std::make_shared<ui::Label>(ui::Rect(15, 18, 200, 14));
  title->setText("充值金额");
  title->setFont(ui::Font::systemFontOfSize(14));
  title->setTextColor(ui::Color::colorWithWhite(0.4, 1));
  title->setBackgroundColor(ui::Color::clearColor());
  header->addSubview(title);
  return header;
}
