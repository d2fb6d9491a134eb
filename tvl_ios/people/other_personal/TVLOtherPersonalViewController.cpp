/*
 * Shows another user's profile: a blurred cover with the avatar, an age/sex badge, the
 * constellation and the signature; then a table with an optional photo strip, two entry rows
 * (invitations, likes) and the filled-in detail rows; and, on other users' pages, a bottom bar to
 * add or chat. viewDidLoad defers build(), which clears the state, lays out the header and table,
 * shows any profile kept by the messaging contact service and starts the detail request. A
 * successful answer goes through recordArrived, which fills every field the table and header read,
 * then reloads and rebuilds the bar. Four request managers share paramsForApi and the
 * success/failure callbacks, which tell them apart by identity; friendOperationType_ must be set
 * before the friend manager loads, because its parameters read it.
 */
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/dispatch_queue.h"
#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/messaging/contact_service.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/activity/liked/TVLOtherLikeVC.h"
#include "tvl_ios/chat/shared/TVLChatAllowance.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/joined/TVLOtherActivityVC.h"
#include "tvl_ios/people/other_personal/TVLBasicInfoRows.h"
#include "tvl_ios/people/other_personal/TVLPersonBasicInfoViewCell.h"
#include "tvl_ios/people/photo_browser/TVLPhotoBrowserViewController.h"
#include "tvl_ios/people/report/TVLReportOtherViewController.h"
#include "tvl_ios/people/shared/TVLPersonOneSectionCell.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"
#include "tvl_ios/ui/feedback/UIActionSheet+TVLBlock.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Reuse identifiers for the three row kinds. kDotTag finds the red dot again inside a reused entry
// cell.
constexpr const char* kAvatarCellID = "avatarCollectionCellReuseIdentifer";
constexpr const char* kSectionOneCellID = "sectionOneCellReuseIdentifer";
constexpr const char* kBasicInfoCellID = "basicInfoCellReuseIdentifer";
constexpr const char* kPlaceholder = "personal_defaut_avatar.png";
constexpr long kDotTag = 777;
// kCoverHeight is multiplied by TVLHeightScale in buildHeader. kFooterHeight is the bottom bar's
// height, and kBottomInset is used only on pages that get that bar.
constexpr double kCoverHeight = 274;
constexpr double kFooterHeight = 60;
constexpr double kBottomInset = 50;

// A record field read as text: its string, else "".
std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// Shared styling for the bottom bar's buttons: white 15-point title, solid background, corners
// rounded to 3.
std::shared_ptr<ui::Button> barButton(const ui::Rect& frame, const std::string& title,
                                      const ui::Color& background) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  button->setBackgroundColor(background);
  button->layer().setCornerRadius(3);
  button->layer().setMasksToBounds(true);
  return button;
}

}  // namespace

// Starts with an empty object and an empty array, so the table and header read nothing before the
// first record arrives.
TVLOtherPersonalViewController::TVLOtherPersonalViewController()
    : personalInfo_(std::make_unique<base::Value>(base::Value::object())),
      userImgsArray_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLOtherPersonalViewController::~TVLOtherPersonalViewController() = default;

// --- Managers.

const std::shared_ptr<TVLPersonDetailAPIManager>&
TVLOtherPersonalViewController::personalAPIManager() {
  return screenManager(personalAPIManager_);
}

const std::shared_ptr<TVLAddLinkmanAPIManager>&
TVLOtherPersonalViewController::addContactAPIManager() {
  return screenManager(addContactAPIManager_);
}

const std::shared_ptr<TVLChatDeductionAPIManager>&
TVLOtherPersonalViewController::chatDeductionAPIManager() {
  return screenManager(chatDeductionAPIManager_);
}

const std::shared_ptr<TVLOperateFriendsManager>&
TVLOtherPersonalViewController::addFriendAPIManager() {
  return screenManager(addFriendAPIManager_);
}

