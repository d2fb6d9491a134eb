/*
 * Drives the me tab: a four-section table over the signed-in user's own profile record, or a
 * prompt over it when signed out or not activated. loginStatusChanged picks the prompt and clears
 * the record when the user changes. viewWillAppear asks the detail manager for the record, and
 * paramsForApi notes whose it is. managerCallAPIDidSuccess drops answers for anyone no longer
 * signed in, then stores the record and reloads. The row builders read only personalInfo_, and
 * kEntryRows ties each list row to its text, icon, log name and screen.
 */
#include "tvl_ios/people/me/TVLPersonalVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/invite_friend/TVLInviteFriendViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/joined/TVLMyParticipateViewController.h"
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"
#include "tvl_ios/people/edit_profile/TVLEditViewController.h"
#include "tvl_ios/people/me/TVLPersonalAvatarCell.h"
#include "tvl_ios/people/me/TVLPersonalCreditViewCell.h"
#include "tvl_ios/people/me/TVLVisitorsList.h"
#include "tvl_ios/people/shared/TVLPersonOneSectionCell.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/shell/TVLSettingViewController.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Avatar and credit cells are registered from their nib functions in setupTableView; the entry id
// is not registered, so entryRow makes its own cell when the dequeue gives none.
constexpr const char* kAvatarCellId = "kPersonalAvatarCellReuseIdentifer";
constexpr const char* kCreditCellId = "creditCellReuseIdentifer";
constexpr const char* kEntryCellId = "sectionOneCellReuseIdentifer";

// An entry row of sections 2 and 3: its text (a count's format and field, or a plain title),
// its icon, the name written to the log when it opens, and the screen it opens.
struct EntryRow {
  // Where the row sits; entryAt matches on it, so each path must be unique and within
  // numberOfRowsInSection's counts.
  ui::IndexPath indexPath;
  const char* format;
  const char* countKey;
  const char* icon;
  const char* logName;
  std::shared_ptr<ui::ViewController> (*open)();
};

template <class Screen>
std::shared_ptr<ui::ViewController> make() {
  return std::make_shared<Screen>();
}

const EntryRow kEntryRows[] = {
    {{2, 0},
     "我发起的（%@）",
     "launchInvite",
     "personal_sendInv.png",
     "我发起的",
     make<TVLPersonalSendInvitationsVC>},
    {{2, 1},
     "我报名的（%@）",
     "myRegis",
     "personal_apply.png",
     "我报名的",
     make<TVLPersonalSignUpInvitationsVC>},
    {{2, 2},
     "我参与的（%@）",
     "joinInvite",
     "personal_part.png",
     "我参与的",
     make<TVLMyParticipateViewController>},
    {{2, 3},
     "我喜欢的（%@）",
     "myCollect",
     "personal_collect",
     "我的收藏",
     make<TVLMyCollectionVC>},
    {{3, 0}, "最近来访", nullptr, "personal_ visitor", "最近来访", make<TVLVisitorsList>},
    {{3, 1},
     "邀请朋友",
     nullptr,
     "personal_invFriends.png",
     nullptr,
     make<TVLInviteFriendViewController>},
};

// Linear search over the six entries; paths of sections 0 and 1, and any unlisted path, give null,
// which both callers treat as nothing to do.
const EntryRow* entryAt(const ui::IndexPath& indexPath) {
  for (const EntryRow& row : kEntryRows) {
    if (row.indexPath == indexPath) return &row;
  }
  return nullptr;
}

// A missing value or an empty string counts as unset; any other value, a non-string included,
// counts as set.
bool isUnset(const char* key) {
  base::Value value = base::UserDefaults::standard().objectForKey(key);
  return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

}  // namespace

// Starts as an empty object so the rows can read members before any answer and find none.
TVLPersonalVC::TVLPersonalVC()
    : personalInfo_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPersonalVC::~TVLPersonalVC() = default;

const std::shared_ptr<TVLPersonDetailAPIManager>& TVLPersonalVC::personalAPIManager() {
  return screenManager(personalAPIManager_);
}

void TVLPersonalVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  base::NotificationCenter::defaultCenter().addObserver(
      selfAs<TVLPersonalVC>(),
      [](TVLPersonalVC& screen, const base::Notification&) { screen.loginStatusChanged(); },
      KTVLLoginStatusChangeNotification);
  *personalInfo_ = base::Value::object();
  createNavBarViewTitle("自己", std::nullopt, "", nullptr, &TVLPersonalVC::gotoSetting);
  const auto& settings = superNavBarView()->rightButton();
  settings->setImage(ui::Image::imageNamed("personal_setting"), ui::ControlStateNormal);
  settings->setAccessibilityLabel("设置");
  setupTableView();
  // Sets the prompt for the state at load time, as the observer only covers later changes.
  loginStatusChanged();
}

void TVLPersonalVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
  base::logLine(
      base::LogLevel::kInfo,
      base::format("account status %@", base::Value(TVLUserPassport::getUserAccountStatus())));
  // Only an activated, signed-in user is fetched; otherwise the prompt from loginStatusChanged
  // covers the tab.
  if (TVLUserPassport::isLogined() && !TVLUserPassport::needsActivation()) requestData();
}

void TVLPersonalVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
}

void TVLPersonalVC::setupTableView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto self = selfAs<TVLPersonalVC>();
  // Sits below the 64-point bar and ends above the tab bar: its height is the view's height minus
  // 64 minus kTVLTabBarHeight.
  myTableView_ = std::make_shared<TVLPersonalTableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64 - kTVLTabBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setBackgroundColor(ui::Color::clearColor());
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // Each nib function returns one cell, taken from the front and cast to a table cell.
  myTableView_->registerNib(
      [] {
        return std::static_pointer_cast<ui::TableViewCell>(TVLPersonalAvatarCellNib().front());
      },
      kAvatarCellId);
  myTableView_->registerNib(
      [] {
        return std::static_pointer_cast<ui::TableViewCell>(TVLPersonalCreditViewCellNib().front());
      },
      kCreditCellId);
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  view()->addSubview(myTableView_);
}

// Decides what covers the tab for whoever is signed in now. Example: with user A's record shown
// and B now signed in, the record and shownUserID_ are cleared and the table redrawn empty, then
// B's state picks the prompt.
void TVLPersonalVC::loginStatusChanged() {
  // The rows only ever show the signed-in user's own record.
  if (shownUserID_ != TVLUserPassport::getUserID()) {
    *personalInfo_ = base::Value::object();
    shownUserID_.clear();
    if (myTableView_) myTableView_->reloadData();
  }
  std::weak_ptr<TVLPersonalVC> weak = selfAs<TVLPersonalVC>();
  if (TVLUserPassport::isLogined()) {
    superNavBarView()->hiddenRightButton(false);
    // Activated: no prompt; the record itself is fetched by viewWillAppear, not here.
    if (!TVLUserPassport::needsActivation()) {
      hiddenExceptionView();
      return;
    }
    // Signed in but not activated: the prompt's action presents TVLRegisterActiveViewController in
    // its own navigation controller.
    showExceptionViewType(8, [weak] {
      if (auto self = weak.lock()) {
        self->presentViewController(std::make_shared<ui::NavigationController>(
                                        std::make_shared<TVLRegisterActiveViewController>()),
                                    true);
      }
    });
    return;
  }
  superNavBarView()->hiddenRightButton(true);
  // Signed out: the prompt's action presents TVLRegisterStepOneVC from the navigation controller,
  // and does nothing when there is none.
  showExceptionViewType(7, [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto navigation = self->navigationController()) {
      navigation->presentViewController(
          std::make_shared<ui::NavigationController>(std::make_shared<TVLRegisterStepOneVC>()),
          true);
    }
  });
}

void TVLPersonalVC::requestData() {
  personalAPIManager()->loadData();
}

void TVLPersonalVC::gotoSetting() {
  push(std::make_shared<TVLSettingViewController>());
}

void TVLPersonalVC::push(const std::shared_ptr<ui::ViewController>& screen) {
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// --- The request.

base::Value TVLPersonalVC::paramsForApi(RTAPIBaseManager&) {
  // Remembers whose record is asked for; users ask about themselves, so the same id is both the
  // user and the visitor.
  requestedUserID_ = TVLUserPassport::getUserID();
  return base::Value{{"userID", requestedUserID_}, {"visitorID", requestedUserID_}};
}

void TVLPersonalVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // Answers from any other manager are not this screen's.
  if (&manager != personalAPIManager_.get()) return;
  // An answer about someone who has signed out since is nobody's to show.
  if (requestedUserID_.empty() || requestedUserID_ != TVLUserPassport::getUserID()) return;
  *personalInfo_ = personalAPIManager_->personalInfo();
  // From here the record counts as the signed-in user's, which lets the profile row open the
  // editor.
  shownUserID_ = requestedUserID_;

  const base::Value& credit = base::member(*personalInfo_, "credit");
  // The session's credit is updated only when the answer carries one, as a string.
  if (!credit.is_null()) TVLUserPassport::setCreditNum(base::stringValue(credit));
  base::UserDefaults& defaults = base::UserDefaults::standard();
  // No userImg key removes the stored avatar, a non-null one replaces it, and a null one leaves it
  // as it was.
  if (!personalInfo_->contains("userImg")) {
    defaults.removeObjectForKey(KTVLAvatar);
  } else if (const base::Value& avatar = (*personalInfo_)["userImg"]; !avatar.is_null()) {
    defaults.setObject(avatar, KTVLAvatar);
  }

  // Reloads before the empty check so the rows show whatever was stored, even an empty record.
  myTableView_->reloadData();
  // A damaged answer counts as a success but brings no record: the page keeps its retry.
  if (personalInfo_->empty()) {
    showFailurePage();
    return;
  }
  hiddenExceptionView();
  // Marking the flag before the coach mark shows makes it appear once: later answers find a value
  // and skip it.
  if (isUnset(kTVLisFirstIntoPersonalVC)) {
    defaults.setString("isFirst", kTVLisFirstIntoPersonalVC);
    showCoachMark();
  }
}

void TVLPersonalVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("失败：\n%@", manager.methodName());
  if (&manager != personalAPIManager_.get()) return;
  showFailurePage();
}

void TVLPersonalVC::showFailurePage() {
  std::weak_ptr<TVLPersonalVC> weak = selfAs<TVLPersonalVC>();
  // The retry holds the screen weakly so the prompt does not keep it alive.
  showExceptionViewType(2, [weak] {
    if (auto self = weak.lock()) self->requestData();
  });
}

void TVLPersonalVC::showCoachMark() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  const double scale = TVLHeightScale();
  auto overlay = std::make_shared<ui::View>(ui::Rect(0, 0, screen.width, screen.height));
  overlay->setBackgroundColor(ui::Color::blackColor().colorWithAlphaComponent(0.5));
  const double width = screen.width * 251.5 / 375;
  auto image = std::make_shared<ui::ImageView>(
      ui::Rect(screen.width - width, 100 * scale, width, 114.5 * scale));
  image->setImage(ui::Image::imageNamed("indicator_comInfo"));
  overlay->addSubview(image);
  std::weak_ptr<TVLPersonalVC> weak = selfAs<TVLPersonalVC>();
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>&) {
    auto self = weak.lock();
    if (!self || !self->indicatorView_) return;
    self->indicatorView_->removeFromSuperview();
    self->indicatorView_.reset();
  });
  overlay->addGestureRecognizer(tap);
  // An overlay already up is removed first so only one shows.
  if (indicatorView_) indicatorView_->removeFromSuperview();
  view()->addSubview(overlay);
  indicatorView_ = overlay;
}

// --- The table.

std::optional<long> TVLPersonalVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 4;
}

long TVLPersonalVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long section) {
  // Profile, credit, four lists, then visitors and invite; any other section has no rows.
  static constexpr long kRows[] = {1, 1, 4, 2};
  return section >= 0 && section < 4 ? kRows[section] : 0;
}

std::shared_ptr<ui::TableViewCell> TVLPersonalVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return avatarRow();
  if (indexPath.section == 1) return creditRow();
  return entryRow(indexPath);
}

