/*
 * Runs the launcher's applicant screen for one invitation. It builds one or two applicant tables,
 * loads each through the sign-up list request, and acts on a row by opening the person's profile
 * or confirming them. Every request reports back to this object, which tells the three managers
 * apart by address. currentPage_ ties the steps together: it picks the "sort" sent, the list an
 * answer fills and the page a confirmation marks stale. Confirmed records gather in tribeMembers_,
 * from which the tribe is created and filled through the messaging kit's tribe service.
 * setIsNeedCredit must come before viewDidLoad.
 */
#include "tvl_ios/invitation/applicants/TVLInvitationApplicantsManagerVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/notification.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

using kits::messaging::TribeMember;

// Height of the banner; the list area moves down by this much while the banner shows.
constexpr double kTipsHeight = 55;
// Height of the "进入群聊" button, and also the tables' bottom inset, so their last rows can scroll
// clear of it.
constexpr double kTribeButtonHeight = 45;
// Titles the bar switches between as the credit pager settles on page 0 or page 1.
constexpr char kTitleByCredit[] = "按担保Tamblet";
constexpr char kTitleByTime[] = "按报名时间";

// Reads a string member, giving an empty string when the key is absent or holds anything else,
// such as a number.
std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// Null when the chat kit has no messaging kit; every tribe step then returns without effect.
std::shared_ptr<kits::messaging::TribeService> tribeService() {
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  return kit ? kit->core()->tribeService() : nullptr;
}

}  // namespace

TVLInvitationApplicantsManagerVC::TVLInvitationApplicantsManagerVC(std::string invitationID,
                                                                   std::string poster,
                                                                   bool isInvitEnd)
    : invitationID_(std::move(invitationID)),
      avatarString_(std::move(poster)),
      isInvitEnd_(isInvitEnd),
      regisManageLists_(std::make_unique<base::Value>(base::Value::array())),
      regisManageListsTwo_(std::make_unique<base::Value>(base::Value::array())),
      selectedApplicantsData_(std::make_unique<base::Value>(base::Value::object())),
      tribeMembers_(std::make_unique<base::Value>(base::Value::array())) {
  // A key never seen before, or one stored empty, starts as "1" and is saved, so the banner shows
  // on the first visit; a "0" saved by closing the banner is left as it is.
  std::string key = tipsKey();
  base::Value stored = TVLUserPassport::hasTipsWithKey(key);
  if (base::isNull(stored) || (stored.is_string() && stored.get<std::string>().empty())) {
    TVLUserPassport::setHasTips("1", key);
    stored = "1";
  }
  // An ended invitation never shows the banner, whatever is stored.
  hasTips_ = base::boolValue(stored) && !isInvitEnd_;
}

TVLInvitationApplicantsManagerVC::~TVLInvitationApplicantsManagerVC() = default;

std::string TVLInvitationApplicantsManagerVC::tipsKey() const {
  return base::format("%@+%@", invitationID_, TVLUserPassport::getUserID());
}

void TVLInvitationApplicantsManagerVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  auto me = selfAs<TVLInvitationApplicantsManagerVC>();
  // confirmed posts this same notification, so the screen hears its own confirmations as well as
  // those posted elsewhere.
  base::NotificationCenter::defaultCenter().addObserver(
      me, &TVLInvitationApplicantsManagerVC::initRefreshData, KTVLComfirmApplicationNotification);
  *regisManageLists_ = base::Value::array();
  *regisManageListsTwo_ = base::Value::array();
  *tribeMembers_ = base::Value::array();
  // Reset so that a reloaded view starts with no members and both pages unloaded.
  tribeMemberCount_ = 0;
  hasRequestListOne_ = false;
  hasRequestListTwo_ = false;

  // Both builders read isNeedCredit_, so setIsNeedCredit takes effect only if it was called before
  // this point.
  buildNavBar();
  buildViews();
  // Loads the first page: sort 2 on the credit pager and sort 1 on the single list, following the
  // currentPage_ that buildViews set.
  reqRegisManageListAPI();
}