// --- Page.

bool TVLOtherPersonalViewController::isOwnPage() const {
  // When logged out, no page counts as one's own, so the menu and bottom bar are set up as for
  // another user.
  return TVLUserPassport::isLogined() && userID_ == TVLUserPassport::getUserID();
}

bool TVLOtherPersonalViewController::hasPhotos() const {
  // The check for an array is needed because recordArrived copies "userImgs" as it is, and that
  // may not be an array. This result decides whether the photo section exists at all.
  return userImgsArray_->is_array() && !userImgsArray_->empty();
}

std::string TVLOtherPersonalViewController::coverAddress(const std::string& avatar) {
  // The cover height follows the screen width; at a width of 375 it is 375 * 256 / 375 + 30 = 286,
  // giving "<avatar>?imageMogr2/thumbnail/x286/blur/50x100".
  const auto height = static_cast<unsigned long>(TVLScreenWidth() * 256 / 375 + 30);
  return avatar + base::format("?imageMogr2/thumbnail/x%zd/blur/%zdx%zd", height, 50ul, 100ul);
}

void TVLOtherPersonalViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  foreverFullScreenFit();
  // The screen is built on a later main-queue turn, after viewDidLoad returns. Because the capture
  // is weak, a controller released in the meantime builds nothing.
  std::weak_ptr<TVLOtherPersonalViewController> weak = selfAs<TVLOtherPersonalViewController>();
  base::DispatchQueue::main().async([weak] {
    if (auto strong = weak.lock()) strong->build();
  });
}

void TVLOtherPersonalViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // Opens the usage-statistics page record; viewWillDisappear closes it under the same kPageName.
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLOtherPersonalViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

// Clearing the record state first makes a rebuild start from an empty page. The header must exist
// before the table takes it as its header view, and before showKeptProfile and fillHeader set its
// images.
void TVLOtherPersonalViewController::build() {
  *personalInfo_ = base::Value::object();
  infoArray_.clear();
  titleArray_.clear();
  *userImgsArray_ = base::Value::array();
  buildHeader();
  auto self = selfAs<TVLOtherPersonalViewController>();
  // The table starts 64 points down and runs to the screen's bottom edge.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, TVLScreenWidth(), ui::Screen::mainScreen().bounds().height() - 64),
      ui::TableViewStyle::Grouped);
  myTableView_->setBackgroundColor(ui::Color::clearColor());
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setTableHeaderView(tableHeaderView_);
  // The bottom inset only on others' pages lets the last rows scroll above the bar that
  // buildFooter adds there.
  if (!isOwnPage()) myTableView_->setContentInset(ui::EdgeInsets{0, 0, kBottomInset, 0});
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  view()->addSubview(myTableView_);

  // The menu (unfriend, blacklist, report) is offered only on other users' pages, and never for
  // kTVLReservedUserID.
  const bool menu = !isOwnPage() && userID_ != kTVLReservedUserID;
  if (menu) {
    createNavBarViewTitle("", "", "", &TVLBaseViewController::backAction,
                          &TVLOtherPersonalViewController::showMenu);
    setNavBarViewLeftBtnImageName("", "personal_manager.png");
  } else {
    createNavBarViewTitle("", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  }
  // The stored profile fills the pictures and title at once; the detail request then replaces them
  // when recordArrived runs.
  showKeptProfile();
  chatShowHudInView(view(), "加载中...");
  personalAPIManager()->loadData();
}

