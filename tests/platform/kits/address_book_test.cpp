/*
 * Tests the vCard parser and the permission flow of AddressBook. SetUp writes the sample cards to
 * contacts.vcf and points the "address_book.file" setting at it. requestAccess answers on a thread
 * other than the main one, authorizationStatus records the outcome, and people() yields cards only
 * once access is authorized. The settings "address_book.prompt_answer" and
 * "address_book.request_error" steer the simulated prompt.
 */
#include "platform/kits/address_book/address_book.h"

#include <fstream>
#include <semaphore>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/address_book/vcard.h"
#include "tests/support/test_environment.h"

namespace kits {
namespace {

using Status = AddressBookAuthorizationStatus;

// Two versions of the format as phones export them: a 2.1 card with a quoted-printable
// Chinese name split by a soft break, a 3.0 card with a folded line and grouped properties,
// a card without a display name, and a last card cut off before its END.
constexpr const char* kCards =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0;=E4=B8=89;;;\r\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0=\r\n"
    "=E4=B8=89\r\n"
    "TEL;CELL:+86 138-0013-8000\r\n"
    "TEL;HOME:010-12345678\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:O'Brien\\, Pat\n"
    "N:O'Brien;Pat;;;\n"
    "item1.TEL;TYPE=CELL:139\n"
    " 12345678\n"
    "item1.X-ABLabel:mobile\n"
    "EMAIL;TYPE=INTERNET:pat@example.com\n"
    "END:VCARD\n"
    "garbage outside any card\n"
    "BEGIN:VCARD\n"
    "N:Li;Si\n"
    "TEL;VALUE=uri:tel:15012345678\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "FN:Cut Off\n";

// Four people, because the cut-off card still counts and the stray line between cards is ignored;
// the folded "139" + " 12345678" joins into one number, the escaped comma is unescaped, and the
// "tel:" prefix is dropped.
TEST(VCardTest, ReadsNamesAndNumbersInOrder) {
  std::vector<Person> people = parseVCards(kCards);
  ASSERT_EQ(people.size(), 4u);
  EXPECT_EQ(people[0].compositeName, "张三");
  EXPECT_EQ(people[0].lastName, "张");
  EXPECT_EQ(people[0].firstName, "三");
  EXPECT_EQ(people[0].phoneNumbers,
            (std::vector<std::string>{"+86 138-0013-8000", "010-12345678"}));
  EXPECT_EQ(people[1].compositeName, "O'Brien, Pat");
  EXPECT_EQ(people[1].phoneNumbers, std::vector<std::string>{"13912345678"});
  EXPECT_EQ(people[1].emails, std::vector<std::string>{"pat@example.com"});
  EXPECT_EQ(people[2].compositeName, "");
  EXPECT_EQ(people[2].firstName, "Si");
  EXPECT_EQ(people[2].lastName, "Li");
  EXPECT_EQ(people[2].phoneNumbers, std::vector<std::string>{"15012345678"});
  EXPECT_EQ(people[3].compositeName, "Cut Off");
  EXPECT_TRUE(parseVCards("").empty());
  // Even a lone BEGIN line with no end yields one person, who has no numbers.
  EXPECT_TRUE(parseVCards("BEGIN:VCARD").front().phoneNumbers.empty());
}

// Records what the completion received and whether it ran on the main thread.
struct AccessAnswer {
  bool granted = false;
  std::optional<Error> error;
  bool onMain = true;
};

// Blocks the main thread until the answer comes, as the application does.
AccessAnswer requestAndWait() {
  AccessAnswer answer;
  // The semaphore starts at 0, so acquire blocks the main thread until the completion releases it;
  // a completion queued to the main run loop would never run and the test would hang.
  std::binary_semaphore done(0);
  AddressBook().requestAccess([&](bool granted, const std::optional<Error>& error) {
    answer = {granted, error, base::isMainThread()};
    done.release();
  });
  done.acquire();
  return answer;
}

class AddressBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, so every test starts with the full sample file.
    std::ofstream(tvltest::home() + "/contacts.vcf") << kCards;
    base::Settings::shared().set("address_book.file", "contacts.vcf");
  }
};

TEST_F(AddressBookTest, ARequestIsAnsweredOffMainAndGrantsThePeople) {
  // Before any request the status is undetermined and people() is empty even though the file
  // exists.
  EXPECT_EQ(AddressBook::authorizationStatus(), Status::kNotDetermined);
  EXPECT_TRUE(AddressBook().people().empty());

  AccessAnswer answer = requestAndWait();
  EXPECT_TRUE(answer.granted);
  EXPECT_FALSE(answer.error);
  EXPECT_FALSE(answer.onMain);
  EXPECT_EQ(AddressBook::authorizationStatus(), Status::kAuthorized);
  std::vector<Person> people = AddressBook().people();
  ASSERT_EQ(people.size(), 4u);
  EXPECT_EQ(people[1].compositeName, "O'Brien, Pat");

  // The file named by the setting is read when people() is called, so a missing file gives an
  // empty list even after authorization.
  base::Settings::shared().set("address_book.file", tvltest::home() + "/missing.vcf");
  EXPECT_TRUE(AddressBook().people().empty());
}

TEST_F(AddressBookTest, RefusalsAndFailedRequests) {
  base::Settings::shared().set("address_book.prompt_answer", "deny");
  EXPECT_FALSE(requestAndWait().granted);
  EXPECT_EQ(AddressBook::authorizationStatus(), Status::kDenied);
  EXPECT_TRUE(AddressBook().people().empty());

  // Once refused the prompt is not shown again.
  base::Settings::shared().set("address_book.prompt_answer", "allow");
  // After a denial the new "allow" answer is not consulted.
  EXPECT_FALSE(requestAndWait().granted);

  // The test helper resets the status so that the error path can be reached.
  testing::setAddressBookAuthorizationStatus(Status::kNotDetermined);
  base::Settings::shared().set("address_book.request_error", "no access");
  AccessAnswer failed = requestAndWait();
  EXPECT_FALSE(failed.granted);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->message, "no access");
  // A failed request leaves the status undetermined rather than denied.
  EXPECT_EQ(AddressBook::authorizationStatus(), Status::kNotDetermined);

  base::Settings::shared().unset("address_book.request_error");
  testing::setAddressBookAuthorizationStatus(Status::kRestricted);
  // A restricted status refuses as well.
  EXPECT_FALSE(requestAndWait().granted);
}

}  // namespace
}  // namespace kits
