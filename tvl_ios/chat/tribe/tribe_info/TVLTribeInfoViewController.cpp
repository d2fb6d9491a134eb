/*
 * Drives one tribe's information screen: viewDidLoad builds the navigation bar and the table, then
 * getTribeInfo asks the kit for the members and the tribe. The members' answer sets the role, the
 * quit-or-dissolve button and the grid, then starts the details request, whose parameters are the
 * kit members' ids. Its success filters the records into membersInfoArray_, which the grid, count
 * and chooser read. Grid taps open a profile or the chooser, whose chosen people change
 * aryTribeMembers_ and refetch the details. Dissolving or leaving goes through a confirmation,
 * then deleteGroupManager, then removeFromKit, which reads the deleTypeInt_ set at confirmation.
 */
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/color.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/members/TVLTribeMemberVC.h"
#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLDeleteGroupManager.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoRows.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

using kits::messaging::Person;
using kits::messaging::TribeMember;
using kits::messaging::TribeRole;

// Room for the quit-or-dissolve button: it sits 60 points down and is 45 tall, leaving 60 below.
constexpr double kFooterHeight = 165;
// Compared with the kit member's role cast to long: 1 owner, 3 member; any other role shows no
// button.
constexpr long kOwner = 1;
constexpr long kMember = 3;
// Values stored in deleTypeInt_ at confirmation and read by removeFromKit.
constexpr long kDissolve = 1;
constexpr long kLeave = 2;

// The tribe's conversation leaves this device: no message comes to a tribe dissolved or left.
void removeTribeConversation(const std::string& tribeId) {
  // With no messaging kit there is no conversation to remove.
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit) return;
  auto conversations = kit->core()->conversationService();
  for (const auto& conversation : conversations->conversations()) {
    if (conversation.kind == kits::messaging::ConversationKind::kTribe &&
        conversation.peerId == tribeId) {
      conversations->removeConversation(conversation.conversationId);
    }
  }
}

}  // namespace

// The detail records start as an empty array, so the count row and grid can read their size before
// any answer.
TVLTribeInfoViewController::TVLTribeInfoViewController()
    : membersInfoArray_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLTribeInfoViewController::~TVLTribeInfoViewController() = default;

const std::shared_ptr<TVLTribeMembersInfoManager>&
TVLTribeInfoViewController::membersInfoManager() {
  return screenManager(membersInfoManager_);
}

const std::shared_ptr<TVLDeleteGroupManager>& TVLTribeInfoViewController::deleteGroupManager() {
  return screenManager(deleteGroupManager_);
}

std::shared_ptr<kits::messaging::TribeService> TVLTribeInfoViewController::tribeService() const {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  return kit ? kit->core()->tribeService() : nullptr;
}

// --- Loading.

void TVLTribeInfoViewController::viewDidLoad() {
  // The table and button must exist before getTribeInfo, whose answers reload the table and show
  // the button.
  TVLBaseViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setNavBar();
  setTableView();
  getTribeInfo();
}

void TVLTribeInfoViewController::setNavBar() {
  createNavBarViewTitle("群资料", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

void TVLTribeInfoViewController::setTableView() {
  auto self = selfAs<TVLTribeInfoViewController>();
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  // Fills the screen below the navigation bar.
  tribeInfoTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, size.height - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  tribeInfoTableView_->setDataSource(self);
  tribeInfoTableView_->setDelegate(self);
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, size.width, kFooterHeight));
  quitOrDissoluteButton_ = std::make_shared<ui::Button>(ui::Rect(16, 60, size.width - 32, 45));
  quitOrDissoluteButton_->layer().setCornerRadius(3);
  quitOrDissoluteButton_->setClipsToBounds(true);
  quitOrDissoluteButton_->setBackgroundColor(
      ui::Color::colorWithRed(43 / 255.0, 43 / 255.0, 54 / 255.0, 1));
  // Hidden until the kit's members answer sets roleInt_ and showRoleButton runs.
  quitOrDissoluteButton_->setHidden(true);
  // Weak, so the button's action, held by the screen through the table and footer, does not keep
  // the screen alive.
  std::weak_ptr<TVLTribeInfoViewController> weak = self;
  quitOrDissoluteButton_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        auto screen = weak.lock();
        if (!screen) return;
        // The role is read at tap time, so the button follows the latest members answer.
        if (screen->roleInt_ == kOwner) screen->dissoluteTheTribe();
        if (screen->roleInt_ == kMember) screen->quiteTheTribe();
      },
      ui::ControlEventTouchUpInside);
  footer->addSubview(quitOrDissoluteButton_);
  tribeInfoTableView_->setTableFooterView(footer);
  view()->addSubview(tribeInfoTableView_);
}