// Looks up the profile the messaging contact service has stored for this userID. When there is no
// kit, no stored profile or no avatar data, both images fall back to the placeholder. The title
// changes only when a profile was found.
void TVLOtherPersonalViewController::showKeptProfile() {
  std::optional<kits::messaging::ProfileItem> kept;
  if (auto kit = TVLChatKit::sharedInstance()->messagingKit()) {
    kept = kit->core()->contactService()->storedProfile(
        kits::messaging::Person(userID_, kit->appKey()));
  }
  std::shared_ptr<ui::Image> picture;
  if (kept && !kept->avatarImage.empty()) {
    picture = kits::ImageCache::sharedImageCache().imageWithData(kept->avatarImage, 2);
  }
  if (!picture) picture = ui::Image::imageNamed(kPlaceholder);
  tableHeaderView_->setImage(picture);
  avatarImageView_->setImage(picture);
  if (kept && superNavBarView()) superNavBarView()->setNavTitle(kept->displayName);
}

// On a 375-wide screen with a scale of 1: the cover is 375 x 274, the avatar is 164 x 187 at
// (105.5, 17), so below = 204; the constellation label sits at y 220 from x 197.5, and the
// signature at y 247. A 30% black shade over the cover darkens the blur behind the text.
void TVLOtherPersonalViewController::buildHeader() {
  const double width = TVLScreenWidth();
  const double scale = TVLHeightScale();
  tableHeaderView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, kCoverHeight * scale));
  tableHeaderView_->setBackgroundColor(ui::Color::blackColor());
  tableHeaderView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  tableHeaderView_->setClipsToBounds(true);
  tableHeaderView_->setUserInteractionEnabled(true);
  auto shade = std::make_shared<ui::View>(tableHeaderView_->bounds());
  shade->setBackgroundColor(ui::Color(0, 0, 0, 0.3));
  tableHeaderView_->addSubview(shade);

  const double avatarWidth = width * 164 / 375;
  const double avatarHeight = 187 * scale;
  const double avatarTop = 17 * scale;
  avatarImageView_ = std::make_shared<ui::ImageView>(
      ui::Rect((width - avatarWidth) / 2, avatarTop, avatarWidth, avatarHeight));
  avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->layer().setCornerRadius(3);
  avatarImageView_->setUserInteractionEnabled(true);
  // A tap on the avatar opens it full size through avatarTapped.
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(selfAs<TVLOtherPersonalViewController>(),
                 &TVLOtherPersonalViewController::avatarTapped);
  avatarImageView_->addGestureRecognizer(tap);
  tableHeaderView_->addSubview(avatarImageView_);

  const double below = avatarTop + avatarHeight;
  constellationLabel_ =
      std::make_shared<ui::Label>(ui::Rect(width / 2 + 10, below + 16 * scale, width / 2 - 20, 15));
  constellationLabel_->setFont(ui::Font::systemFontOfSize(12));
  constellationLabel_->setTextColor(ui::Color::whiteColor());
  tableHeaderView_->addSubview(constellationLabel_);
  sexBtn_ = std::make_shared<TVLSexButton>(ui::Point{width / 2 - 43, 0});
  ui::Rect badge = sexBtn_->frame();
  // Centres the badge vertically on the 15-point constellation label, just left of the screen's
  // middle. It stays hidden until fillHeader sets the age and sex.
  badge.origin.y = constellationLabel_->frame().origin.y + (15 - badge.size.height) / 2;
  sexBtn_->setFrame(badge);
  sexBtn_->setHidden(true);
  tableHeaderView_->addSubview(sexBtn_);
  signLabel_ = std::make_shared<ui::Label>(ui::Rect(0, below + 43 * scale, width, 16));
  signLabel_->setFont(ui::Font::systemFontOfSize(13));
  signLabel_->setTextColor(ui::Color::whiteColor());
  signLabel_->setTextAlignment(ui::TextAlignment::Center);
  tableHeaderView_->addSubview(signLabel_);
}

