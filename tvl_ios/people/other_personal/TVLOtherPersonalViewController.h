// Another user's page, pushed with the user's id (also the user's messaging id): a header with
// the blurred cover, avatar, age-and-sex badge, star sign and signature; the photo strip; the
// entries into the user's invitations and liked activities; the user's details; and a bottom
// bar to chat and to ask for friendship. The bar's menu ends a friendship, puts the user on or
// off the messaging blacklist, and reports the user. Opened with the own id it shows the own
// record with no chat, friend or menu actions. Until the record comes, and when it cannot, the
// page shows what the device knows: the name and picture the messaging kit kept of the user
// (else no title and the default avatar); a load the server never answered says the network is
// down.
//
// Chatting is gated: the account gate, then the day's free chats (counted on the device by the
// session store, so only the server can really enforce them), then one Tamblet per chat.
// Every chat first records the user as a contact. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/messaging/person.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/people/other_personal/TVLAvatarCollectionCell.h"
#include "tvl_ios/people/shared/TVLAddLinkmanAPIManager.h"
#include "tvl_ios/people/shared/TVLFriendsManagers.h"
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

// The account the page treats like a friend: no menu, and a bar with the chat alone.
inline constexpr const char* kTVLReservedUserID = "10000000000000000";

class TVLOtherPersonalViewController : public TVLBaseViewController,
                                       public RTAPIManagerApiCallBackDelegate,
                                       public RTAPIManagerParamSourceDelegate,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public TVLAvatarCollectionCellDelegate {
 public:
  static constexpr const char* kPageName = "OtherInfoPage";

  TVLOtherPersonalViewController();
  ~TVLOtherPersonalViewController() override;

  void setUserID(std::string userID) { userID_ = std::move(userID); }
  const std::string& userID() const { return userID_; }

  // What the page holds of the record: the record itself (empty before the first), its relation
  // code, photos, the info values (the code's text last) with their titles, and the chat peer.
  const base::Value& personalInfo() const { return *personalInfo_; }
  long weight() const { return weight_; }
  const base::Value& userImgsArray() const { return *userImgsArray_; }
  const std::vector<std::string>& infoArray() const { return infoArray_; }
  const std::vector<std::string>& titleArray() const { return titleArray_; }
  const std::optional<kits::messaging::Person>& person() const { return person_; }
  bool isBlackList() const { return isBlackList_; }
  // The info rows shown: (title, value) without empty and "未填写" values.
  std::vector<std::pair<std::string, std::string>> shownInfoRows() const;

  const std::shared_ptr<TVLPersonDetailAPIManager>& personalAPIManager();
  const std::shared_ptr<TVLAddLinkmanAPIManager>& addContactAPIManager();
  const std::shared_ptr<TVLChatDeductionAPIManager>& chatDeductionAPIManager();
  const std::shared_ptr<TVLOperateFriendsManager>& addFriendAPIManager();

  // Views; null before the page is built (the next turn after the view loaded).
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::ImageView>& tableHeaderView() const { return tableHeaderView_; }
  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<TVLSexButton>& sexBtn() const { return sexBtn_; }
  const std::shared_ptr<ui::Label>& constellationLabel() const { return constellationLabel_; }
  const std::shared_ptr<ui::Label>& signLabel() const { return signLabel_; }
  // The bottom bar; null until another user's record has arrived.
  const std::shared_ptr<ui::View>& footerView() const { return footerView_; }
  // The address of the blurred cover for `avatar` at this screen's width.
  static std::string coverAddress(const std::string& avatar);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Actions.
  void chat();
  // The conversation with this user, pushed on this stack.
  void openConversation();
  void addFriend();
  void showMenu();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  void lookPicturesAtIndex(long index, const base::Value& thembnails) override;

  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  enum class Section { kPhotos, kEntries, kInfo };

  bool isOwnPage() const;
  bool hasPhotos() const;
  Section sectionAt(long section) const;
  // Nobody signed in: registration; an account not activated: activation; else true.
  bool passesAccountGate();
  void build();
  void buildHeader();
  // The kept name and picture in the bar and header.
  void showKeptProfile();
  void fillHeader();
  void buildFooter();
  void recordArrived();
  // Friends: the relation code's integer value is 100, whether it came as a number or text.
  bool isFriend() const;
  void avatarTapped();
  void toggleBlacklist();
  void pushWithUserID(std::shared_ptr<TVLBaseViewController> screen);
  void presentPhotos(long index, std::vector<std::string> pictures);
  std::shared_ptr<ui::TableViewCell> entryRow(long row);
  std::shared_ptr<ui::TableViewCell> infoRow(long row);

  std::string userID_;
  std::unique_ptr<base::Value> personalInfo_;
  long weight_ = 0;
  std::unique_ptr<base::Value> userImgsArray_;
  std::vector<std::string> infoArray_;
  std::vector<std::string> titleArray_;
  std::optional<kits::messaging::Person> person_;
  bool isBlackList_ = false;
  std::string friendOperationType_;
  bool hasRecord_ = false;

  std::shared_ptr<TVLPersonDetailAPIManager> personalAPIManager_;
  std::shared_ptr<TVLAddLinkmanAPIManager> addContactAPIManager_;
  std::shared_ptr<TVLChatDeductionAPIManager> chatDeductionAPIManager_;
  std::shared_ptr<TVLOperateFriendsManager> addFriendAPIManager_;

  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<ui::ImageView> tableHeaderView_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<TVLSexButton> sexBtn_;
  std::shared_ptr<ui::Label> constellationLabel_;
  std::shared_ptr<ui::Label> signLabel_;
  std::shared_ptr<ui::View> footerView_;
};