void TVLInvitationApplicantsManagerVC::buildNavBar() {
  // With a guarantee the title starts at the credit ordering, which matches page 0.
  createNavBarViewTitle(isNeedCredit_ ? kTitleByCredit : "报名管理", "", std::nullopt,
                        &TVLBaseViewController::backAction, nullptr);
  if (!isNeedCredit_) return;
  const auto& bar = superNavBarView();
  // The dots sit at y 53 to 58 under the title; setCenter keeps that y, since 53 plus half the
  // height of 5 is 55.5, and only moves them to the bar's middle.
  pageControl_ = std::make_shared<ui::PageControl>(ui::Rect(0, 53, 40, 5));
  pageControl_->setCenter(ui::Point{bar->bounds().size.width / 2, 55.5});
  pageControl_->setNumberOfPages(2);
  // Not tappable: the page changes only by swiping, and scrollViewDidScroll mirrors each swipe
  // onto the dots.
  pageControl_->setUserInteractionEnabled(false);
  pageControl_->setCurrentPageIndicatorImage(ui::Image::imageNamed("inviteManage_redpoint"));
  pageControl_->setPageIndicatorImage(ui::Image::imageNamed("inviteManage_redCircle"));
  bar->addSubview(pageControl_);
  // Every label in the bar, the title included, moves up 5 points to make room for the dots.
  for (const auto& subview : bar->subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(subview)) {
      ui::Rect frame = label->frame();
      frame.origin.y -= 5;
      label->setFrame(frame);
    }
  }
}

// With the banner, the area is measured from the screen height; without it, from the view's
// bounds. For example, with a bar height of 64 and the banner showing, the area starts at y 119
// and is the screen height minus 119 tall.
ui::Rect TVLInvitationApplicantsManagerVC::listFrame() {
  double w = TVLScreenWidth();
  if (hasTips_) {
    return ui::Rect(0, kTVLNavBarHeight + kTipsHeight, w,
                    TVLScreenHeight() - kTVLNavBarHeight - kTipsHeight);
  }
  return ui::Rect(0, kTVLNavBarHeight, w, view()->bounds().size.height - kTVLNavBarHeight);
}