void TVLOtherPersonalViewController::fillHeader() {
  const base::Value& record = *personalInfo_;
  const std::string avatar = textOf(record, "userImg");
  // What shows stays until the record's pictures come.
  auto shownOr = [](const ui::ImageView& view) {
    return view.image() ? view.image() : ui::Image::imageNamed(kPlaceholder);
  };
  // The cover uses the resized, blurred address, while the avatar uses the plain one.
  kits::setImageWithURL(tableHeaderView_, coverAddress(avatar), shownOr(*tableHeaderView_));
  kits::setImageWithURL(avatarImageView_, avatar, shownOr(*avatarImageView_));
  // Age and sex are passed as their formatted text, whatever type the record holds them in.
  sexBtn_->setAge(base::format("%@", base::member(record, "age")),
                  base::format("%@", base::member(record, "sex")));
  sexBtn_->setHidden(false);
  constellationLabel_->setText(textOf(record, "constellation"));
  signLabel_->setText(textOf(record, "signature"));
}

void TVLOtherPersonalViewController::recordArrived() {
  // An answer without a dictionary record leaves the page as it was.
  if (personalAPIManager()->personalInfo().empty()) return;
  // hasRecord_ lets the entry rows and the menu tell a real record apart from the initial empty
  // one.
  hasRecord_ = true;
  *personalInfo_ = personalAPIManager()->personalInfo();
  const base::Value& record = *personalInfo_;
  if (superNavBarView()) superNavBarView()->setNavTitle(textOf(record, "userName"));
  *userImgsArray_ = base::member(record, "userImgs");
  // weight_ drives the footer's buttons, isFriend() and the "weight" parameter of an add request,
  // so it must be set before buildFooter.
  weight_ = TVLRelationCodeOf(record);
  // The messaging person combines the record's imID with the app key from settings. Chat,
  // blacklist and conversation actions all use it.
  person_.emplace(textOf(record, "imID"), base::Settings::shared().string("messaging.app_key"));
  TVLBasicInfo info = TVLBasicInfoOf(record);
  infoArray_ = std::move(info.values);
  titleArray_ = std::move(info.titles);
  fillHeader();
  // The reload comes after infoArray_, titleArray_ and userImgsArray_ are set, because the data
  // source reads them.
  myTableView_->reloadData();
  if (!isOwnPage()) buildFooter();
}

std::vector<std::pair<std::string, std::string>> TVLOtherPersonalViewController::shownInfoRows()
    const {
  return TVLShownInfoRows(titleArray_, infoArray_);
}

// --- Bottom bar.

void TVLOtherPersonalViewController::buildFooter() {
  // Each arriving record rebuilds the bar, so the old one is removed first; otherwise bars would
  // stack after an add or unfriend refresh.
  if (footerView_) footerView_->removeFromSuperview();
  const double width = TVLScreenWidth();
  const double height = view()->bounds().height();
  footerView_ =
      std::make_shared<ui::View>(ui::Rect(0, height - kFooterHeight, width, kFooterHeight));
  footerView_->setBackgroundColor(ui::Color::whiteColor());
  auto line =
      std::make_shared<ui::View>(ui::Rect(0, 0, width, 1 / ui::Screen::mainScreen().scale()));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  footerView_->addSubview(line);

  auto self = selfAs<TVLOtherPersonalViewController>();
  const ui::Color dark = rgbColor(43, 43, 54);
  // Friends and the reserved user get only a full-width chat button. Everyone else gets add and
  // chat side by side; on a 375-wide screen half = 175.5, with add at x 8 and chat at x 191.5.
  if (weight_ == kTVLRelationFriends || userID_ == kTVLReservedUserID) {
    auto chatButton = barButton(ui::Rect(8, 7.5, width - 16, 45), "聊天", dark);
    chatButton->addTarget(self, &TVLOtherPersonalViewController::chat,
                          ui::ControlEventTouchUpInside);
    footerView_->addSubview(chatButton);
  } else {
    const double half = (width - 24) / 2;
    auto addButton = barButton(ui::Rect(8, 7.5, half, 45), "加为好友", rgbColor(251, 94, 94));
    addButton->addTarget(self, &TVLOtherPersonalViewController::addFriend,
                         ui::ControlEventTouchUpInside);
    footerView_->addSubview(addButton);
    auto chatButton = barButton(ui::Rect(half + 16, 7.5, half, 45), "聊天", dark);
    chatButton->addTarget(self, &TVLOtherPersonalViewController::chat,
                          ui::ControlEventTouchUpInside);
    footerView_->addSubview(chatButton);
  }
  view()->addSubview(footerView_);
}

