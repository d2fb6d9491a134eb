/*
 * Keeps the signed-in session in the user defaults under fixed keys, with the two passwords in the
 * keychain under one service name. Most getters and setters are one-line reads and writes of a
 * single key. storeRecord is the shared path for whole user records, and it clears everything
 * through logout() when either the keychain or the defaults write fails. A defaults mark, set
 * before any keychain write, lets removeSecretsOfRemovedInstallation tell a fresh installation
 * from a running one. The rest covers day keys in the device's time zone, the address-book reader
 * built on the same number test that isPhoneNumberWithStr exposes, and the stored position with
 * its BD-09 conversion.
 */
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/session/TVLAppNotifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/format.h"
#include "platform/base/keychain.h"
#include "platform/base/log_sink.h"
#include "platform/base/regex.h"
#include "platform/base/run_loop.h"
#include "platform/base/semaphore.h"
#include "platform/base/text.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/kits/address_book/address_book.h"
#include "platform/kits/map/coordinate_converter.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/network/stores/TVLStorage.h"

namespace {

using base::Value;

// These strings are the stored key names, so renaming one leaves whatever earlier runs stored
// under the old name unread.
constexpr const char* KTVLUserID = "KTVLUserID";
constexpr const char* KTVLPhone = "KTVLPhone";
constexpr const char* KTVLPassword = "KTVLPassword";
constexpr const char* KTVLUserName = "KTVLUserName";
constexpr const char* KTVLUserSex = "KTVLUserSex";
constexpr const char* KTVLBirthday = "KTVLBirthday";
constexpr const char* KTVLImName = "KTVLImName";
constexpr const char* KTVLImPwd = "KTVLImPwd";
constexpr const char* KTVLCreditNum = "KTVLCreditNum";
constexpr const char* KTVLActivityTime = "KTVLActivityTime";
constexpr const char* KTVLActivityType = "KTVLActivityType";
constexpr const char* KTVLActivityKind = "KTVLActivityKind";
constexpr const char* KTVLAccountStatus = "AccountStatus";
constexpr const char* KTVLCurentCLLocation = "KTVLCurentCLLocation";
constexpr const char* kSaidTime = "saidTime";
constexpr const char* kTimeStr = "timeStr";

// The two passwords live in the keychain under these accounts. The defaults flag records that
// this installation stored them, so they can go when the defaults go.
constexpr const char* kSecretService = "TVL.com";
constexpr const char* kSecretsStoredKey = "KTVLKeychainSecrets";

base::UserDefaults& defaults() {
  return base::UserDefaults::standard();
}

// The stored value when it is a non-empty string, else "".
std::string nonEmptyString(const char* key) {
  // A number or any other non-string stored here reads as "", unlike storedText below.
  Value value = defaults().objectForKey(key);
  return base::isNonEmptyString(value) ? value.get<std::string>() : "";
}

// The stored value read as text, "" when missing.
std::string storedText(const std::string& key) {
  // Goes through stringValue rather than demanding a string; the id, phone, credit and sex getters
  // use this.
  return base::stringValue(defaults().objectForKey(key));
}

// Each write is flushed at once, so setters built on this need no separate synchronize.
void setAndSynchronize(const Value& value, const std::string& key) {
  defaults().setObject(value, key);
  defaults().synchronize();
}

std::string readSecret(const char* account) {
  // An absent entry (an empty optional) reads as "".
  return base::Keychain::shared().read(kSecretService, account).value_or("");
}

// False when the keychain could not take the secret (a full disk, say).
bool storeSecret(const char* account, const Value& secret) {
  // A null secret means removal, which reports success whatever the keychain does.
  if (base::isNull(secret)) {
    base::Keychain::shared().remove(kSecretService, account);
    return true;
  }
  // The mark is written before the keychain write, so a stored secret never lacks the mark that
  // removeSecretsOfRemovedInstallation checks. It is written only the first time.
  if (!defaults().boolForKey(kSecretsStoredKey)) {
    defaults().setBool(true, kSecretsStoredKey);
    defaults().synchronize();
  }
  base::KeychainStatus status =
      base::Keychain::shared().set(kSecretService, account, base::stringValue(secret));
  if (status == base::KeychainStatus::kSuccess) return true;
  base::logLine(base::LogLevel::kError, std::string("passport: the keychain did not take ") +
                                            account + "; storage may be full");
  return false;
}

// A string field of a record, "" unless it is a string.
Value stringOrEmpty(const Value& record, const char* field) {
  // A number or null in the field becomes "" rather than being stored as it is.
  const Value& value = base::member(record, field);
  return value.is_string() ? value : Value("");
}

// What storageUserInfo() and updateUserInfo() share; a missing field removes its entry.
bool storeRecord(const Value& record, const char* userIdField, bool withSex, bool imNameAsString) {
  base::UserDefaults& d = defaults();
  // A missing member is null, and storing null removes the entry, so each record replaces these
  // fields rather than merging with them.
  d.setObject(base::member(record, userIdField), KTVLUserID);
  d.setObject(base::member(record, "phone"), KTVLPhone);
  d.setObject(stringOrEmpty(record, "userImg"), KTVLAvatar);
  d.setObject(base::member(record, "userName"), KTVLUserName);
  // updateUserInfo passes false and leaves the stored sex as it was. A present sex is stored as
  // text; a null one removes the entry.
  if (withSex) {
    const Value& sex = base::member(record, "userSex");
    d.setObject(base::isNull(sex) ? Value() : Value(base::stringValue(sex)), KTVLUserSex);
  }
  d.setObject(base::member(record, "birthday"), KTVLBirthday);
  // storageUserInfo stores imName as a string or ""; updateUserInfo stores whatever the record
  // holds, and null removes it.
  d.setObject(imNameAsString ? stringOrEmpty(record, "imName") : base::member(record, "imName"),
              KTVLImName);
  // The keychain result is kept and only acted on after the defaults are flushed, so synchronize
  // runs either way.
  bool secretStored = storeSecret(KTVLImPwd, base::member(record, "imPwd"));
  // The status is written on every store, so needsActivation reflects the latest record.
  d.setInteger(base::intValue(record, "accountStatus"), KTVLAccountStatus);
  bool written = d.synchronize();
  // Example: the defaults flush but the keychain refuses imPwd. secretStored is then false, so the
  // whole session is cleared and false is returned.
  if (secretStored && written) return true;
  if (!written) base::logLine(base::LogLevel::kError, "passport: the session could not be written");
  // Half a session would sign in with what is missing: take it all back.
  TVLUserPassport::logout();
  return false;
}

std::string today() {
  // The day key of the current time, compared by dateChanged and userCanChatWithMaxNum.
  return TVLUserPassport::getCurrentTimeWithDate(base::now());
}

bool isMainlandMobile(const std::string& text) {
  // Whole-text match of eleven digits. The prefix is 13x, 17x, 147, 15x except 154, or 18x,
  // followed by eight digits. For example, 13812345678 matches and 15412345678 does not.
  static const base::Regex kMobile("^((13[0-9])|(17[0-9])|(147)|(15[^4,\\D])|(18[0-9]))\\d{8}$");
  return kMobile.matchesWhole(text);
}

std::string withoutCharacter(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

// The last 13 UTF-16 units of `text` (all of it when shorter), dashes removed.
std::string lastThirteenWithoutDashes(const std::string& text) {
  // Counted in UTF-16 units so that the length agrees with utf16Substring. For "138-1234-5678" (13
  // units), from is 0 and the result is 13812345678.
  size_t length = base::utf16Length(text);
  size_t from = length > 13 ? length - 13 : 0;
  return withoutCharacter(base::utf16Substring(text, from, length - from), '-');
}

std::string contactName(const kits::Person& person) {
  // The address book's composite name wins. Otherwise the first and last names are joined with a
  // space, or whichever one exists is used.
  if (!person.compositeName.empty()) return person.compositeName;
  if (person.lastName.empty()) return person.firstName;
  if (person.firstName.empty()) return person.lastName;
  return person.firstName + " " + person.lastName;
}

// The tel of an accepted entry: after the last "+86", then the 3-4-4 dashes taken out.
std::string normalizedTel(std::string tel) {
  // rfind keeps only the text after the last "+86". For example, "+86138-1234-5678" gives
  // "138-1234-5678", and then 13812345678.
  size_t plus = tel.rfind("+86");
  if (plus != std::string::npos) tel = tel.substr(plus + 3);
  // Only dashed numbers are cut to their last 13 units; an undashed number is kept whole.
  if (tel.find('-') != std::string::npos) tel = lastThirteenWithoutDashes(tel);
  return tel;
}

}  // namespace

bool TVLUserPassport::isLogined() {
  // Signed in rests only on a non-empty stored id; no other field and no keychain entry is
  // checked.
  return !getUserID().empty();
}

std::string TVLUserPassport::getUserID() {
  return storedText(KTVLUserID);
}

std::string TVLUserPassport::getAvater() {
  return nonEmptyString(KTVLAvatar);
}

std::string TVLUserPassport::getUserName() {
  return nonEmptyString(KTVLUserName);
}

std::string TVLUserPassport::getBirthday() {
  return nonEmptyString(KTVLBirthday);
}

std::string TVLUserPassport::getImName() {
  return nonEmptyString(KTVLImName);
}

std::string TVLUserPassport::getImPwd() {
  // Both passwords come from the keychain, not the defaults, so they read "" once removed there.
  return readSecret(KTVLImPwd);
}

std::string TVLUserPassport::getPassword() {
  return readSecret(KTVLPassword);
}

std::string TVLUserPassport::getPhoneNumber() {
  return storedText(KTVLPhone);
}

std::string TVLUserPassport::getCreditNum() {
  return storedText(KTVLCreditNum);
}

std::string TVLUserPassport::getUserSex() {
  return storedText(KTVLUserSex);
}

void TVLUserPassport::setPhoneNumberWithString(const std::string& phone) {
  setAndSynchronize(phone, KTVLPhone);
}

bool TVLUserPassport::setPasswordWithString(const std::string& password) {
  // The password itself goes only to the keychain; the defaults receive at most the one-time mark.
  return storeSecret(KTVLPassword, password);
}

void TVLUserPassport::setCreditNum(const std::string& credit) {
  setAndSynchronize(credit, KTVLCreditNum);
}

long long TVLUserPassport::getUserAccountStatus() {
  return defaults().integerForKey(KTVLAccountStatus);
}

bool TVLUserPassport::needsActivation() {
  const long long status = getUserAccountStatus();
  return status == 0 || status == 2;
}

void TVLUserPassport::setUserAccountStatusWithStatus(long long status) {
  defaults().setInteger(status, KTVLAccountStatus);
}

bool TVLUserPassport::storageUserInfo(const Value& record) {
  // The two record kinds differ only in the id field's spelling, whether sex is written, and how
  // imName is taken.
  return storeRecord(record, "userID", /*withSex=*/true, /*imNameAsString=*/true);
}

bool TVLUserPassport::updateUserInfo(const Value& record) {
  return storeRecord(record, "userId", /*withSex=*/false, /*imNameAsString=*/false);
}

void TVLUserPassport::logout() {
  // The store follows whoever is signed in, so this goes first, while that is still the user.
  TVLStorage::removeObjectForKey("selectTap");
  base::UserDefaults& d = defaults();
  // Profile fields go first, then the messaging password, then credit, filters, status and the
  // flags array. The login password and the keychain mark stay.
  for (const char* key :
       {KTVLUserID, KTVLPhone, KTVLAvatar, KTVLUserName, KTVLUserSex, KTVLBirthday, KTVLImName}) {
    d.removeObjectForKey(key);
  }
  // Null makes storeSecret remove the keychain entry.
  storeSecret(KTVLImPwd, Value());
  for (const char* key : {KTVLCreditNum, KTVLActivityTime, KTVLActivityType, KTVLActivityKind,
                          KTVLBoolArray, KTVLAccountStatus}) {
    d.removeObjectForKey(key);
  }
  d.synchronize();
  // Closed last, after "selectTap" was removed while the store still belonged to this user.
  TVLStorage::close();
}

void TVLUserPassport::setActivityTime(const Value& value) {
  // The activity filters are stored as given and cleared by logout, unlike the switches and tips
  // below.
  setAndSynchronize(value, KTVLActivityTime);
}

void TVLUserPassport::setActivityType(const Value& value) {
  setAndSynchronize(value, KTVLActivityType);
}

void TVLUserPassport::setActivityKind(const Value& value) {
  setAndSynchronize(value, KTVLActivityKind);
}

Value TVLUserPassport::getActivityTime() {
  return defaults().objectForKey(KTVLActivityTime);
}

Value TVLUserPassport::getActivityType() {
  return defaults().objectForKey(KTVLActivityType);
}

Value TVLUserPassport::getActivityKind() {
  return defaults().objectForKey(KTVLActivityKind);
}

void TVLUserPassport::setIsVoice(const Value& value) {
  // The switches and tips are device-wide: logout leaves them in place.
  setAndSynchronize(value, "isVoice");
}

void TVLUserPassport::setIsShakeOn(const Value& value) {
  setAndSynchronize(value, "isShakeOn");
}

void TVLUserPassport::setIsReceiveNewMsg(const Value& value) {
  setAndSynchronize(value, "isReceiveNewMsg");
}

void TVLUserPassport::setIsRemindNextTime(const Value& value) {
  setAndSynchronize(value, "isRemindNextTime");
}

Value TVLUserPassport::isVoice() {
  return defaults().objectForKey("isVoice");
}

Value TVLUserPassport::isShakeOn() {
  return defaults().objectForKey("isShakeOn");
}

Value TVLUserPassport::isReceiveNewMsg() {
  return defaults().objectForKey("isReceiveNewMsg");
}

Value TVLUserPassport::isRemindNextTime() {
  return defaults().objectForKey("isRemindNextTime");
}

void TVLUserPassport::setHasTips(const Value& value, const std::string& key) {
  // The key is the caller's own and shares the defaults with the session keys above.
  setAndSynchronize(value, key);
}

Value TVLUserPassport::hasTipsWithKey(const std::string& key) {
  return defaults().objectForKey(key);
}

std::string TVLUserPassport::getCurrentTimeWithDate(double date) {
  // The key follows the device's zone: the same instant can fall on different days in two zones.
  return base::formatDate(date, "yyyy-MM-dd", base::TimeZone::device());
}

bool TVLUserPassport::dateChanged() {
  std::string day = today();
  Value said = defaults().objectForKey(kSaidTime);
  // A missing or non-string saidTime also counts as a new day. After the write, later calls on the
  // same day answer false.
  if (said.is_string() && said.get<std::string>() == day) return false;
  defaults().setString(day, kSaidTime);
  return true;
}

bool TVLUserPassport::userCanChatWithMaxNum(long long maxNum, bool notFree) {
  // A paid chat is neither limited nor counted.
  if (!notFree) return true;
  std::string countKey = getUserID() + "talkTimes";
  long long count = defaults().integerForKey(countKey);
  Value stored = defaults().objectForKey(kTimeStr);
  std::string storedDay = stored.is_string() ? stored.get<std::string>() : "";
  std::string day = today();
  // An empty stored day, meaning nothing counted yet, continues the stored count. Example with
  // maxNum 3: counts 0, 1 and 2 on one day let three chats through and store 1, 2 and 3. The
  // fourth chat finds 3 and is refused without writing. The first chat on another day resets the
  // count to 1.
  if (storedDay.empty() || storedDay == day) {
    if (count >= maxNum) return false;
    ++count;
  } else {
    count = 1;
  }
  defaults().setInteger(count, countKey);
  // The day is rewritten on every allowed chat, so the reset happens only once per new day.
  defaults().setString(day, kTimeStr);
  defaults().synchronize();
  return true;
}

void TVLUserPassport::setCurrentCLLocation(const Value& location) {
  setAndSynchronize(location, KTVLCurentCLLocation);
}

Value TVLUserPassport::getCurrentCLLocationForGPS() {
  return defaults().objectForKey(KTVLCurentCLLocation);
}

Value TVLUserPassport::getCurrentCLLocation() {
  Value stored = getCurrentCLLocationForGPS();
  // The stored position is the device's WGS-84 reading; an absent position gives 0,0, which is
  // converted like any other.
  kits::Coordinate device{base::doubleValue(stored, "latitude"),
                          base::doubleValue(stored, "longitude")};
  kits::Coordinate map = kits::wgs84ToBd09(device);
  // Returned as "%f" strings with six decimals, not as numbers.
  return Value{{"latitude", base::format("%f", map.latitude)},
               {"longitude", base::format("%f", map.longitude)}};
}

bool TVLUserPassport::locationIsEnable() {
  return AIFLocationManager::sharedInstance()->checkLocationAndShowingAlert(false);
}

void TVLUserPassport::setCurrentCity(const Value& city) {
  AIFLocationManager::sharedInstance()->cityListManager()->saveCityToPlistWithData(city);
}

Value TVLUserPassport::getCurrentCity() {
  Value saved =
      AIFLocationManager::sharedInstance()->cityListManager()->loadCurrentCityDataFromPlist();
  // An empty or non-dictionary save falls back to the nationwide entry.
  if (saved.is_object() && !saved.empty()) return saved;
  return AIFCityListManager::nationwideCity();
}

void TVLUserPassport::CheckAddressBookAuthorization(std::function<void(bool)> callback) {
  if (kits::AddressBook::authorizationStatus() ==
      kits::AddressBookAuthorizationStatus::kAuthorized) {
    // When already authorised, the callback runs at once on the caller's thread, not through the
    // main queue.
    if (callback) callback(true);
    return;
  }
  kits::AddressBook().requestAccess(
      [callback = std::move(callback)](bool granted, const std::optional<kits::Error>& error) {
        // The access answer can arrive off the main thread, so the callback is moved to main.
        base::dispatchMain([callback, granted, error] {
          // A failed request answers NO, so the caller is never left waiting.
          if (error) base::logLine(base::LogLevel::kWarn, "Error:" + error->message);
          if (callback) callback(!error && granted);
        });
      });
}

Value TVLUserPassport::getBook() {
  kits::AddressBook book;
  base::Semaphore answered;
  // Waits for the access answer, whatever it is, before reading people. The answer comes on the
  // address book's thread, which is why main may call this.
  book.requestAccess([answered](bool, const std::optional<kits::Error>&) { answered.signal(); });
  answered.wait();
  Value entries = Value::array();
  for (const kits::Person& person : book.people()) {
    // Only each person's last number is tested; a person is skipped when that number fails, even
    // if an earlier one would pass.
    std::string tel = person.phoneNumbers.empty() ? "" : person.phoneNumbers.back();
    if (!isPhoneNumberWithStr(tel)) continue;
    entries.push_back(
        Value{{"name", withoutCharacter(contactName(person), '\'')}, {"tel", normalizedTel(tel)}});
  }
  return entries;
}

bool TVLUserPassport::isPhoneNumberWithStr(const std::string& text) {
  std::string number = text;
  if (number.find("+86") != std::string::npos) {
    // When "+86" appears anywhere, the first three units are cut, on the assumption that this is
    // where the prefix stands.
    number = base::utf16Substring(number, 3, base::utf16Length(number) - 3);
  }
  if (number.find('-') != std::string::npos) {
    // A dashed number shorter than 13 units is refused outright. For example, "138-12345678" (12
    // units) fails, while "138-1234-5678" becomes 13812345678.
    if (base::utf16Length(number) < 13) return false;
    number = lastThirteenWithoutDashes(number);
  }
  return isMainlandMobile(number);
}

void TVLUserPassport::removeSecretsOfRemovedInstallation() {
  // The mark is present, so this installation stored the secrets itself and nothing is removed.
  if (defaults().boolForKey(kSecretsStoredKey)) return;
  if (defaults().startedFromDamagedFile()) {
    // The mark went with the damaged file, not with a reinstall: the secrets stay, marked again.
    defaults().setBool(true, kSecretsStoredKey);
    defaults().synchronize();
    return;
  }
  // With no mark and no damaged file, the defaults are new, so any keychain secrets were left by a
  // removed installation.
  base::Keychain::shared().remove(kSecretService, KTVLPassword);
  base::Keychain::shared().remove(kSecretService, KTVLImPwd);
}
