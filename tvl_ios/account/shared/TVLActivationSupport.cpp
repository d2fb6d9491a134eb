/*
 * Holds the helpers the activation screens share: reading the address book behind its permission
 * check, the permission and storage alerts, and storing a user record.
 */
#include "tvl_ios/account/shared/TVLActivationSupport.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/application.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"

// An empty `done` makes the permission answer a no-op. The book is read only in the granted
// branch; a refusal passes an empty array.
void TVLReadAddressBookWhenAllowed(std::function<void(bool granted, base::Value book)> done) {
  TVLUserPassport::CheckAddressBookAuthorization([done = std::move(done)](bool granted) {
    if (!done) return;
    if (!granted) {
      done(false, base::Value::array());
      return;
    }
    done(true, TVLUserPassport::getBook());
  });
}

// Only the alert's handler acts: it opens the settings URL when the application says it can, then
// runs `afterSettings` if one was given. The button index it receives is not used.
void TVLShowAddressBookRefusedAlert(std::function<void()> afterSettings) {
  showAlertViewWithTitle(
      "您没有访问通讯录的权限", "请到设置里打开本应用的权限设置", "取消",
      std::vector<std::string>{"确定"},
      [afterSettings = std::move(afterSettings)](long) {
        auto& application = ui::Application::sharedApplication();
        if (application.canOpenURL(ui::ApplicationOpenSettingsURLString)) {
          application.openURL(ui::ApplicationOpenSettingsURLString);
        }
        if (afterSettings) afterSettings();
      },
      nullptr);
}

// A single "确定" button with no handler.
void TVLShowStorageFullAlert() {
  showAlertViewWithTitle("存储空间不足", "登录信息无法保存，请清理手机存储空间后重试", "确定",
                         std::vector<std::string>{}, nullptr, nullptr);
}

// A record with an empty "userID" returns false before the store is touched. A failed write shows
// the storage alert, then returns false.
bool TVLStoreActivatedUserRecord(const base::Value& record) {
  if (base::stringValue(base::member(record, "userID")).empty()) return false;
  if (TVLUserPassport::storageUserInfo(record)) return true;
  TVLShowStorageFullAlert();
  return false;
}