void TVLTribeInfoViewController::showRoleButton() {
  if (roleInt_ == kOwner || roleInt_ == kMember) {
    quitOrDissoluteButton_->setTitle(roleInt_ == kOwner ? "解散群组" : "退出群组",
                                     ui::ControlStateNormal);
    quitOrDissoluteButton_->setHidden(false);
  } else {
    quitOrDissoluteButton_->setHidden(true);
  }
}

void TVLTribeInfoViewController::getTribeInfo() {
  auto tribes = tribeService();
  if (!tribes) return;
  chatShowHudInView(view(), "加载中...");
  // Emptied before the fetch; the details request only starts after the members answer refills it.
  aryTribeMembers_.clear();
  std::weak_ptr<TVLTribeInfoViewController> weak = selfAs<TVLTribeInfoViewController>();
  tribes->fetchMembers(tribe_.tribeId, [weak](const std::vector<TribeMember>& members,
                                              const kits::Error& error) {
    auto screen = weak.lock();
    if (!screen) return;
    // On error the HUD goes away, and the role, button and grid stay as they were.
    if (error.code != 0) {
      screen->hideChatHud();
      return;
    }
    screen->aryTribeMembers_ = members;
    auto tribes = screen->tribeService();
    const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
    // With no kit or no logged-in person, myTribeMember_ ends empty and the role falls to 0.
    const auto& me = kit ? kit->core()->loginService()->currentLoginedPerson() : std::nullopt;
    screen->myTribeMember_ =
        tribes && me ? tribes->localMember(screen->tribe_.tribeId, *me) : std::nullopt;
    screen->roleInt_ = screen->myTribeMember_ ? static_cast<long>(screen->myTribeMember_->role) : 0;
    screen->showRoleButton();
    // The grid's items and height follow the role, whether or not the details arrive.
    screen->tribeInfoTableView_->reloadData();
    // Must follow the assignment above, because paramsForApi builds membersID from
    // aryTribeMembers_. The HUD shown earlier goes away when this request succeeds or fails.
    screen->membersInfoManager()->loadData();
  });
  tribes->fetchTribe(tribe_.tribeId, [weak](const std::optional<kits::messaging::Tribe>& fresh,
                                            const kits::Error& error) {
    auto screen = weak.lock();
    // The tribe is replaced only by a successful, non-empty answer; the rows pick it up at their
    // next reload.
    if (screen && fresh && error.code == 0) screen->tribe_ = *fresh;
  });
}

// --- Requests.

base::Value TVLTribeInfoViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Managers are told apart by address, so each request gets its own parameters; the details
  // request sends the caller's userID and the kit members' ids joined by TVLJoinedGroupIDs.
  if (&manager == membersInfoManager_.get()) {
    std::vector<std::string> ids;
    for (const TribeMember& member : aryTribeMembers_) ids.push_back(member.person.personId());
    return {{"userID", TVLUserPassport::getUserID()}, {"membersID", TVLJoinedGroupIDs(ids)}};
  }
  if (&manager == deleteGroupManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}, {"groupID", tribe_.tribeId}};
  }
  // Any other manager gets an empty object.
  return base::Value::object();
}

void TVLTribeInfoViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  TVLLog::info("成功：\n%@", manager.methodName());
  if (&manager == membersInfoManager_.get()) {
    hideChatHud();
    base::Value shown = base::Value::array();
    for (const base::Value& record : membersInfoManager_->membersInfoArr()) {
      // Records whose userID reads empty are left out, so the grid, count and chooser see only
      // members the server described.
      if (!base::stringValue(record, "userID").empty()) shown.push_back(record);
    }
    *membersInfoArray_ = std::move(shown);
    tribeInfoTableView_->reloadData();
  } else if (&manager == deleteGroupManager_.get()) {
    // Once the server has accepted, the kit dissolves or leaves.
    removeFromKit();
  }
}

void TVLTribeInfoViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager == deleteGroupManager_.get()) removeFromKit();
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
}

base::Value TVLTribeInfoViewController::membersWithRoles() const {
  // Works on a copy, and each record is matched by linear search; e.g. a kit owner's record gets
  // "role": "1".
  base::Value records = *membersInfoArray_;
  for (base::Value& record : records) {
    std::string id = base::stringValue(record, "userID");
    auto member = std::find_if(aryTribeMembers_.begin(), aryTribeMembers_.end(),
                               [&id](const TribeMember& m) { return m.person.personId() == id; });
    if (member != aryTribeMembers_.end()) {
      record["role"] = base::format("%ld", static_cast<long>(member->role));
    }
  }
  return records;
}