std::shared_ptr<ui::TableViewCell> TVLPersonalVC::avatarRow() {
  auto cell = std::static_pointer_cast<TVLPersonalAvatarCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kAvatarCellId));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  // Without a record the cell keeps the texts it has, so a new one shows its defaults.
  if (!personalInfo_->empty()) cell->setDataSource(*personalInfo_);
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLPersonalVC::creditRow() {
  auto cell = std::static_pointer_cast<TVLPersonalCreditViewCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kCreditCellId));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const base::Value& credit = base::member(*personalInfo_, "credit");
  // A missing credit shows 0; anything else is turned to text, so 120 shows "120".
  cell->creditNumLabel->setText(credit.is_null() ? "0" : base::stringValue(credit));
  std::weak_ptr<TVLPersonalVC> weak = selfAs<TVLPersonalVC>();
  // Both blocks are set again on each dequeue and hold the screen weakly, since the table it owns
  // keeps the cell.
  cell->setCreditBlock([weak] {
    if (auto self = weak.lock()) self->push(std::make_shared<TVLCreditManagerVC>());
  });
  cell->setGetCreditBlock([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto page = std::make_shared<TVLBaseWebViewController>();
    page->setTitleString("如何获得Tamblet");
    // Read at tap time, so it is the latest answer's address; a missing or non-string one gives an
    // empty address.
    const base::Value& url = base::member(*self->personalInfo_, "getCreditUrl");
    page->setLoadUrlString(url.is_string() ? url.get<std::string>() : "");
    self->push(page);
  });
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLPersonalVC::entryRow(const ui::IndexPath& indexPath) {
  // The dynamic cast gives null for an empty dequeue, and then a new cell is made under the entry
  // id.
  auto cell = std::dynamic_pointer_cast<TVLPersonOneSectionCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kEntryCellId));
  if (!cell) {
    cell = std::make_shared<TVLPersonOneSectionCell>(ui::TableViewCellStyle::Default, kEntryCellId);
  }
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // A reused cell may carry another row's extras, so the right label, separator and visitor
  // picture are reset before this row's are set.
  cell->rightLabel->setHidden(true);
  cell->singLine->setHidden(false);
  cell->visitorImg->setImage(nullptr);
  const EntryRow* row = entryAt(indexPath);
  if (!row) return cell;
  cell->tagIcon->setImage(ui::Image::imageNamed(row->icon));
  const base::Value& record = *personalInfo_;
  if (row->countKey) {
    const base::Value& count = base::member(record, row->countKey);
    // Example: launchInvite 3 gives the first row's title with 3 in its brackets; a missing count
    // shows 0.
    cell->leftLabel->setText(base::format(row->format, count.is_null() ? base::Value("0") : count));
  } else {
    cell->leftLabel->setText(row->format);
  }
  // Only the taken-part row shows pending reviews, and only for a positive evaluateCount, so 2
  // shows 待评价（2）.
  if (indexPath == ui::IndexPath{2, 2}) {
    const long evaluate = base::intValue(base::member(record, "evaluateCount"));
    if (evaluate > 0) {
      cell->rightLabel->setHidden(false);
      cell->rightLabel->setText(base::format("待评价（%ld）", evaluate));
    }
  } else if (indexPath == ui::IndexPath{3, 0} && !record.empty()) {
    const base::Value& picture = base::member(record, "visitorImg");
    if (picture.is_string()) kits::setImageWithURL(cell->visitorImg, picture.get<std::string>());
    const base::Value& visitors = base::member(record, "visitorNum");
    if (base::intValue(visitors) > 0) {
      // With visitorNum 5, more is "+5" and total "最近来访 +5"; highlightStr gets both, the part to
      // mark and the whole text.
      const std::string more = base::format("+%@", visitors);
      const std::string total = base::format("最近来访 %@", base::Value(more));
      cell->leftLabel->setAttributedText(highlightStr(std::string_view(more), total));
    }
  } else if (indexPath == ui::IndexPath{3, 1}) {
    cell->rightLabel->setHidden(false);
    cell->rightLabel->setText("获得100 Tamblet");
    cell->rightLabel->setTextColor(rgbColor(136, 136, 136));
  }
  if (indexPath == ui::IndexPath{2, 3} || indexPath == ui::IndexPath{3, 1}) {
    cell->singLine->setHidden(true);
  }
  return cell;
}

std::optional<double> TVLPersonalVC::heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                             const ui::IndexPath& indexPath) {
  return indexPath.section == 0 ? TVLPersonalAvatarCell::kHeight : 50;
}

std::optional<double> TVLPersonalVC::heightForHeaderInSection(const std::shared_ptr<ui::TableView>&,
                                                              long section) {
  // Only section 0 has no real gap above it; the others get 10 points.
  return section == 0 ? 0.01 : 10;
}

std::optional<double> TVLPersonalVC::heightForFooterInSection(const std::shared_ptr<ui::TableView>&,
                                                              long) {
  return 0.01;
}

void TVLPersonalVC::willDisplayCell(const std::shared_ptr<ui::TableView>&,
                                    const std::shared_ptr<ui::TableViewCell>& cell,
                                    const ui::IndexPath&) {
  // Zero separator inset and margins, not inherited from the table, so each cell lays out against
  // its own edges.
  cell->setSeparatorInset(ui::EdgeInsets{});
  cell->setLayoutMargins(ui::EdgeInsets{});
  cell->setPreservesSuperviewLayoutMargins(false);
}

void TVLPersonalVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                            const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, false);
  if (indexPath.section == 0) {
    // Only the signed-in user's own record may be edited (and saved under their id).
    if (personalInfo_->empty() || shownUserID_ != TVLUserPassport::getUserID()) return;
    auto editor = std::make_shared<TVLEditViewController>();
    editor->setDataSource(*personalInfo_);
    push(editor);
    return;
  }
  const EntryRow* row = entryAt(indexPath);
  if (!row) return;
  // The invite row has no log name and so logs nothing.
  if (row->logName) TVLLog::info("%@", base::Value(row->logName));
  // Every tap pushes a fresh screen built by the row's open function.
  push(row->open());
}
