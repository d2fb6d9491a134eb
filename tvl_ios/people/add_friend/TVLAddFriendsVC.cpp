/*
 * Runs the add-friend screen: a dark top bar with the number field and a cancel button, and below
 * it a grouped table with a hidden not-found view over the same area. The search key checks the
 * field's text and then calls refreshData on the search manager, which takes its parameters from
 * paramsForApi. A success copies the manager's list into dataSource_, which alone feeds the row
 * count, the cells and the taps. A tap pushes the tapped user's page on this screen's navigation
 * stack.
 */
#include "tvl_ios/people/add_friend/TVLAddFriendsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/text.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLSearchFriendViewCell.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Gap above the single section, in points.
constexpr double kSectionHeader = 10;
constexpr double kNoHeight = 0.01;

}  // namespace

TVLAddFriendsVC::TVLAddFriendsVC()
    : dataSource_(std::make_unique<base::Value>(base::Value::array())) {}

TVLAddFriendsVC::~TVLAddFriendsVC() = default;

const std::shared_ptr<TVLSearchUserManager>& TVLAddFriendsVC::searchUserManager() {
  return screenManager(searchUserManager_);
}

void TVLAddFriendsVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  *dataSource_ = base::Value::array();
  buildTopBar();

  // The table, the field and the cancel action all hold the screen weakly, so none of them keeps
  // it alive.
  std::weak_ptr<TVLAddFriendsVC> weak = selfAs<TVLAddFriendsVC>();
  ui::Rect bounds = view()->bounds();
  // The table starts under the bar and fills the remaining height.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(weak);
  myTableView_->setDelegate(weak);
  view()->addSubview(myTableView_);

  // The not-found view covers exactly the table's area and stays hidden until an answer brings no
  // rows.
  searchNullView_ = std::make_shared<TVLNullView>(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight),
      "noLoggingTip", "抱歉，该用户不存在~", "");
  searchNullView_->setIsShowBtn(false);
  searchNullView_->setHidden(true);
  view()->addSubview(searchNullView_);
}

void TVLAddFriendsVC::buildTopBar() {
  double width = view()->bounds().width();
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, width, kTVLNavBarHeight));
  bar->setBackgroundColor(rgbColor(40, 40, 40));
  view()->addSubview(bar);

  std::weak_ptr<TVLAddFriendsVC> weak = selfAs<TVLAddFriendsVC>();
  // Cancel takes the right 60 points and the field runs from 15 to width - 60, so on a 375-point
  // screen the field spans 15 to 315 and cancel spans 315 to 375.
  cancelButton_ = std::make_shared<ui::Button>(ui::Rect(width - 60, 27, 60, 30));
  cancelButton_->setTitle("取消", ui::ControlStateNormal);
  cancelButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  cancelButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  cancelButton_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto screen = weak.lock()) screen->cancelAction();
      },
      ui::ControlEventTouchUpInside);
  bar->addSubview(cancelButton_);

  searchTextField_ = std::make_shared<ui::TextField>(ui::Rect(15, 27, width - 75, 30));
  searchTextField_->setBackgroundColor(ui::Color::whiteColor());
  searchTextField_->setFont(ui::Font::systemFontOfSize(13));
  searchTextField_->setPlaceholder("手机号");
  searchTextField_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
  searchTextField_->setReturnKeyType(ui::ReturnKeyType::Search);
  searchTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 30, 30));
  icon->setImage(ui::Image::imageNamed("seachActivityIcon.png"));
  icon->setContentMode(ui::ContentMode::Center);
  searchTextField_->setLeftView(icon);
  searchTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
  searchTextField_->layer().setCornerRadius(15);
  searchTextField_->setClipsToBounds(true);
  searchTextField_->setDelegate(weak);
  bar->addSubview(searchTextField_);
}

void TVLAddFriendsVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  keyboard.setEnable(false);
  keyboard.setEnableAutoToolbar(false);
  // The keyboard opens on every appearance, not only the first.
  searchTextField_->becomeFirstResponder();
}