void TVLInvitationApplicantsManagerVC::buildViews() {
  auto me = selfAs<TVLInvitationApplicantsManagerVC>();
  double w = TVLScreenWidth();
  double h = TVLScreenHeight();
  double v = view()->bounds().size.height;
  // The banner is built only when hasTips_ holds at load time; closing it later removes it for
  // good.
  if (hasTips_) {
    tipsView_ = std::make_shared<ui::View>(ui::Rect(0, kTVLNavBarHeight, w, kTipsHeight));
    tipsView_->setBackgroundColor(rgbColor(204, 204, 204));
    auto tips = std::make_shared<ui::Label>(tipsView_->bounds());
    tips->setTextColor(ui::Color::whiteColor());
    tips->setBackgroundColor(ui::Color::clearColor());
    tips->setFont(ui::Font::systemFontOfSize(14));
    tips->setTextAlignment(ui::TextAlignment::Center);
    tips->setNumberOfLines(0);
    tips->setText("没有满意的报名者可以不确定，\n确认了报名者就一定要如期赴约哦~");
    tipsView_->addSubview(tips);
    // A 50-point square at the banner's right edge, inset 2.5 points so it sits centred in the
    // 55-point height.
    tipsCloseButton_ = std::make_shared<ui::Button>(ui::Rect(w - 50, 2.5, 50, 50));
    tipsCloseButton_->setImage(ui::Image::imageNamed("applyManager_close.png"),
                               ui::ControlStateNormal);
    tipsCloseButton_->addTarget(me, &TVLInvitationApplicantsManagerVC::closeTipsAction,
                                ui::ControlEventTouchUpInside);
    tipsView_->addSubview(tipsCloseButton_);
    view()->addSubview(tipsView_);
  }

  // Each table gets the button's bottom inset and reports to this screen as both delegate and data
  // source.
  auto makeTable = [&](const ui::Rect& frame) {
    auto table = std::make_shared<ui::TableView>(frame, ui::TableViewStyle::Plain);
    table->setContentInset(ui::EdgeInsets{0, 0, kTribeButtonHeight, 0});
    table->setBackgroundColor(rgbColor(247, 247, 247));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setDelegate(me);
    table->setDataSource(me);
    return table;
  };
  // The two tables sit side by side in a paging scroll view twice the screen wide. A content
  // height of 0 leaves only horizontal paging. Page 0 holds regisManageListTableV_ (by credit) and
  // page 1 holds regisManageListTableVTwo_ (by time).
  if (isNeedCredit_) {
    mainScrollView_ = std::make_shared<ui::ScrollView>(listFrame());
    mainScrollView_->setPagingEnabled(true);
    mainScrollView_->setBounces(false);
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setContentSize(ui::Size{2 * w, 0});
    mainScrollView_->setDelegate(me);
    // The tables take the view height minus the bar, whether or not the banner shows.
    regisManageListTableV_ = makeTable(ui::Rect(0, 0, w, v - kTVLNavBarHeight));
    regisManageListTableVTwo_ = makeTable(ui::Rect(w, 0, w, v - kTVLNavBarHeight));
    mainScrollView_->addSubview(regisManageListTableV_);
    mainScrollView_->addSubview(regisManageListTableVTwo_);
    view()->addSubview(mainScrollView_);
    currentPage_ = 0;
  } else {
    // Without a guarantee only the second table exists and currentPage_ stays 1, so every load
    // asks for sort 1 and fills regisManageListsTwo_.
    regisManageListTableVTwo_ = makeTable(listFrame());
    view()->addSubview(regisManageListTableVTwo_);
    currentPage_ = 1;
  }

  // Pinned to the screen bottom over the tables, and hidden until setTribeMemberCount reaches two.
  enterTribeBtn_ =
      std::make_shared<ui::Button>(ui::Rect(0, h - kTribeButtonHeight, w, kTribeButtonHeight));
  enterTribeBtn_->setBackgroundColor(rgbColor(43, 43, 54));
  enterTribeBtn_->setTitle("进入群聊", ui::ControlStateNormal);
  enterTribeBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  enterTribeBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  enterTribeBtn_->addTarget(me, &TVLInvitationApplicantsManagerVC::enterTribeAtion,
                            ui::ControlEventTouchUpInside);
  view()->addSubview(enterTribeBtn_);
  enterTribeBtn_->setHidden(true);
}

// Resizes whichever area exists: the scroll view on the credit pager, else the single table.
// Before the views are built neither exists, and only the flag changes.
void TVLInvitationApplicantsManagerVC::setHasTips(bool hasTips) {
  hasTips_ = hasTips;
  const std::shared_ptr<ui::View> area =
      mainScrollView_ ? std::static_pointer_cast<ui::View>(mainScrollView_)
                      : std::static_pointer_cast<ui::View>(regisManageListTableVTwo_);
  if (area) area->setFrame(listFrame());
}

void TVLInvitationApplicantsManagerVC::closeTipsAction() {
  setHasTips(false);
  // Saving "0" under this invitation and user keeps the banner away on later visits, since the
  // constructor only replaces a missing or empty value.
  TVLUserPassport::setHasTips("0", tipsKey());
  if (tipsView_) tipsView_->removeFromSuperview();
}

void TVLInvitationApplicantsManagerVC::setTribeMemberCount(long count) {
  tribeMemberCount_ = count;
  // A count of 1 leaves the button hidden and 2 or more shows it; a lower count later does not
  // hide it again.
  if (count >= 2 && enterTribeBtn_) enterTribeBtn_->setHidden(false);
}

