/*
 * Shows the user's invitation codes. viewDidLoad starts the request; the success callback copies
 * the manager's rows into inviteCodeListDataArray_, and loadUI builds the background and table on
 * first use and reloads it. The table takes its row count and cells from that copy, and a tap
 * hands the row's shareUrl to the social share sheet. The screen is both the manager's parameter
 * source and its callback delegate.
 */
#include "tvl_ios/account/invite_friend/TVLInviteFriendViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/invite_friend/TVLInviteCodeListTableViewCell.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLInviteFriendViewController::TVLInviteFriendViewController()
    : inviteCodeListDataArray_(std::make_unique<base::Value>(base::Value::array())) {}

TVLInviteFriendViewController::~TVLInviteFriendViewController() = default;

const std::shared_ptr<TVLInviteCodeListAPIManager>&
TVLInviteFriendViewController::inviteCodeAPIManager() {
  // viewDidLoad starts the request through this accessor. paramsForApi and the success callback
  // then read inviteCodeAPIManager_ directly.
  return screenManager(inviteCodeAPIManager_);
}

void TVLInviteFriendViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  createNavBarViewTitle("邀请好友", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  inviteCodeAPIManager()->loadData();
}

base::Value TVLInviteFriendViewController::paramsForApi(RTAPIBaseManager& manager) {
  // The manager is matched by identity. Any other manager gets an empty object.
  if (&manager == inviteCodeAPIManager_.get()) return {{"userID", TVLUserPassport::getUserID()}};
  return base::Value::object();
}

void TVLInviteFriendViewController::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  *inviteCodeListDataArray_ = inviteCodeAPIManager_->codeListArr();
  loadUI();
}

void TVLInviteFriendViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // On failure only the HUD is hidden and the method name logged. loadUI is not called, so no
  // table is built.
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
}

void TVLInviteFriendViewController::loadUI() {
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  // Both views fill the screen below a 64-point bar: on a 375×667 screen the frame is at y 64, 375
  // wide and 603 high.
  ui::Rect frame(0, 64, screen.size.width, screen.size.height - 64);
  // Each view is created only once, so a later success only reloads the table.
  if (!viewBackImageView_) {
    viewBackImageView_ = std::make_shared<ui::ImageView>(frame);
    viewBackImageView_->setImage(ui::Image::imageNamed("inviteCode_Background.png"));
    viewBackImageView_->setBackgroundColor(rgbColor(58, 62, 74));
    viewBackImageView_->setUserInteractionEnabled(true);
    view()->addSubview(viewBackImageView_);
  }
  if (!inviteCodeListTableView_) {
    inviteCodeListTableView_ = std::make_shared<ui::TableView>(frame, ui::TableViewStyle::Plain);
    inviteCodeListTableView_->setBackgroundColor(ui::Color::clearColor());
    inviteCodeListTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto self = selfAs<TVLInviteFriendViewController>();
    inviteCodeListTableView_->setDataSource(self);
    inviteCodeListTableView_->setDelegate(self);
    // The clear 95-point header places the heading 24 points down, over the background image.
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, frame.size.width, 95));
    header->setBackgroundColor(ui::Color::clearColor());
    auto heading = std::make_shared<ui::Label>(ui::Rect(0, 24, frame.size.width, 20));
    heading->setText("——专属邀请码——");
    heading->setTextAlignment(ui::TextAlignment::Center);
    heading->setFont(ui::Font::systemFontOfSize(18));
    heading->setTextColor(ui::Color::whiteColor());
    header->addSubview(heading);
    inviteCodeListTableView_->setTableHeaderView(header);
    view()->addSubview(inviteCodeListTableView_);
  }
  inviteCodeListTableView_->reloadData();
}

long TVLInviteFriendViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                          long) {
  return static_cast<long>(inviteCodeListDataArray_->size());
}

std::shared_ptr<ui::TableViewCell> TVLInviteFriendViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLInviteCodeListTableViewCell>(
      tableView->dequeueReusableCellWithIdentifier("Cell"));
  if (!cell) {
    cell = TVLInviteCodeListTableViewCell::fromNib(tableView->bounds().size.width);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // The row index comes from the table, which got its row count from this same array in
  // numberOfRowsInSection.
  cell->configureCellWithData(inviteCodeListDataArray_->at(static_cast<size_t>(indexPath.row)));
  return cell;
}

std::optional<double> TVLInviteFriendViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  // This fixed height matches the frame fromNib gives each cell.
  return TVLInviteCodeListTableViewCell::kHeight;
}

void TVLInviteFriendViewController::didSelectRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // The link is read from the stored row, not from the cell's shareUrl(), so it does not matter
  // whether the cell marked the code as used.
  std::string shareUrl = base::stringValue(
      base::element(*inviteCodeListDataArray_, static_cast<std::size_t>(indexPath.row)),
      "shareUrl");
  TVLSocialShareToolView::showSocialShareToolViewWithPresentView(
      std::static_pointer_cast<ui::ViewController>(shared_from_this()), "DAVORI 邀请码", "DAVORI",
      ui::Image::imageNamed("inviteShareIcon.png"), shareUrl,
      [](const kits::ShareResponse& response) {
        // Only a response code of 200 is logged as success. The outcome is logged, not shown to
        // the user.
        TVLLog::debug(response.responseCode == 200 ? "分享 成功 回调" : "分享 失败 回调");
      });
}
