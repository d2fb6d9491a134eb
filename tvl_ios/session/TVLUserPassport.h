// The session store: who is signed in, their profile fields, messaging credentials, account
// status and credit balance, with a few device-wide switches and remembered choices, all kept
// in the user defaults so the session survives restarts. Signed in means a non-empty user id.
// Besides the session: the daily free-chat counter, a day-change test, the address-book
// permission check and reader, the mainland mobile-number test and the stored position in the
// map kit's coordinates.
//
// The login password and the messaging password are kept in the keychain, not the user
// defaults; they go with the user defaults all the same (see
// removeSecretsOfRemovedInstallation).
//
// Class operations only. Thread-safe as the user defaults are; getBook() blocks its thread until
// the address book answers (it answers on its own thread, so main may call it).
#pragma once

#include <functional>
#include <string>

#include "platform/base/value.h"

class TVLUserPassport {
 public:
  TVLUserPassport() = delete;

  // Identity, profile and session. String getters answer "" for anything missing.
  static bool isLogined();
  static std::string getUserID();
  static std::string getAvater();
  static std::string getUserName();
  static std::string getBirthday();
  static std::string getImName();
  static std::string getImPwd();
  static std::string getPassword();
  static std::string getPhoneNumber();
  static std::string getCreditNum();
  static std::string getUserSex();
  static void setPhoneNumberWithString(const std::string& phone);
  // False when the keychain could not keep it (storage full).
  static bool setPasswordWithString(const std::string& password);
  static void setCreditNum(const std::string& credit);
  // 0 and 2 registered but not activated; 1 activated by code; 3 with the address book.
  static long long getUserAccountStatus();
  // The activation gate: registered but not activated yet (status 0 or 2).
  static bool needsActivation();
  static void setUserAccountStatusWithStatus(long long status);
  // Stores a user record of a login, registration, activation or address-book answer. A
  // missing field removes its entry, so a record without "userID" signs the user out. False
  // when the messaging password or the session could not be written (storage full): the
  // session is then cleared as by logout(), so nothing goes on signed in with part of it.
  static bool storageUserInfo(const base::Value& record);
  // As storageUserInfo() but the sex, with the user id from "userId".
  static bool updateUserInfo(const base::Value& record);
  // Clears the session (the login password stays) and closes the per-user store.
  static void logout();

  // The activity list's remembered filters: any value, null when none.
  static void setActivityTime(const base::Value& value);
  static void setActivityType(const base::Value& value);
  static void setActivityKind(const base::Value& value);
  static base::Value getActivityTime();
  static base::Value getActivityType();
  static base::Value getActivityKind();

  // Switches and one-off tips: any value, null when none.
  static void setIsVoice(const base::Value& value);
  static void setIsShakeOn(const base::Value& value);
  static void setIsReceiveNewMsg(const base::Value& value);
  static void setIsRemindNextTime(const base::Value& value);
  static base::Value isVoice();
  static base::Value isShakeOn();
  static base::Value isReceiveNewMsg();
  static base::Value isRemindNextTime();
  static void setHasTips(const base::Value& value, const std::string& key);
  static base::Value hasTipsWithKey(const std::string& key);

  // The day key "yyyy-MM-dd" of `date` (seconds since 1970) in the device's time zone.
  static std::string getCurrentTimeWithDate(double date);
  // True the first time it is asked on a new day.
  static bool dateChanged();
  // Whether a chat may start without paying; counts it when it may. The day of the last
  // counted chat is one for the device, the counts are per user.
  static bool userCanChatWithMaxNum(long long maxNum, bool notFree);

  // The device position {"latitude", "longitude"} (strings); null clears it.
  static void setCurrentCLLocation(const base::Value& location);
  // The stored device position, or null.
  static base::Value getCurrentCLLocationForGPS();
  // The stored position in the map kit's coordinates (BD-09), each as "%f".
  static base::Value getCurrentCLLocation();
  // Whether location can be used now (services on, and allowed or not yet asked): the location
  // service's check, without its alert (a failed check is reported as a location failure).
  // REQUIRES: main thread.
  static bool locationIsEnable();
  // The current city {"cityID", "cityName"} of the city-list manager, nationwide when none was
  // saved; an entry without both is not saved.
  static void setCurrentCity(const base::Value& city);
  static base::Value getCurrentCity();

  // Calls back YES at once when the address book is authorised; otherwise asks and calls back
  // on the main thread with the answer (NO when asking failed).
  static void CheckAddressBookAuthorization(std::function<void(bool)> callback);
  // The address book's entries {"name", "tel"} with a mainland mobile number, in its order.
  static base::Value getBook();
  // The mainland mobile-number test ("+86" and 3-4-4 dashes allowed).
  static bool isPhoneNumberWithStr(const std::string& text);

  // Removes the keychain secrets when the user defaults that recorded them are gone (the
  // application was removed and installed again). Defaults lost to a damaged file are not a
  // reinstall: the secrets stay. Runs once at launch.
  static void removeSecretsOfRemovedInstallation();
};