// Marks the page not on screen as unloaded, so scrollViewDidScroll reloads it when the user swipes
// there; the visible page is reloaded by confirmed itself. On the single list currentPage_ is 1,
// so only the unused first flag changes.
void TVLInvitationApplicantsManagerVC::initRefreshData(const base::Notification&) {
  if (currentPage_ == 1) hasRequestListOne_ = false;
  if (currentPage_ == 0) hasRequestListTwo_ = false;
}

// --- Lists.

void TVLInvitationApplicantsManagerVC::reqRegisManageListAPI() {
  // The HUD stays until listLoaded or the failure handler hides it.
  chatShowHudInView(view(), "加载中...");
  // The parameters come from paramsForApi, which reads currentPage_ at this moment.
  regisManageListAPIManager()->loadData();
}

long TVLInvitationApplicantsManagerVC::numberOfRowsInSection(
    const std::shared_ptr<ui::TableView>& tableView, long) {
  // Any table but the first, including the single list's table, reads the second list.
  const base::Value& list =
      tableView == regisManageListTableV_ ? *regisManageLists_ : *regisManageListsTwo_;
  return static_cast<long>(list.size());
}

std::shared_ptr<ui::TableViewCell> TVLInvitationApplicantsManagerVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationApplicantsCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLInvitationApplicantsCellReuseIdentifier));
  if (!cell) {
    // A fresh cell comes from the shared nib when none is queued for reuse.
    cell = std::dynamic_pointer_cast<TVLInvitationApplicantsCell>(TVLInvitationDetailNibObject(3));
  }
  // Set on each use, so that taps in the row reach this screen.
  cell->setDelegate(selfAs<TVLInvitationApplicantsManagerVC>());
  const base::Value& list =
      tableView == regisManageListTableV_ ? *regisManageLists_ : *regisManageListsTwo_;
  // A row outside the list leaves the cell as it was dequeued, unconfigured.
  if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < list.size()) {
    cell->configWithData(list[static_cast<size_t>(indexPath.row)]);
  }
  return cell;
}

std::optional<double> TVLInvitationApplicantsManagerVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLInvitationApplicantsCell::kHeight;
}

void TVLInvitationApplicantsManagerVC::scrollViewDidScroll(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  // The tables scroll through this same delegate; only the pager's own scrolling counts, and
  // without a guarantee there is no pager.
  if (!mainScrollView_ || scrollView != mainScrollView_) return;
  double w = TVLScreenWidth();
  double x = scrollView->contentOffset().x;
  // Rounds to the nearest page: on a 375-point screen, an offset of 200 gives 200/375 + 0.5 =
  // 1.03, which is page 1.
  pageControl_->setCurrentPage(static_cast<long>(x / w + 0.5));
  // The page, the title and the loading switch only when paging settles exactly on 0 or on one
  // screen width; offsets in between move just the dots.
  if (x == 0) {
    currentPage_ = 0;
    superNavBarView()->setNavTitle(kTitleByCredit);
    // Each page loads once, until initRefreshData marks it stale.
    if (!hasRequestListOne_) reqRegisManageListAPI();
  } else if (x == w) {
    currentPage_ = 1;
    superNavBarView()->setNavTitle(kTitleByTime);
    if (!hasRequestListTwo_) reqRegisManageListAPI();
  }
}