// --- Dissolving and leaving.

void TVLTribeInfoViewController::dissoluteTheTribe() {
  confirmRemoval(kDissolve);
}

void TVLTribeInfoViewController::quiteTheTribe() {
  confirmRemoval(kLeave);
}

void TVLTribeInfoViewController::confirmRemoval(long kind) {
  std::weak_ptr<TVLTribeInfoViewController> weak = selfAs<TVLTribeInfoViewController>();
  showAlertViewWithTitle(
      kind == kDissolve ? "解散群组" : "退出群组", std::nullopt, "取消", {"确认"},
      [weak, kind](long) {
        auto screen = weak.lock();
        if (!screen) return;
        // Stored only once confirmed, so removeFromKit reads the kind of the last confirmed
        // choice.
        screen->deleTypeInt_ = kind;
        screen->deleteGroupManager()->loadData();
      },
      nullptr);
}

void TVLTribeInfoViewController::removeFromKit() {
  auto tribes = tribeService();
  if (!tribes) return;
  bool dissolving = deleTypeInt_ == kDissolve;
  // Held strongly in the kit's callback, so the screen lives until the kit answers and can still
  // show a hint and pop.
  auto screen = selfAs<TVLTribeInfoViewController>();
  auto answered = [screen, dissolving](const kits::Error& error) {
    // A kit failure leaves the screen in place and shows a failure hint.
    if (error.code != 0) {
      ::chatShowHint(*screen->view(), dissolving ? "解散失败" : "退出失败");
      return;
    }
    // Gone from the chat tab as from the tribe list, before the tab shows again.
    removeTribeConversation(screen->tribe_.tribeId);
    if (auto navigation = screen->navigationController()) {
      // Back to the navigation root, once the conversation is gone.
      navigation->popToRootViewControllerAnimated(true);
    }
    ::chatShowHint(*screen->view(), dissolving ? "解散成功" : "退出成功");
  };
  if (dissolving) {
    tribes->dissolve(tribe_.tribeId, answered);
  } else {
    tribes->exit(tribe_.tribeId, answered);
  }
}

// --- Renaming and receiving.

void TVLTribeInfoViewController::updateTribeName(const std::string& name) {
  auto tribes = tribeService();
  // Nothing is sent when there is no kit or the name is empty or unchanged. The reload still puts
  // tribe_.name back in the field; e.g. a cleared field shows the old name again.
  if (!tribes || name.empty() || name == tribe_.name) {
    tribeInfoTableView_->reloadData();
    return;
  }
  std::weak_ptr<TVLTribeInfoViewController> weak = selfAs<TVLTribeInfoViewController>();
  tribes->modifyName(name, "", tribe_.tribeId, [weak, name](const kits::Error& error) {
    auto screen = weak.lock();
    if (!screen) return;
    // The stored name changes only when the kit accepts the new one.
    if (error.code == 0) screen->tribe_.name = name;
    // A refused name gives way to the one the tribe still has.
    screen->tribeInfoTableView_->reloadData();
  });
}

void TVLTribeInfoViewController::acceptMessageWithState(const std::string& state) {
  ::chatShowHint(*view(), state == "2" ? "群消息收听开启" : "群消息收听关闭");
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit) return;
  // The kit's answer is not examined, so the switch keeps the state the tap gave it.
  kit->core()->settingService()->setTribeReceiveValue(base::intValue(base::Value(state)),
                                                      tribe_.tribeId, [](const kits::Error&) {});
}

// --- The table.

std::optional<long> TVLTribeInfoViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 2;
}

long TVLTribeInfoViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                       long) {
  return 2;
}

