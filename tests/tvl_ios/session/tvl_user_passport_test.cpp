/*
 * Tests for TVLUserPassport, a set of static calls that persist the signed-in user's session and
 * device state. They cover storing a user record and reading each field back, the activation gate,
 * where secrets end up, what logout clears and what it keeps, and the per-day chat counter. They
 * also cover phone validation, address-book reading and permission, position conversion, the
 * current city and location enablement. Each test reaches the passport only through these calls,
 * so every expectation follows from the calls made earlier in the same test.
 */
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

#include <atomic>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/format.h"
#include "platform/base/keychain.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "platform/kits/address_book/address_book.h"
#include "platform/kits/location/location_manager.h"
#include "platform/kits/map/coordinate_converter.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/network/stores/TVLStorage.h"

namespace {

using base::Value;

// userID is a number and accountStatus a string here, yet the getters return "12" and the integer
// 3, so storing converts both.
Value userRecord() {
  return Value{{"userID", 12},       {"phone", "13812345678"}, {"userImg", "http://img/a.jpg"},
               {"userName", "小明"}, {"userSex", 0},           {"birthday", "1990-01-02"},
               {"imName", "im12"},   {"imPwd", "im-secret"},   {"accountStatus", "3"}};
}

TEST(TVLUserPassportTest, StoresAUserRecordAndReadsItBack) {
  TVLUserPassport::storageUserInfo(userRecord());
  EXPECT_TRUE(TVLUserPassport::isLogined());
  EXPECT_EQ(TVLUserPassport::getUserID(), "12");
  EXPECT_EQ(TVLUserPassport::getPhoneNumber(), "13812345678");
  EXPECT_EQ(TVLUserPassport::getAvater(), "http://img/a.jpg");
  EXPECT_EQ(TVLUserPassport::getUserName(), "小明");
  EXPECT_EQ(TVLUserPassport::getUserSex(), "0");
  EXPECT_EQ(TVLUserPassport::getBirthday(), "1990-01-02");
  EXPECT_EQ(TVLUserPassport::getImName(), "im12");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "im-secret");
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 3);

  // A record with missing and ill-typed fields removes or blanks them; no user id signs out.
  TVLUserPassport::storageUserInfo(Value{{"userImg", 5}, {"imName", nullptr}, {"userName", 7}});
  // Nothing from the first record survives: phone, userSex and imPwd are absent from this record,
  // yet they read "" and not the earlier values, and the account status falls back to 0.
  EXPECT_FALSE(TVLUserPassport::isLogined());
  EXPECT_EQ(TVLUserPassport::getPhoneNumber(), "");
  EXPECT_EQ(TVLUserPassport::getAvater(), "");
  EXPECT_EQ(TVLUserPassport::getUserName(), "");  // not a string
  EXPECT_EQ(TVLUserPassport::getUserSex(), "");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "");
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 0);
}

// Status 0 and 2 are registered accounts not yet activated; 1 (by code) and 3 (by the address
// book) are activated, as is any other status the server may add.
TEST(TVLUserPassportTest, TheActivationGateHoldsRegisteredAccountsOnly) {
  // -1 and 4 probe values outside the known set, so the gate is a list of exactly 0 and 2, not a
  // range such as "below 3".
  const struct {
    long long status;
    bool gated;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {-1, false}};
  for (const auto& c : cases) {
    // The status is set directly without a user record; the streamed status names the failing row.
    TVLUserPassport::setUserAccountStatusWithStatus(c.status);
    EXPECT_EQ(TVLUserPassport::needsActivation(), c.gated) << "status " << c.status;
  }
  // logout removes the stored status, so the gate closes again.
  TVLUserPassport::logout();
  EXPECT_TRUE(TVLUserPassport::needsActivation());  // no status stored reads as 0
}