void TVLInvitationApplicantsManagerVC::listLoaded() {
  hideChatHud();
  TVLLog::info("报名列表拉取 成功");
  // Anything but an array from the reformer counts as an empty list.
  base::Value list = regisManageListAPIManager()->fetchDataWithReformer(&regisManageListReformer_);
  if (!list.is_array()) list = base::Value::array();
  std::shared_ptr<ui::TableView> table;
  // The answer goes to the page that is current when it arrives, and marks that page loaded.
  if (currentPage_ == 0) {
    hasRequestListOne_ = true;
    *regisManageLists_ = list;
    table = regisManageListTableV_;
  } else {
    hasRequestListTwo_ = true;
    *regisManageListsTwo_ = list;
    table = regisManageListTableVTwo_;
  }
  if (!list.empty()) {
    // Only the first record's imGroupID is read as the invitation's tribe.
    std::string serverTribe = textOf(list[0], TVLRegisManageListReformerKeyImGroupID);
    // The server's tribe id wins when it has one, and with none and no tribe made here the id
    // becomes empty. A tribe created on this screen survives an answer without imGroupID, and its
    // avatar request goes out again. If that request is already running, tribeID_ is left as it
    // was.
    if (!serverTribe.empty() || createdTribeID_.empty()) {
      tribeID_ = serverTribe;
    } else if (!setGroupManager()->isLoading()) {
      // The server does not know the tribe this screen made yet: tell it again rather than
      // forget the tribe and make a second one.
      tribeID_ = createdTribeID_;
      setGroupManager()->loadData();
    }
  }
  *tribeMembers_ = base::Value::array();
  for (const auto& record : list) {
    if (textOf(record, TVLRegisManageListReformerKeyConfirmType) != "9") continue;
    tribeMembers_->push_back(record);
    setTribeMemberCount(static_cast<long>(tribeMembers_->size()));
  }
  if (table) table->reloadData();
  // An empty list shows the exception view with its own text, stretched to the view's height under
  // the bar.
  if (list.empty()) {
    showExceptionViewType(3, nullptr);
    exceptionView()->zhuTishiLable()->setText("空即是色，色即是空");
    ui::Rect frame = exceptionView()->frame();
    frame.size.height = view()->bounds().size.height - kTVLNavBarHeight;
    exceptionView()->setFrame(frame);
  } else {
    hiddenExceptionView();
  }
}

// --- Rows.

void TVLInvitationApplicantsManagerVC::lookApplicantsInfo(const base::Value& data) {
  // Opens the applicant's profile by user id; without a navigation controller nothing is pushed.
  auto person = std::make_shared<TVLOtherPersonalViewController>();
  person->setUserID(base::stringValue(base::member(data, TVLRegisManageListReformerKeyUserID)));
  if (auto navigation = navigationController()) navigation->pushViewController(person, true);
}

void TVLInvitationApplicantsManagerVC::confirmApplicants(const base::Value& data) {
  *selectedApplicantsData_ = data;
  std::weak_ptr<TVLInvitationApplicantsManagerVC> weak = selfAs<TVLInvitationApplicantsManagerVC>();
  showAlertViewWithTitle(
      "确认邀请对象", "确认后，除非对方主动退出约会，否则不能取消", "关闭", {"确认报名"},
      [weak](long) {
        // Held weakly so that a pending alert does not keep the screen alive; if the screen is
        // gone, nothing is sent.
        if (auto me = weak.lock()) me->choiceInviteObjectAPIManager()->loadData();
      },
      nullptr);
}

void TVLInvitationApplicantsManagerVC::confirmed() {
  hideChatHud();
  // The record joins locally at once; the list reload below rebuilds tribeMembers_ from the
  // server.
  tribeMembers_->push_back(*selectedApplicantsData_);
  setTribeMemberCount(static_cast<long>(tribeMembers_->size()));
  std::string name = textOf(*selectedApplicantsData_, TVLRegisManageListReformerKeyUserName);
  // For example, the first confirmation gives a count of 1 and only a toast. The second, with no
  // tribe yet, creates a tribe holding both. Each later one is added alone to the existing tribe,
  // with the toast shown once the add succeeds.
  if (tribeMemberCount_ >= 2 && !hasTribe()) {
    createInvitationTribe(false);
  } else if (tribeMemberCount_ >= 2) {
    if (auto tribes = tribeService()) {
      std::weak_ptr<TVLInvitationApplicantsManagerVC> weak =
          selfAs<TVLInvitationApplicantsManagerVC>();
      tribes->addMembers({tribeMemberFromRecord(*selectedApplicantsData_)}, tribeID_,
                         [weak, name](const kits::Error& error) {
                           auto me = weak.lock();
                           if (me && error.code == 0) {
                             me->showToast(base::format("已选定%@加入此聚会", name));
                           }
                         });
    }
  } else {
    showToast(base::format("已选定%@加入此聚会", name));
  }
  // Other screens listening mark their other page stale, and so does this screen, which also
  // reloads its current page right after.
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLComfirmApplicationNotification);
  reqRegisManageListAPI();
}