bool TVLAddFriendsVC::isPhoneNumber(const std::string& text) {
  // The length is checked first, then every character is checked as a digit: "10000000000" passes,
  // "20000000000" fails on its first character, and a ten-digit text fails on length.
  if (text.size() != kPhoneLength || text[0] != '1') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void TVLAddFriendsVC::showToast(const std::string& text) {
  kits::ToastView::makeToast(view(), text, kToastSeconds, kits::ToastPosition::Center);
}

void TVLAddFriendsVC::cancelAction() {
  searchTextField_->resignFirstResponder();
  dismissViewControllerAnimated(true);
}

std::optional<bool> TVLAddFriendsVC::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& textField, ui::Range range, const std::string& string) {
  // Lengths are in UTF-16 units to match the range, and clamping the replaced length keeps length
  // - replaced from wrapping below zero. Typing "12" into ten characters gives 10 - 0 + 2 = 12 and
  // is refused; pasting three characters over three of eleven gives 11 and is allowed.
  size_t length = base::utf16Length(textField->text());
  size_t replaced = std::min(range.length, length);
  if (length - replaced + base::utf16Length(string) > kPhoneLength) {
    textField->resignFirstResponder();
    return false;
  }
  return true;
}

std::optional<bool> TVLAddFriendsVC::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& textField) {
  const std::string& text = textField->text();
  if (text.empty()) {
    showToast("搜索内容不能为空!");
    return false;
  }
  if (!isPhoneNumber(text)) {
    showToast("请输入正确的手机号码!");
    return false;
  }
  // A zero from refreshData counts as nothing sent; the keyboard closes either way once the text
  // is valid.
  bool sent = searchUserManager()->refreshData() != 0;
  textField->resignFirstResponder();
  return sent;
}

base::Value TVLAddFriendsVC::paramsForApi(RTAPIBaseManager& manager) {
  // Managers are told apart by address, and any other manager gets an empty object.
  if (&manager == searchUserManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}, {"phone", searchTextField_->text()}};
  }
  return base::Value::object();
}

void TVLAddFriendsVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager != searchUserManager_.get()) return;
  hideAllChatHudInView(view());
  const base::Value& found = searchUserManager_->dataSource();
  *dataSource_ = found.is_array() ? found : base::Value::array();
  // The not-found view shows exactly when the list is empty.
  searchNullView_->setHidden(!dataSource_->empty());
  myTableView_->reloadData();
}

void TVLAddFriendsVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager != searchUserManager_.get()) return;
  hideAllChatHudInView(view());
}

long TVLAddFriendsVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return static_cast<long>(dataSource_->size());
}

std::shared_ptr<ui::TableViewCell> TVLAddFriendsVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // A reused row is taken when one is free; otherwise a new one is built and tagged, so later
  // dequeues find it.
  auto cell = std::dynamic_pointer_cast<TVLSearchFriendViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellReuseIdentifier));
  if (!cell) {
    cell = TVLSearchFriendViewCellFromNib();
    cell->setReuseIdentifier(kCellReuseIdentifier);
  }
  // An index past the rows leaves the cell with its earlier contents.
  if (indexPath.row < static_cast<long>(dataSource_->size())) {
    cell->setData((*dataSource_)[indexPath.row]);
  }
  return cell;
}

std::optional<double> TVLAddFriendsVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLSearchFriendViewCell::kRowHeight;
}

std::optional<double> TVLAddFriendsVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kSectionHeader;
}

std::optional<double> TVLAddFriendsVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kNoHeight;
}

void TVLAddFriendsVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                              const ui::IndexPath& indexPath) {
  // The keyboard closes on any tap, even one that then opens nothing.
  view()->endEditing(true);
  if (indexPath.row >= static_cast<long>(dataSource_->size()) || !navigationController()) return;
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  personal->setUserID(TVLPersonRowUserID((*dataSource_)[indexPath.row]));
  navigationController()->pushViewController(personal, true);
}