// --- Actions.

bool TVLOtherPersonalViewController::passesAccountGate() {
  // A logged-out user is shown registration inside a navigation controller, and an account that
  // needs activation is shown the activation screen; either way the caller stops.
  if (!TVLUserPassport::isLogined()) {
    presentViewController(
        std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLRegisterStepOneVC>()),
        true);
    return false;
  }
  if (TVLUserPassport::needsActivation()) {
    presentViewController(std::make_shared<TVLRegisterActiveViewController>(), true);
    return false;
  }
  return true;
}

void TVLOtherPersonalViewController::chat() {
  if (!passesAccountGate()) return;
  // Chat needs an imID in the record and a person with a non-empty id; otherwise the tap does
  // nothing. Free chat times and the consume flag are passed on from the record.
  if (isEmptyOrNull(base::member(*personalInfo_, "imID")) || !person_ ||
      person_->personId().empty()) {
    return;
  }
  TVLStartPaidChat(selfAs<TVLOtherPersonalViewController>(),
                   base::longLongValue(*personalInfo_, "freeChatTimes"),
                   base::boolValue(*personalInfo_, "ifConsumeTamblet"));
}

void TVLOtherPersonalViewController::openConversation() {
  if (!person_) return;
  TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(*person_,
                                                                         navigationController());
}

void TVLOtherPersonalViewController::addFriend() {
  if (!passesAccountGate()) return;
  // "1" marks an add; paramsForApi reads this field and, for this type only, adds the "weight"
  // parameter.
  friendOperationType_ = "1";
  addFriendAPIManager()->loadData();
}

bool TVLOtherPersonalViewController::isFriend() const {
  return weight_ == kTVLRelationFriends;
}

void TVLOtherPersonalViewController::showMenu() {
  if (!passesAccountGate()) return;
  // Before the record there is no messaging person to ask about or act on.
  if (!hasRecord_ || !person_) return;
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  // The blacklist state is captured here, so toggleBlacklist acts on what the menu showed.
  isBlackList_ = kit && kit->core()->contactService()->isBlacklisted(*person_);
  const std::string blacklistEntry = isBlackList_ ? "移出黑名单" : "加入黑名单";
  const bool unfriend = isFriend();
  std::vector<std::string> buttons;
  if (unfriend) buttons.push_back("解除好友");
  buttons.push_back(blacklistEntry);
  buttons.push_back("举报TA");
  std::weak_ptr<TVLOtherPersonalViewController> weak = selfAs<TVLOtherPersonalViewController>();
  showActionSheetWithTitle(
      std::nullopt, std::nullopt, "取消", buttons, view(),
      [weak, unfriend](long index) {
        auto strong = weak.lock();
        if (!strong) return;
        // Index 0 does nothing here. With unfriend the buttons are 1 unfriend, 2 blacklist, 3
        // report; without it they are 1 blacklist, 2 report. first is the index of the blacklist
        // entry.
        const long first = unfriend ? 2 : 1;
        if (unfriend && index == 1) {
          strong->friendOperationType_ = "3";
          strong->addFriendAPIManager()->loadData();
        } else if (index == first) {
          strong->toggleBlacklist();
        } else if (index == first + 1) {
          auto report = std::make_shared<TVLReportOtherViewController>();
          report->setUserID(strong->userID_);
          if (auto navigation = strong->navigationController()) {
            navigation->pushViewController(report, true);
          }
        }
      },
      nullptr);
}