void TVLInvitationApplicantsManagerVC::showToast(const std::string& text) {
  kits::ToastView::makeToast(view(), text, 1.5, kits::ToastPosition::Center);
}

// --- The tribe.

TribeMember TVLInvitationApplicantsManagerVC::tribeMemberFromRecord(const base::Value& record) {
  std::string personId =
      base::stringValue(base::member(record, TVLRegisManageListReformerKeyUserID));
  auto kit = TVLChatKit::sharedInstance()->messagingKit();
  TribeMember member;
  // The person carries the kit's app key, or an empty key when there is no messaging kit.
  member.person = kits::messaging::Person(personId, kit ? kit->appKey() : "");
  member.role = personId == TVLUserPassport::getUserID() ? kits::messaging::TribeRole::kOwner
                                                         : kits::messaging::TribeRole::kMember;
  member.nickname = textOf(record, TVLRegisManageListReformerKeyUserName);
  return member;
}

void TVLInvitationApplicantsManagerVC::createInvitationTribe(bool openWhenDone) {
  // While a creation runs, a later call only adds its wish to open the conversation: a button tap
  // during a confirmation's creation still opens it, and no second tribe starts.
  if (creatingTribe_) {
    // One creation at a time; the running one opens the conversation too when asked now.
    openAfterCreation_ = openAfterCreation_ || openWhenDone;
    return;
  }
  auto tribes = tribeService();
  // Without a tribe service nothing starts and the flags stay unchanged.
  if (!tribes) return;
  creatingTribe_ = true;
  openAfterCreation_ = openWhenDone;
  kits::messaging::TribeDescription description;
  description.name = base::format("%@的群组", TVLUserPassport::getUserName());
  description.notice = "欢迎加入";
  description.type = 1;
  std::weak_ptr<TVLInvitationApplicantsManagerVC> weak = selfAs<TVLInvitationApplicantsManagerVC>();
  // After a confirmation the screen stays alive until the tribe exists, so the server hears of
  // it; from the button it need not.
  std::shared_ptr<TVLInvitationApplicantsManagerVC> keep =
      openWhenDone ? nullptr : selfAs<TVLInvitationApplicantsManagerVC>();
  // The flags clear before the error check, so a failed creation can be tried again by the next
  // confirmation or tap. On success the id is kept as both the current and the created tribe, the
  // server is told it with the poster as avatar, and the members are added.
  tribes->createTribe(description, [weak, keep](const std::optional<kits::messaging::Tribe>& tribe,
                                                const kits::Error& error) {
    auto me = weak.lock();
    if (!me) return;
    me->creatingTribe_ = false;
    bool open = me->openAfterCreation_;
    me->openAfterCreation_ = false;
    if (error.code != 0 || !tribe || tribe->tribeId.empty()) return;
    me->tribeID_ = tribe->tribeId;
    me->createdTribeID_ = tribe->tribeId;
    me->setGroupManager()->loadData();
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLCreateTribeSuccessNotification);
    me->showToast("已为您创建群聊");
    me->addMembersToTribe(open);
  });
}