// Section 0 holds the grid and the member count, section 1 the name and the switch. Each call
// builds a new cell rather than reusing one.
std::shared_ptr<ui::TableViewCell> TVLTribeInfoViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  double width = tableView->bounds().width();
  std::weak_ptr<TVLTribeInfoViewController> weak = selfAs<TVLTribeInfoViewController>();
  if (indexPath.section == 0 && indexPath.row == 0) {
    auto grid = std::make_shared<TVLTribeMembersShowTableViewCell>();
    grid->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Setting the role and then the records each refits the grid, so the grid ends sized for both.
    grid->setRoleInt(roleInt_);
    grid->setDelegate(weak);
    grid->setAvatarAry(*membersInfoArray_);
    return grid;
  }
  if (indexPath.section == 0) {
    auto count = TVLTribeInfoMemberCountTableViewCell::fromNib(width);
    count->tribeMemberCountLabel()->setText(
        base::format("全部群成员（%ld）", static_cast<long>(membersInfoArray_->size())));
    count->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return count;
  }
  if (indexPath.row == 0) {
    auto name = TVLTribeInfoTribeNameTableViewCell::fromNib(width);
    name->tribeNameTextField()->setText(tribe_.name);
    name->setInputBlock([weak](const std::string& text) {
      if (auto screen = weak.lock()) screen->updateTribeName(text);
    });
    return name;
  }
  auto accept = TVLTribeMessageAcceptTableViewCell::fromNib(width);
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  // Selected means not heard; with no kit the switch shows off.
  accept->messageAcceptButton()->setSelected(
      kit && kit->core()->settingService()->tribeReceiveValue(tribe_.tribeId) ==
                 kits::messaging::kTribeReceiveNotHeard);
  accept->setMessageAcceptBlock([weak](const std::string& state) {
    if (auto screen = weak.lock()) screen->acceptMessageWithState(state);
  });
  return accept;
}

std::optional<double> TVLTribeInfoViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // Both section 1 rows are 50 points: the name row's height and the switch row's are the same.
  if (indexPath.section == 1) return TVLTribeInfoTribeNameTableViewCell::kHeight;
  if (indexPath.row == 1) return TVLTribeInfoMemberCountTableViewCell::kHeight;
  // Measured from what the grid draws: the shown records and the role. The kit's list may hold
  // another count (an earlier answer, or people without details), and a row sized for it would
  // let the grid's last row cover the rows below and take their taps.
  return TVLTribeGridMeasure::height(
      TVLTribeGridMeasure::items(static_cast<long>(membersInfoArray_->size()), roleInt_));
}

std::optional<double> TVLTribeInfoViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  return section == 0 ? 0.1 : 15;
}

std::optional<double> TVLTribeInfoViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.1;
}

void TVLTribeInfoViewController::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                         const ui::IndexPath& indexPath) {
  // Only the member count row opens the member list.
  if (indexPath.section != 0 || indexPath.row != 1) return;
  auto members = std::make_shared<TVLTribeMemberVC>();
  members->setTribeMemberAry(membersWithRoles());
  if (auto navigation = navigationController()) navigation->pushViewController(members, true);
}

// --- The grid and the chooser.

void TVLTribeInfoViewController::lookPicturesAtIndex(long index, const base::Value& thembnails) {
  long shown = static_cast<long>(thembnails.size());
  // With 4 shown records, items 0 to 3 open profiles, 4 invites, and 5 removes for the owner; a
  // non-owner's tap past the records invites.
  if (index < shown) {
    auto personal = std::make_shared<TVLOtherPersonalViewController>();
    personal->setUserID(base::stringValue(thembnails[index], "userID"));
    if (auto navigation = navigationController()) navigation->pushViewController(personal, true);
    return;
  }
  if (roleInt_ == kOwner && index > shown) {
    // 0 tells managerCompletionWithTribeArry to remove the chosen people, and 1 tells it to add
    // them.
    actionType_ = 0;
    openChooser(TVLChooserMode::kRemove);
    return;
  }
  actionType_ = 1;
  openChooser(TVLChooserMode::kAdd);
}

void TVLTribeInfoViewController::openChooser(TVLChooserMode mode) {
  auto chooser = std::make_shared<TVLChoseContactsViewController>();
  chooser->setCurrentType(mode);
  chooser->setManagerPersons(*membersInfoArray_);
  chooser->setCurrentTribe(tribe_);
  chooser->setDelegate(selfAs<TVLTribeInfoViewController>());
  if (auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}

void TVLTribeInfoViewController::managerCompletionWithTribeArry(
    const std::vector<Person>& tribeArry) {
  if (actionType_ == 1) {
    for (const Person& person : tribeArry) {
      // New people join as plain members with an empty third field; the details request below then
      // refreshes the shown records.
      aryTribeMembers_.push_back(TribeMember{person, TribeRole::kMember, ""});
    }
  } else {
    // Removes every kit member whose person equals one of the chosen.
    std::erase_if(aryTribeMembers_, [&tribeArry](const TribeMember& member) {
      return std::find(tribeArry.begin(), tribeArry.end(), member.person) != tribeArry.end();
    });
  }
  // Refetches the details for the changed list; the table reloads when that request succeeds.
  membersInfoManager()->loadData();
}