TEST(TVLUserPassportTest, PasswordsStayOutOfTheUserDefaults) {
  TVLUserPassport::storageUserInfo(userRecord());
  TVLUserPassport::setPasswordWithString("login-secret");
  EXPECT_EQ(TVLUserPassport::getPassword(), "login-secret");
  // synchronize flushes the defaults to their file, so the raw text can be searched; finding the
  // phone proves the file holds session data, so the missing secrets are a real absence.
  ASSERT_TRUE(base::UserDefaults::standard().synchronize());
  std::string plist = base::readFile(base::UserDefaults::standard().filePath()).value_or("");
  EXPECT_NE(plist.find("13812345678"), std::string::npos);
  EXPECT_EQ(plist.find("login-secret"), std::string::npos);
  EXPECT_EQ(plist.find("im-secret"), std::string::npos);
  // The IM password sits in the keychain under service "TVL.com" and key "KTVLImPwd".
  EXPECT_EQ(base::Keychain::shared().read("TVL.com", "KTVLImPwd"), "im-secret");

  // The session survives a relaunch.
  base::driving::simulateRelaunch();
  // The login password is not in the defaults file but still reads back after the relaunch, so it
  // is persisted outside the defaults.
  EXPECT_EQ(TVLUserPassport::getUserID(), "12");
  EXPECT_EQ(TVLUserPassport::getPassword(), "login-secret");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "im-secret");
}

// Session state and device state are both set first, so the checks below can tell which of them
// logout clears.
TEST(TVLUserPassportTest, LogoutClearsTheSessionButKeepsDeviceState) {
  TVLUserPassport::storageUserInfo(userRecord());
  TVLUserPassport::setPasswordWithString("login-secret");
  TVLUserPassport::setCreditNum("100");
  TVLUserPassport::setActivityTime("3");
  TVLUserPassport::setIsVoice("0");
  TVLUserPassport::setHasTips("isFirst", "tipKey");
  TVLUserPassport::setCurrentCLLocation(Value{{"latitude", "39.9"}, {"longitude", "116.4"}});
  // KTVLBoolArray is written straight into the defaults, not through a passport setter, and logout
  // still removes it.
  base::UserDefaults::standard().setObject(Value::array({1, 0, 1, 0}), KTVLBoolArray);
  // setupURLCache opens the signed-in user's own store; openUserID reports which user's store is
  // open.
  TVLStorage::setupURLCache();
  ASSERT_EQ(TVLStorage::openUserID(), "12");
  TVLStorage::setCache("2", "selectTap");

  TVLUserPassport::logout();
  EXPECT_FALSE(TVLUserPassport::isLogined());
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 0);
  EXPECT_EQ(TVLUserPassport::getCreditNum(), "");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "");
  EXPECT_TRUE(TVLUserPassport::getActivityTime().is_null());
  EXPECT_TRUE(base::UserDefaults::standard().objectForKey(KTVLBoolArray).is_null());
  // After logout no user's store is open.
  EXPECT_FALSE(TVLStorage::openUserID().has_value());
  // The user's own store lost "selectTap".
  TVLUserPassport::storageUserInfo(userRecord());
  // Signing the same user back in reopens their store without "selectTap", so logout erased the
  // store's contents rather than only closing it.
  EXPECT_EQ(TVLStorage::cacheForURL("selectTap"), std::nullopt);
  // Signs out again so the kept-state checks below run with no session.
  TVLUserPassport::logout();
  // Kept on the device.
  EXPECT_EQ(TVLUserPassport::getPassword(), "login-secret");
  EXPECT_EQ(TVLUserPassport::isVoice(), "0");
  EXPECT_EQ(TVLUserPassport::hasTipsWithKey("tipKey"), "isFirst");
  EXPECT_FALSE(TVLUserPassport::getCurrentCLLocationForGPS().is_null());
}

class ChatCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time zone is set before the clock is installed, so day boundaries fall at midnight
    // Shanghai time.
    base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
    // 2024-05-01 10:00 in Shanghai.
    clock_ = base::testing::installManualClock(1714528800.0);
    // Counters are keyed by user id, so every test starts as "A".
    signIn("A");
  }
  void signIn(const std::string& user) {
    // A record with only userID is enough to be signed in.
    TVLUserPassport::storageUserInfo(Value{{"userID", user}});
  }
  // Exactly 24 hours, so the clock lands at the same time of day on the next day.
  void nextDay() { clock_->advance(24 * 3600); }
  long long count(const std::string& user) {
    // The counter is stored under the user id followed by "talkTimes", e.g. "AtalkTimes".
    return base::UserDefaults::standard().integerForKey(user + "talkTimes");
  }

  std::shared_ptr<base::ManualClock> clock_;
};

// With counting off, five calls are all allowed, no day stamp "timeStr" is written and the count
// stays 0.
TEST_F(ChatCounterTest, FreeChatsCountNothing) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(0, false));
  EXPECT_TRUE(base::UserDefaults::standard().objectForKey("timeStr").is_null());
  EXPECT_EQ(count("A"), 0);
}

// Trace: three allowed calls take the count from 0 to 3; the fourth is refused and leaves it at 3.
TEST_F(ChatCounterTest, CountsUpToTheLimitAndStartsAgainAfterMidnight) {
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(3, true));
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(3, true));
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(3, true));
  EXPECT_EQ(count("A"), 3);
  EXPECT_FALSE(TVLUserPassport::userCanChatWithMaxNum(3, true));
  EXPECT_EQ(count("A"), 3);

  // 23:59 is still the same day; 00:00 in Shanghai is a new one.
  clock_->advance(13 * 3600 + 59 * 60);
  // 10:00 plus 13 h 59 min is 23:59, still the first day, so the exhausted limit still refuses.
  EXPECT_FALSE(TVLUserPassport::userCanChatWithMaxNum(3, true));
  // Sixty more seconds reach midnight.
  clock_->advance(60);
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(0, true));  // even with no free chats
  // The first call of the new day resets the count, then counts itself, giving 1; "timeStr" now
  // holds the new day in year-month-day form.
  EXPECT_EQ(count("A"), 1);
  EXPECT_EQ(base::UserDefaults::standard().objectForKey("timeStr"), "2024-05-02");
}

// "timeStr" is one key for the whole device, not per user. Trace: B uses 2 on day one; the next
// day A's call sees the old stamp, resets A and stamps today; B then finds today's stamp, so B's
// count is never reset.
TEST_F(ChatCounterTest, TheDayStampIsOneForTheDevice) {
  signIn("B");
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(2, true));
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(2, true));  // B: 2 on day one
  nextDay();
  signIn("A");
  EXPECT_TRUE(TVLUserPassport::userCanChatWithMaxNum(2, true));  // A today: 1, stamps today
  signIn("B");
  // B's count from yesterday is taken as today's.
  EXPECT_FALSE(TVLUserPassport::userCanChatWithMaxNum(2, true));
  // B's refused call leaves the count at 2.
  EXPECT_EQ(count("B"), 2);
}

// dateChanged is true on the first call of each day and false on repeats within it.
TEST_F(ChatCounterTest, DateChangedAnswersOncePerDay) {
  EXPECT_TRUE(TVLUserPassport::dateChanged());
  EXPECT_FALSE(TVLUserPassport::dateChanged());
  nextDay();
  EXPECT_TRUE(TVLUserPassport::dateChanged());
  EXPECT_FALSE(TVLUserPassport::dateChanged());
  // getCurrentTimeWithDate formats a time as year-month-day in the device time zone.
  EXPECT_EQ(TVLUserPassport::getCurrentTimeWithDate(base::now()), "2024-05-02");
}

