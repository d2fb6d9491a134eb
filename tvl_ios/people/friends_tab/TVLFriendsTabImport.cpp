// The friends tab's address-book import: the permission, a blocking read of the book, the
// upload and the account status it answers. The book's names and numbers go to the upload
// only, never to the log.
#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/people/friends_tab/TVLFriendsViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

namespace {

constexpr char kImportFailed[] = "通讯录导入失败";
constexpr long long kImported = 3;

}  // namespace

void TVLFriendsViewController::importAddressBook() {
  std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
  TVLUserPassport::CheckAddressBookAuthorization([weak](bool granted) {
    auto screen = weak.lock();
    if (!screen) return;
    if (granted) {
      screen->readAndUploadAddressBook();
      return;
    }
    // The settings page may have given the permission by the time the book is read again.
    TVLShowAddressBookRefusedAlert([weak] {
      if (auto again = weak.lock()) again->readAndUploadAddressBook();
    });
  });
}

void TVLFriendsViewController::readAndUploadAddressBook() {
  *addressBookAry_ = TVLUserPassport::getBook();
  if (!addressBookAry_->is_array() || addressBookAry_->empty()) {
    chatShowHint(kImportFailed);
    return;
  }
  chatShowHudInView(view(), "通讯录导入中...");
  activeAddressBookManager()->loadData();
}

base::Value TVLFriendsViewController::addressBookParams(const std::string& userID) const {
  return {{"userID", userID}, {"phoneList", TVLPhoneListFromBook(userID, *addressBookAry_)}};
}

void TVLFriendsViewController::addressBookAnswered(bool succeeded) {
  const base::Value& status = base::member(activeAddressBookManager_->data(), "accountStatus");
  // An answer without a status leaves the stored one as it was.
  const bool hasStatus =
      succeeded &&
      (status.is_number() || (status.is_string() && !status.get_ref<const std::string&>().empty()));
  if (hasStatus) TVLUserPassport::setUserAccountStatusWithStatus(base::longLongValue(status));
  if (hasStatus && base::longLongValue(status) == kImported) {
    hasAddressBook_ = true;
    myTableView_->reloadData();
    return;
  }
  chatShowHint(kImportFailed);
  if (succeeded) hasAddressBook_ = false;
}