void TVLOtherPersonalViewController::toggleBlacklist() {
  const bool removing = isBlackList_;
  std::shared_ptr<ui::View> page = view();
  // Capturing the page view keeps it alive until the contact service calls back, so the hint
  // always has a view. Code 0 counts as success.
  auto done = [removing, page](const kits::Error& error) {
    if (error.code == 0) {
      ::chatShowHint(*page, removing ? "已从黑名单中移出!" : "已加入黑名单!");
    } else {
      ::chatShowHint(*page, removing ? "从黑名单移出失败!" : "加入黑名单失败!");
    }
  };
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit || !person_) {
    // Without a kit or a person, the same callback runs at once with a failure code, so the user
    // still sees the failure hint.
    done(kits::Error{"messaging", -1, "no messaging"});
    return;
  }
  const auto& contacts = kit->core()->contactService();
  if (removing) {
    contacts->removeFromBlacklist(*person_, done);
  } else {
    contacts->addToBlacklist(*person_, done);
  }
}

void TVLOtherPersonalViewController::pushWithUserID(std::shared_ptr<TVLBaseViewController> screen) {
  // Without a navigation controller, the screen is not shown.
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void TVLOtherPersonalViewController::presentPhotos(long index, std::vector<std::string> pictures) {
  presentViewController(std::make_shared<TVLPhotoBrowserViewController>(index, std::move(pictures)),
                        true);
}

void TVLOtherPersonalViewController::avatarTapped() {
  const std::string avatar = textOf(*personalInfo_, "userImg");
  // The avatar opens alone at index 0, and only when the record has one.
  if (!avatar.empty()) presentPhotos(0, {avatar});
}

void TVLOtherPersonalViewController::lookPicturesAtIndex(long index,
                                                         const base::Value& thembnails) {
  std::vector<std::string> pictures;
  // Non-string entries become "", so the tapped index still points to the same picture in the
  // browser.
  for (const base::Value& entry : thembnails) {
    pictures.push_back(entry.is_string() ? entry.get<std::string>() : "");
  }
  presentPhotos(index, std::move(pictures));
}

// --- Requests.

base::Value TVLOtherPersonalViewController::paramsForApi(RTAPIBaseManager& manager) {
  const std::string own = TVLUserPassport::getUserID();
  // Managers are told apart by identity; one not matched here gets empty parameters.
  if (&manager == personalAPIManager_.get()) return TVLPersonDetailParams(userID_);
  if (&manager == addContactAPIManager_.get()) {
    return {{"userID", own}, {"contactID", textOf(*personalInfo_, "imID")}};
  }
  if (&manager == chatDeductionAPIManager_.get()) return {{"userID", own}, {"type", 1}};
  if (&manager == addFriendAPIManager_.get()) {
    base::Value params{{"userID", own}, {"objUserID", userID_}, {"type", friendOperationType_}};
    // An unfriend ("3") sends only the user, the target and the type.
    if (friendOperationType_ == "1") params["weight"] = weight_;
    return params;
  }
  return base::Value::object();
}

void TVLOtherPersonalViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == personalAPIManager_.get()) {
    // The HUD from build() is hidden before the record is applied.
    hideChatHud();
    recordArrived();
  } else if (&manager == addContactAPIManager_.get()) {
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLAddContactsSuccessNotification);
    TVLLog::info("添加联系人 成功");
  } else if (&manager == chatDeductionAPIManager_.get()) {
    TVLLog::debug("扣取信用金聊天 成功");
    openConversation();
  } else if (&manager == addFriendAPIManager_.get()) {
    // weight_ still holds the relation from before the operation, so a friend sees the unfriend
    // message and anyone else sees the request-sent one. The refresh that follows runs
    // recordArrived again, which updates weight_ and the bar.
    showAlertViewWithTitle(std::nullopt, isFriend() ? "好友关系已解除" : "好友请求已发送", "OK", {},
                           nullptr, nullptr);
    base::NotificationCenter::defaultCenter().postNotificationName(KTVLDeleteMyFriendsNotification);
    personalAPIManager()->refreshData();
  }
}

void TVLOtherPersonalViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // Every failure hides the HUD. A failed add-contact is only logged, while the other managers
  // show a message.
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
  if (&manager == personalAPIManager_.get()) {
    // The network hint appears only when failedUnanswered() is true; other detail failures leave
    // the kept profile on screen.
    if (personalAPIManager_->failedUnanswered()) chatShowHint(kTVLNetworkDownMessage);
  } else if (&manager == chatDeductionAPIManager_.get()) {
    kits::ToastView::makeToast(view(), "扣取Tamblet失败，请重试");
  } else if (&manager == addFriendAPIManager_.get()) {
    kits::ToastView::makeToast(
        view(), friendOperationType_ == "3" ? "解除好友失败，请重试" : "好友添加请求失败，请重试");
  }
}

// --- Table.

TVLOtherPersonalViewController::Section TVLOtherPersonalViewController::sectionAt(
    long section) const {
  // Without photos, everything shifts one section: table sections 0 and 1 read as kEntries and
  // kInfo. With photos, sections 0, 1 and 2 read as kPhotos, kEntries and kInfo.
  const long first = hasPhotos() ? 0 : 1;
  return static_cast<Section>(section + first);
}

std::optional<long> TVLOtherPersonalViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return hasPhotos() ? 3 : 2;
}

long TVLOtherPersonalViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                           long section) {
  switch (sectionAt(section)) {
    case Section::kPhotos:
      return 1;
    case Section::kEntries:
      return 2;
    case Section::kInfo:
      // The shown rows are recomputed on each call, so the count always matches what infoRow and
      // the row heights use.
      return static_cast<long>(shownInfoRows().size());
  }
  return 0;
}

std::shared_ptr<ui::TableViewCell> TVLOtherPersonalViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  switch (sectionAt(indexPath.section)) {
    case Section::kPhotos: {
      auto cell = std::dynamic_pointer_cast<TVLAvatarCollectionCell>(
          tableView->dequeueReusableCellWithIdentifier(kAvatarCellID));
      if (!cell) {
        cell = std::make_shared<TVLAvatarCollectionCell>(ui::TableViewCellStyle::Default,
                                                         kAvatarCellID);
      }
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      // The strip's touches come back to this controller's lookPicturesAtIndex.
      cell->setDelegate(selfAs<TVLOtherPersonalViewController>());
      cell->setAvatarAry(base::member(*personalInfo_, "userImgs"));
      return cell;
    }
    case Section::kEntries:
      return entryRow(indexPath.row);
    case Section::kInfo:
      return infoRow(indexPath.row);
  }
  return std::make_shared<ui::TableViewCell>();
}

