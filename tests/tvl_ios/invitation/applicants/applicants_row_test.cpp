// The applicant row: the button by state (tested in the order "1", "9", "-1", "0"), a reused row
// with a state that is no text, the guarantee, job line and distance, the two delegate calls and
// dialling a confirmed applicant (one dial view; a hostile number dials nothing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/application.h"
#include "platform/ui/drawing/image.h"
#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using base::Value;

// Builds one applicant record from the reformer's keys with only the confirmation state varying;
// the state is stored as given, so a test can pass a string, a number or null.
Value applicant(const Value& state) {
  Value record = {{TVLRegisManageListReformerKeyUserName, "李想"},
                  {TVLRegisManageListReformerKeyEnrollID, "9101"},
                  {TVLRegisManageListReformerKeyUserID, "20005"},
                  {TVLRegisManageListReformerKeyPhone, "13900000185"},
                  {TVLRegisManageListReformerKeyUserImg, ""},
                  {TVLRegisManageListReformerKeyJoinTime, "2016-05-19 22:30:00"},
                  {TVLRegisManageListReformerKeyLat, "22.5431"},
                  {TVLRegisManageListReformerKeyLng, "114.0579"},
                  {TVLRegisManageListReformerKeySetCredit, "30"},
                  {TVLRegisManageListReformerKeyJob, "传媒"},
                  {TVLRegisManageListReformerKeyDuties, "编辑"},
                  {TVLRegisManageListReformerKeyImGroupID, ""}};
  record[TVLRegisManageListReformerKeyConfirmType] = state;
  return record;
}

// Takes the record by value and returns the changed copy, so calls can nest without touching the
// caller's record.
Value with(Value record, const char* key, const Value& value) {
  record[key] = value;
  return record;
}

// Records every delegate call in order, so a test checks both that a call arrived and which record
// it carried.
struct Owner : TVLInvitationApplicantsCellDelegate {
  void lookApplicantsInfo(const Value& data) override { looked.push_back(data); }
  void confirmApplicants(const Value& data) override { confirmed.push_back(data); }
  std::vector<Value> looked;
  std::vector<Value> confirmed;
};

// Keeps only the requests that were opened; SetUp clears the shared list, so the result holds just
// the current test's dialling.
std::vector<std::string> dialled() {
  std::vector<std::string> urls;
  for (const auto& request : ui::Application::sharedApplication().urlRequests()) {
    if (request.open) urls.push_back(request.url);
  }
  return urls;
}