TEST(TVLUserPassportTest, RecognisesMainlandMobileNumbers) {
  // Accepted forms: 11 digits starting 13, 14, 15 (not 154), or 17, an optional +86, and hyphens
  // split 3-4-4. "+86 " followed by a space passes only before the hyphenated form, and spaces
  // between the digit groups fail.
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {
      {"13812345678", true},      {"+8613812345678", true},
      {"138-1234-5678", true},    {"+86 138-1234-5678", true},
      {"14712345678", true},      {"17012345678", true},
      {"15012345678", true},      {"15412345678", false},
      {"12812345678", false},     {"138 1234 5678", false},
      {"138-1234567", false},     {"1381234567", false},
      {"138123456789", false},    {"", false},
      {"+86 13812345678", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVLUserPassport::isPhoneNumberWithStr(c.text), c.accepted) << c.text;
  }
}

class AddressBookTest : public ::testing::Test {
 protected:
  void writeCards(const std::string& cards) {
    // The cards go into contacts.vcf under the test home, and the setting names the file relative
    // to it.
    std::ofstream(tvltest::home() + "/contacts.vcf") << cards;
    base::Settings::shared().set("address_book.file", "contacts.vcf");
  }
};

TEST_F(AddressBookTest, ReadsContactsWithMobileNumbersNormalised) {
  writeCards(
      "BEGIN:VCARD\nFN:O'Brien\nTEL:010-12345678\nTEL:+86 138-1234-5678\nEND:VCARD\n"
      "BEGIN:VCARD\nN:Li;Si\nTEL:13912345678\nEND:VCARD\n"
      "BEGIN:VCARD\nFN:Landline last\nTEL:13712345678\nTEL:010-12345678\nEND:VCARD\n"
      "BEGIN:VCARD\nFN:No number\nEND:VCARD\n");
  // Answers the permission prompt with "allow" so getBook can read the cards.
  base::Settings::shared().set("address_book.prompt_answer", "allow");
  // Trace: the apostrophe is dropped, "N:Li;Si" becomes "Si Li", and +86 and hyphens are stripped.
  // The third card is left out although it has a mobile, because its last TEL is a landline; the
  // first, whose last TEL is the mobile, is kept; the card without a number is dropped.
  Value book = TVLUserPassport::getBook();
  EXPECT_EQ(book, (Value::array({Value{{"name", "OBrien"}, {"tel", "13812345678"}},
                                 Value{{"name", "Si Li"}, {"tel", "13912345678"}}})));

  // With access denied, getBook returns an empty array rather than failing.
  kits::testing::setAddressBookAuthorizationStatus(kits::AddressBookAuthorizationStatus::kDenied);
  EXPECT_EQ(TVLUserPassport::getBook(), Value::array());
}

TEST_F(AddressBookTest, PermissionCheckAnswersInEveryCase) {
  std::optional<bool> answer;
  auto record = [&](bool granted) {
    // The callback must run on the main thread in every case.
    EXPECT_TRUE(base::isMainThread());
    answer = granted;
  };

  kits::testing::setAddressBookAuthorizationStatus(
      kits::AddressBookAuthorizationStatus::kAuthorized);
  // With authorization already granted, the answer arrives synchronously, before the main loop is
  // pumped.
  TVLUserPassport::CheckAddressBookAuthorization(record);
  EXPECT_EQ(answer, true);  // at once

  struct Case {
    kits::AddressBookAuthorizationStatus status;
    const char* prompt;
    const char* error;
    bool expected;
  } cases[] = {
      {kits::AddressBookAuthorizationStatus::kNotDetermined, "allow", "", true},
      {kits::AddressBookAuthorizationStatus::kNotDetermined, "deny", "", false},
      {kits::AddressBookAuthorizationStatus::kDenied, "allow", "", false},
      // A failed request still answers.
      {kits::AddressBookAuthorizationStatus::kNotDetermined, "allow", "service down", false},
  };
  for (const Case& c : cases) {
    kits::testing::setAddressBookAuthorizationStatus(c.status);
    base::Settings::shared().set("address_book.prompt_answer", c.prompt);
    base::Settings::shared().set("address_book.request_error", c.error);
    // Cleared on each pass so the previous row's answer cannot satisfy runUntil.
    answer.reset();
    TVLUserPassport::CheckAddressBookAuthorization(record);
    // The other statuses answer asynchronously; the ASSERT fails if the loop stops before any
    // answer comes.
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.expected) << c.prompt << " " << c.error;
  }
}