void TVLInvitationApplicantsManagerVC::addMembersToTribe(bool openWhenDone) {
  auto tribes = tribeService();
  if (!tribes) return;
  // The confirmed applicants as they are now: one confirmed while the tribe was being made
  // joins too.
  std::vector<TribeMember> members;
  for (const auto& record : *tribeMembers_) members.push_back(tribeMemberFromRecord(record));
  std::weak_ptr<TVLInvitationApplicantsManagerVC> weak = selfAs<TVLInvitationApplicantsManagerVC>();
  // The conversation opens only when asked and only when the add succeeded.
  tribes->addMembers(members, tribeID_, [weak, openWhenDone](const kits::Error& error) {
    auto me = weak.lock();
    if (me && openWhenDone && error.code == 0) me->openTribeConversation();
  });
}

// Fetches the tribe by id first, since the conversation screen takes the tribe itself; an error or
// a missing tribe does nothing.
void TVLInvitationApplicantsManagerVC::openTribeConversation() {
  auto tribes = tribeService();
  if (!tribes || !hasTribe()) return;
  std::weak_ptr<TVLInvitationApplicantsManagerVC> weak = selfAs<TVLInvitationApplicantsManagerVC>();
  tribes->fetchTribe(tribeID_, [weak](const std::optional<kits::messaging::Tribe>& tribe,
                                      const kits::Error& error) {
    auto me = weak.lock();
    if (!me || error.code != 0 || !tribe) return;
    TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(
        *tribe, me->navigationController());
  });
}

// The button shows only from two confirmed members; a tap before any tribe exists creates one and
// opens it when done.
void TVLInvitationApplicantsManagerVC::enterTribeAtion() {
  if (hasTribe()) {
    openTribeConversation();
  } else {
    createInvitationTribe(true);
  }
}

// --- Requests.

base::Value TVLInvitationApplicantsManagerVC::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  // The list asks for sort 2 on the credit page 0 and sort 1 otherwise.
  if (&manager == regisManageListAPIManager_.get()) {
    return {{"userID", userID}, {"inviteID", invitationID_}, {"sort", currentPage_ == 0 ? 2 : 1}};
  }
  if (&manager == choiceInviteObjectAPIManager_.get()) {
    // applyID passes the enrollID value in whatever form the record holds it.
    return {
        {"applyID", base::member(*selectedApplicantsData_, TVLRegisManageListReformerKeyEnrollID)},
        {"userID", userID},
        {"inviteID", invitationID_}};
  }
  // Tells the server the tribe id with the poster as its avatar; sent after creation, and again by
  // listLoaded while the server's list still lacks the id.
  if (&manager == setGroupManager_.get()) {
    return {{"userID", userID},
            {"groupID", tribeID_},
            {"groupImg", avatarString_},
            {"inviteID", invitationID_}};
  }
  // Any other manager gets an empty object.
  return base::Value::object();
}

void TVLInvitationApplicantsManagerVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == regisManageListAPIManager_.get()) {
    listLoaded();
  } else if (&manager == choiceInviteObjectAPIManager_.get()) {
    confirmed();
  } else if (&manager == setGroupManager_.get()) {
    // Only logged; listLoaded resends the request while the list still lacks imGroupID.
    base::logLine(base::LogLevel::kInfo, "群头像设置成功!");
  }
}

void TVLInvitationApplicantsManagerVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager == regisManageListAPIManager_.get()) {
    hideChatHud();
    std::weak_ptr<TVLInvitationApplicantsManagerVC> weak =
        selfAs<TVLInvitationApplicantsManagerVC>();
    // A type 2 exception view whose retry reloads the current page, held weakly so that the view's
    // action does not keep the screen alive.
    showExceptionViewType(2, [weak] {
      if (auto me = weak.lock()) me->reqRegisManageListAPI();
    });
  } else if (&manager == choiceInviteObjectAPIManager_.get()) {
    // A failed confirmation leaves the selected record, the members and the lists as they were.
    hideChatHud();
    TVLLog::info("选择报名 失败");
  }
}