std::shared_ptr<ui::TableViewCell> TVLOtherPersonalViewController::entryRow(long row) {
  auto cell = std::dynamic_pointer_cast<TVLPersonOneSectionCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kSectionOneCellID));
  if (!cell) {
    cell = std::make_shared<TVLPersonOneSectionCell>(ui::TableViewCellStyle::Default,
                                                     kSectionOneCellID);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->rightLabel->setTextColor(rgbColor(136, 136, 136));
    cell->rightLabel->setFont(ui::Font::systemFontOfSize(15));
    // The dot is added once, when the cell is created, and found again by kDotTag in reused cells;
    // the invitation row shows it and the likes row hides it.
    auto dot = std::make_shared<ui::View>(ui::Rect(120, 14, 5, 5));
    dot->setBackgroundColor(rgbColor(251, 94, 94));
    dot->layer().setCornerRadius(2.5);
    dot->setTag(kDotTag);
    dot->setHidden(true);
    cell->contentView()->addSubview(dot);
  }
  auto dot = cell->contentView()->viewWithTag(kDotTag);
  const base::Value& record = *personalInfo_;
  if (row == 0) {
    cell->leftLabel->setText("TA的邀约");
    cell->tagIcon->setImage(ui::Image::imageNamed("personal_sendInv.png"));
    // Before the record arrives, the invitation count is 0 with no dot.
    TVLInviteCount count = TVLInviteCountOf(record, hasRecord_);
    cell->rightLabel->setText(base::format("%zd", count.count));
    if (dot) dot->setHidden(!count.dot);
    cell->singLine->setHidden(false);
  } else {
    cell->leftLabel->setText("TA喜欢的");
    cell->tagIcon->setImage(ui::Image::imageNamed("personal_collect.png"));
    cell->rightLabel->setText(
        hasRecord_ ? base::format("%@", base::member(record, "collectActivityNum")) : "0");
    if (dot) dot->setHidden(true);
    cell->singLine->setHidden(true);
  }
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLOtherPersonalViewController::infoRow(long row) {
  auto cell = std::dynamic_pointer_cast<TVLPersonBasicInfoViewCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kBasicInfoCellID));
  if (!cell) {
    cell = std::make_shared<TVLPersonBasicInfoViewCell>(ui::TableViewCellStyle::Default,
                                                        kBasicInfoCellID);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  auto rows = shownInfoRows();
  // A row past the shown list leaves the reused cell's text unchanged.
  if (static_cast<size_t>(row) < rows.size()) {
    cell->titleLabel->setText(rows[static_cast<size_t>(row)].first);
    cell->setContent(rows[static_cast<size_t>(row)].second);
  }
  return cell;
}

std::optional<double> TVLOtherPersonalViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  switch (sectionAt(indexPath.section)) {
    case Section::kPhotos:
      // Uses the same rule as the strip itself, so the row and the grid agree; 5 photos on a
      // 375-wide screen give 187.25.
      return TVLAvatarCollectionCell::heightForCount(userImgsArray_->size());
    case Section::kEntries:
      return 50;
    case Section::kInfo: {
      auto rows = shownInfoRows();
      const auto row = static_cast<size_t>(indexPath.row);
      // Each info row is sized to its own text; a row past the list is sized for "".
      return TVLPersonBasicInfoViewCell::heightForRowWithContent(
          row < rows.size() ? rows[row].second : "");
    }
  }
  return 50;
}

std::optional<double> TVLOtherPersonalViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  switch (sectionAt(section)) {
    case Section::kPhotos:
      return 0;
    case Section::kEntries:
      return 10;
    case Section::kInfo:
      return 40;
  }
  return 0;
}

std::optional<double> TVLOtherPersonalViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // Every section footer is nearly zero in height.
  return 0.01;
}

std::shared_ptr<ui::View> TVLOtherPersonalViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Only the info section has a header view; the photo and entry sections return nullptr, with
  // header heights 0 and 10.
  if (sectionAt(section) != Section::kInfo) return nullptr;
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), 40));
  header->setBackgroundColor(rgbColor(247, 247, 247));
  auto title = std::make_shared<ui::Label>(ui::Rect(15, 5, 80, 30));
  title->setText("TA的资料");
  title->setFont(ui::Font::systemFontOfSize(12));
  title->setTextColor(rgbColor(102, 102, 102));
  header->addSubview(title);
  return header;
}

void TVLOtherPersonalViewController::didSelectRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, false);
  // Only the two entry rows navigate, and only after the account gate: row 0 opens the user's
  // invitations and row 1 the activities they like.
  if (sectionAt(indexPath.section) != Section::kEntries || !passesAccountGate()) return;
  if (indexPath.row == 0) {
    auto screen = std::make_shared<TVLOtherActivityVC>();
    screen->setUserID(userID_);
    pushWithUserID(screen);
  } else {
    auto screen = std::make_shared<TVLOtherLikeVC>();
    screen->setUserID(userID_);
    pushWithUserID(screen);
  }
}