class ApplicantsRowTest : public rowtest::RowTest {
 protected:
  void SetUp() override {
    RowTest::SetUp();
    ui::Application::sharedApplication().clearURLRequests();
    // Distances are measured from this stored position; the default applicant lies 0.01 degrees of
    // latitude north of it, at the same longitude.
    TVLUserPassport::setCurrentCLLocation({{"latitude", "22.5331"}, {"longitude", "114.0579"}});
    cell->setDelegate(owner);
  }
  // Made when the fixture is constructed, before SetUp runs; a failed cast leaves cell empty,
  // which the first test checks.
  std::shared_ptr<TVLInvitationApplicantsCell> cell =
      std::dynamic_pointer_cast<TVLInvitationApplicantsCell>(TVLInvitationDetailNibObject(3));
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(ApplicantsRowTest, TheButtonFollowsTheStateAndAnyOtherStateIsGreyAndDisabled) {
  ASSERT_TRUE(cell);
  struct Case {
    Value state;
    std::string title;
    bool phone;
    ui::Color background;
    bool enabled;
    bool confirmedShown;
  };
  ui::Color red = rgbColor(251, 94, 94);
  ui::Color grey = rgbColor(210, 210, 210);
  ui::Color green = rgbColor(70, 198, 169);
  // The last three states are the number 9 (not the string "9"), the unknown string "2" and null;
  // each must get the grey, disabled, untitled button without the phone image.
  const Case cases[] = {
      {"1", "确认", false, red, true, false},      {"9", "", true, green, true, true},
      {"-1", "已过期", false, grey, false, false}, {"0", "确认", false, grey, false, false},
      {9, "", false, grey, false, false},          {"2", "", false, grey, false, false},
      {nullptr, "", false, grey, false, false},
  };
  // Each case follows a confirmed applicant in the same row, as a reused row does.
  for (const Case& c : cases) {
    SCOPED_TRACE(base::stringValue(c.state));
    // The confirmed look leaves a phone image, a green background and a shown label, so each case
    // also checks that the row clears all of them.
    cell->configWithData(applicant("9"));
    cell->configWithData(applicant(c.state));
    EXPECT_EQ(cell->confirmBtn->currentTitle(), c.title);
    EXPECT_EQ(cell->confirmBtn->currentImage() != nullptr, c.phone);
    EXPECT_EQ(cell->confirmBtn->backgroundColor(), c.background);
    EXPECT_EQ(cell->confirmBtn->isEnabled(), c.enabled);
    EXPECT_EQ(cell->confirmedLabel->isHidden(), !c.confirmedShown);
  }
}

TEST_F(ApplicantsRowTest, OnlyAnApplicantWhoMayBeConfirmedReachesTheOwner) {
  // The number 1 must not count as the confirmable string "1", and "x" is unknown.
  for (const Value& state : {Value("0"), Value("-1"), Value(1), Value("x")}) {
    cell->configWithData(applicant("1"));
    cell->configWithData(applicant(state));
    cell->confirmInvitation();  // as if the button were still live
    // A direct call and a tap are both tried, so an empty owner shows that the method itself
    // refuses, not just the disabled button.
    ui::driving::tapView(cell->confirmBtn);
  }
  EXPECT_TRUE(owner->confirmed.empty());
  EXPECT_TRUE(dialled().empty());

  cell->configWithData(applicant("1"));
  ui::driving::tapView(cell->confirmBtn);
  ASSERT_EQ(owner->confirmed.size(), 1u);
  EXPECT_EQ(owner->confirmed[0], applicant("1"));
  // The avatar reaches the other delegate method with the same record, identified here by its user
  // ID.
  ui::driving::tapView(cell->avatarImageV);
  ASSERT_EQ(owner->looked.size(), 1u);
  EXPECT_EQ(base::stringValue(owner->looked[0], TVLRegisManageListReformerKeyUserID), "20005");
}

TEST_F(ApplicantsRowTest, AConfirmedApplicantIsDialledThroughOneViewAndAHostileNumberNever) {
  TVLLog::setLogLevel(31);
  cell->configWithData(
      with(applicant("9"), TVLRegisManageListReformerKeyPhone, "+86 139-0000-0185"));
  ui::driving::tapView(cell->confirmBtn);
  ui::driving::tapView(cell->confirmBtn);
  // The space in "+86 139-0000-0185" is dropped while the plus sign and hyphens stay.
  EXPECT_EQ(dialled(),
            (std::vector<std::string>{"tel://+86139-0000-0185", "tel://+86139-0000-0185"}));
  long dialViews = 0;
  for (const auto& subview : cell->subviews()) {
    // Two taps must leave exactly one subview with the dial tag, so a second tap must not add
    // another.
    dialViews += subview->tag() == TVLInvitationApplicantsCell::kDialViewTag;
  }
  EXPECT_EQ(dialViews, 1);

  ui::Application::sharedApplication().clearURLRequests();
  // A separator, a query, a ready tel URL, an empty string, null and a non-string number; none may
  // be dialled.
  for (const Value& phone : {Value("139;reboot"), Value("139?x=1"), Value("tel://110"), Value(""),
                             Value(nullptr), Value(13900000185LL)}) {
    cell->configWithData(with(applicant("9"), TVLRegisManageListReformerKeyPhone, phone));
    ui::driving::tapView(cell->confirmBtn);
  }
  Value noPhone = applicant("9");
  noPhone.erase(TVLRegisManageListReformerKeyPhone);
  cell->configWithData(noPhone);
  ui::driving::tapView(cell->confirmBtn);
  EXPECT_TRUE(dialled().empty());
  EXPECT_TRUE(owner->confirmed.empty());
  // Every tap on a confirmed applicant's button writes the line, dialled or not.
  TVLLog::flush();
  // Read after the flush so the taps' lines are in the file; a missing file reads as empty and
  // fails the count.
  std::string log = base::readFile(base::AppDirectories::home() + "/log/system.log").value_or("");
  size_t lines = 0;
  // Each search starts one byte past the last hit, so no occurrence is counted twice.
  for (size_t at = log.find("打电话"); at != std::string::npos; at = log.find("打电话", at + 1)) {
    ++lines;
  }
  // Taps on confirmed rows in this test: two with the valid number, six with refused values and
  // one without a phone key, 2 + 6 + 1 = 9.
  EXPECT_EQ(lines, 9u);
}

TEST_F(ApplicantsRowTest, GuaranteeJobLineDistanceAndTime) {
  cell->configWithData(applicant("1"));
  EXPECT_EQ(cell->userNameLabel->text(), "李想");
  EXPECT_FALSE(cell->creditLabel->isHidden());
  EXPECT_EQ(cell->creditLabel->text(), "担保30");
  EXPECT_EQ(cell->socialLabel->text(), "传媒 · 编辑");
  EXPECT_EQ(cell->distanceLabel->text(), "1.4km");
  EXPECT_EQ(cell->timeLabel->text(), "2小时前");

  // A guarantee of "0" hides the label, while a missing setCredit keeps it shown with no number,
  // so zero and absent are told apart.
  cell->configWithData(with(applicant("1"), TVLRegisManageListReformerKeySetCredit, "0"));
  EXPECT_TRUE(cell->creditLabel->isHidden());
  Value noCredit = applicant("1");
  noCredit.erase(TVLRegisManageListReformerKeySetCredit);
  cell->configWithData(noCredit);
  EXPECT_FALSE(cell->creditLabel->isHidden());
  EXPECT_EQ(cell->creditLabel->text(), "担保");

  // Job and duties are joined with " · "; when one is empty or null, only the other shows, without
  // the separator.
  cell->configWithData(with(applicant("1"), TVLRegisManageListReformerKeyDuties, ""));
  EXPECT_EQ(cell->socialLabel->text(), "传媒");
  cell->configWithData(with(applicant("1"), TVLRegisManageListReformerKeyJob, nullptr));
  EXPECT_EQ(cell->socialLabel->text(), "编辑");

  // The key is streamed into the failure message so a failing case names which field was changed.
  for (const auto& [key, value] :
       std::vector<std::pair<const char*, Value>>{{TVLRegisManageListReformerKeyLat, "0.5"},
                                                  {TVLRegisManageListReformerKeyLng, "0"},
                                                  {TVLRegisManageListReformerKeyLat, nullptr}}) {
    cell->configWithData(with(applicant("1"), key, value));
    EXPECT_EQ(cell->distanceLabel->text(), "未知") << key;
  }
  // Within 50 metres of the own position (in the map kit's coordinates), numbers as sent.
  Value own = TVLUserPassport::getCurrentCLLocation();
  // 0.0002 degrees of latitude is about 22 metres, which the label is expected to round to "0km".
  cell->configWithData(with(with(applicant("1"), TVLRegisManageListReformerKeyLat,
                                 base::doubleValue(own, "latitude") + 0.0002),
                            TVLRegisManageListReformerKeyLng, base::doubleValue(own, "longitude")));
  EXPECT_EQ(cell->distanceLabel->text(), "0km");
  // With no stored position, even the default applicant's distance is unknown.
  TVLUserPassport::setCurrentCLLocation(nullptr);
  cell->configWithData(applicant("1"));
  EXPECT_EQ(cell->distanceLabel->text(), "未知");
}

TEST_F(ApplicantsRowTest, PictureOfTheRowStates) {
  rowtest::Page page;
  const Value states[] = {"1", "9", "-1", "0", 9};
  const char* names[] = {"李想", "陈默", "林夕", "赵一鸣", "周舟"};
  std::vector<std::shared_ptr<TVLInvitationApplicantsCell>> rows;
  for (size_t i = 0; i < std::size(states); ++i) {
    rows.push_back(
        std::dynamic_pointer_cast<TVLInvitationApplicantsCell>(TVLInvitationDetailNibObject(3)));
    Value record = with(applicant(states[i]), TVLRegisManageListReformerKeyUserName, names[i]);
    // The third row hides its guarantee and the fourth has no duties, so the picture also covers
    // those layouts.
    if (i == 2) record[TVLRegisManageListReformerKeySetCredit] = "0";
    if (i == 3) record[TVLRegisManageListReformerKeyDuties] = "";
    rows.back()->configWithData(record);
    page.add(rows.back(), TVLInvitationApplicantsCell::kHeight);
  }
  page.expectTextsInsideAndApart();
  // The job line ends before the button in every state.
  for (const auto& row : rows) {
    // Holds whatever the button shows: a title, the phone image or nothing.
    EXPECT_LE(row->socialLabel->frame().maxX(), row->confirmBtn->frame().minX());
  }
  EXPECT_TRUE(rows[2]->creditLabel->isHidden());
  EXPECT_FALSE(rows[1]->confirmedLabel->isHidden());
  page.write("applicants_row_states");
}

}  // namespace