TEST(TVLUserPassportTest, PositionIsConvertedIntoTheMapKitsCoordinates) {
  // Nothing is stored, yet getCurrentCLLocation still returns the converted origin as "%f"
  // strings.
  EXPECT_TRUE(TVLUserPassport::getCurrentCLLocationForGPS().is_null());
  kits::Coordinate origin = kits::wgs84ToBd09({0, 0});
  EXPECT_EQ(TVLUserPassport::getCurrentCLLocation(),
            (Value{{"latitude", base::format("%f", origin.latitude)},
                   {"longitude", base::format("%f", origin.longitude)}}));

  TVLUserPassport::setCurrentCLLocation(
      Value{{"latitude", "39.908692"}, {"longitude", "116.397477"}});
  // The stored strings are read as WGS-84 and returned converted to BD-09, formatted with "%f".
  Value map = TVLUserPassport::getCurrentCLLocation();
  kits::Coordinate expected = kits::wgs84ToBd09({39.908692, 116.397477});
  EXPECT_EQ(map["latitude"], base::format("%f", expected.latitude));
  EXPECT_EQ(map["longitude"], base::format("%f", expected.longitude));
  // BD-09 of central Beijing lies about 0.0077 north and 0.0126 east of the device's reading.
  EXPECT_NEAR(std::stod(map["latitude"].get<std::string>()), 39.908692 + 0.0077, 0.0005);
  EXPECT_NEAR(std::stod(map["longitude"].get<std::string>()), 116.397477 + 0.0126, 0.0005);

  // Storing an empty Value clears the position.
  TVLUserPassport::setCurrentCLLocation(Value());
  EXPECT_TRUE(TVLUserPassport::getCurrentCLLocationForGPS().is_null());
}

TEST(TVLUserPassportTest, CurrentCityDefaultsToNationwide) {
  Value nationwide{{"cityID", "0000000"}, {"cityName", "全国"}};
  EXPECT_EQ(TVLUserPassport::getCurrentCity(), nationwide);
  // A city without cityID leaves the current city unchanged.
  TVLUserPassport::setCurrentCity(Value{{"cityName", "北京"}});  // no id: ignored
  EXPECT_EQ(TVLUserPassport::getCurrentCity(), nationwide);
  TVLUserPassport::setCurrentCity(Value{{"cityID", "010"}, {"cityName", "北京"}, {"pinyin", "bj"}});
  // Only cityID and cityName are kept; "pinyin" is dropped.
  EXPECT_EQ(TVLUserPassport::getCurrentCity(), (Value{{"cityID", "010"}, {"cityName", "北京"}}));
}

// Location counts as enabled when services are on and the status is not denied or restricted, so
// an undetermined status passes; services switched off disable it whatever the status.
TEST(TVLUserPassportTest, LocationIsEnabledPerTheDevice) {
  using Status = kits::LocationAuthorizationStatus;
  struct Case {
    bool servicesOn;
    Status status;
    bool enabled;
  } cases[] = {
      {true, Status::kNotDetermined, true},    {true, Status::kAuthorizedWhenInUse, true},
      {true, Status::kAuthorizedAlways, true}, {true, Status::kDenied, false},
      {true, Status::kRestricted, false},      {false, Status::kAuthorizedWhenInUse, false},
  };
  for (const Case& c : cases) {
    kits::testing::setLocationServicesEnabled(c.servicesOn);
    kits::testing::setLocationAuthorizationStatus(c.status);
    EXPECT_EQ(TVLUserPassport::locationIsEnable(), c.enabled);
  }
}

}  // namespace
