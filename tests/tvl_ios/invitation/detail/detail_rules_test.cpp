// The detail's pure rules: the state word from a record, the share texts, the dial address and
// the guarantee amount's edits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tvl_ios/invitation/detail/TVLInvitationDetailState.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailTexts.h"
#include "tvl_ios/invitation/detail/TVLInvitationGuaranteeSignUpVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"

namespace {

// Each row feeds the four record fields to the word function and expects that exact word. In these
// rows a launcher's word follows EditOff only: "-1" with state "1" and setCredit "20" still gives
// 0x800000. A participant's word follows state first and then setCredit: state "0" with "20" or
// "1" gives 1024, while "abc" or "" gives 0.
TEST(DetailStateWordTest, FollowsTheLauncherAndParticipantTables) {
  struct Case {
    bool launcher;
    const char* editOff;
    const char* state;
    const char* setCredit;
    unsigned long word;
  } cases[] = {
      {true, "0", "0", "0", 0x100000},
      {true, "1", "0", "0", 0x800000},
      {true, "2", "0", "0", 0x200000},
      {true, "3", "0", "0", 0x400000},
      {true, "9", "0", "0", 0x1000000},
      // Any other EditOff is the launcher's closed state, never the participant's bar.
      {true, "5", "0", "0", 0x800000},
      {true, "-1", "1", "20", 0x800000},
      {false, "0", "0", "0", 0},
      {false, "0", "0", "20", 1024},
      {false, "0", "0", "1", 1024},
      {false, "0", "0", "abc", 0},
      {false, "0", "0", "", 0},
      {false, "0", "1", "20", 1},
      {false, "0", "9", "0", 2},
      {false, "2", "2", "0", 4},
      {false, "1", "3", "0", 8},
      {false, "0", "7", "20", 0},
      {false, "0", "", "0", 0},
  };
  // On failure the launcher flag, EditOff and state are streamed so the row can be found.
  // setCredit is not printed, so rows that differ only in it, such as "20" and "abc", print the
  // same message.
  for (const Case& c : cases) {
    EXPECT_EQ(TVLInvitationDetailStateWord(c.launcher, c.editOff, c.state, c.setCredit), c.word)
        << c.launcher << " editOff=" << c.editOff << " state=" << c.state;
  }
  // Only the launcher side's words count as launcher states: 0x800000 does, the participant's
  // guarantee word 1024 does not.
  EXPECT_TRUE(TVLDetailStateIsLauncher(0x800000));
  EXPECT_FALSE(TVLDetailStateIsLauncher(1024));
}

// Builds a record holding the keys the share helpers read. Only the launcher id varies, so one
// record serves both the own user's share and someone else's.
base::Value info(const std::string& userID) {
  return {{TVLInvitationDetailReformerKeyUserID, userID},
          {TVLInvitationDetailReformerKeyUserName, "小林"},
          {TVLInvitationDetailReformerKeyActivityName, "国家大剧院《茶馆》"},
          {TVLInvitationDetailReformerKeyActivityAddress, "西长安街2号"},
          {TVLInvitationDetailReformerKeyInviteTime, "2026-12-03 14:00"}};
}

// The share text begins with "我" only when the record's launcher id equals the own id given as the
// second argument; otherwise it begins with the launcher's name.
TEST(DetailShareTest, TextTitleAndAddress) {
  EXPECT_EQ(TVLInvitationShareText(info("12"), "12"), "我邀请你去国家大剧院《茶馆》！");
  EXPECT_EQ(TVLInvitationShareText(info("20000"), "12"), "小林邀请你去国家大剧院《茶馆》！");
  // A launcher id that is not text never matches the own id.
  base::Value numeric = info("");
  // The id is replaced by the integer 12. It has the same digits as the own id, yet the text still
  // takes the launcher's-name form.
  numeric[TVLInvitationDetailReformerKeyUserID] = 12;
  EXPECT_EQ(TVLInvitationShareText(numeric, "12"), "小林邀请你去国家大剧院《茶馆》！");

  // The title puts a cut of the invite time, a weekday and the clock time on its first line and
  // the address on the second. A record with no keys yields only the newline.
  EXPECT_EQ(TVLInvitationShareTitle(info("12")), "12-03  周四  14:00\n西长安街2号");
  EXPECT_EQ(TVLInvitationShareTimeLine("12-03"), "12-03");  // too short to cut: as it is
  EXPECT_EQ(TVLInvitationShareTimeLine(""), "");
  EXPECT_EQ(TVLInvitationShareTitle(base::Value::object()), "\n");

  // Query values are percent-encoded: a space becomes %20, "&" %26, "=" %3D and "#" %23. A value
  // therefore cannot add fields or a fragment to the link.
  EXPECT_EQ(TVLInvitationShareURL("http://h/s", "12", "1000"),
            "http://h/s?userID=12&inviteID=1000");
  EXPECT_EQ(TVLInvitationShareURL("http://h/s", "1 2", "a&b=c#"),
            "http://h/s?userID=1%202&inviteID=a%26b%3Dc%23");
}

// checkEdit always writes the edited text into result, even when it refuses. Range is {location,
// length}: {1, 0} with "7" inserts into "20" to give "270", and {2, 1} with "" removes the "5" of
// "205". Digits-only text is accepted, an empty result included. Text starting with "0" is
// refused, so "" plus "0", or cutting the "1" of "105", is refused.
TEST(GuaranteeAmountEditTest, AcceptsDigitsRefusesALeadingZeroAndAnythingElse) {
  using Edit = TVLInvitationGuaranteeSignUpVC::Edit;
  struct Case {
    const char* current;
    ui::Range range;
    const char* replacement;
    Edit verdict;
    const char* result;
  } cases[] = {
      {"20", {2, 0}, "5", Edit::kAccept, "205"},
      {"205", {2, 1}, "", Edit::kAccept, "20"},
      {"20", {1, 0}, "7", Edit::kAccept, "270"},
      {"5", {0, 1}, "", Edit::kAccept, ""},
      {"", {0, 0}, "0", Edit::kRefuseLeadingZero, "0"},
      {"105", {0, 1}, "", Edit::kRefuseLeadingZero, "05"},
      {"20", {2, 0}, "1;drop", Edit::kRefuseNotDigits, "201;drop"},
      {"20", {0, 2}, "-5", Edit::kRefuseNotDigits, "-5"},
      {"20", {2, 0}, " ", Edit::kRefuseNotDigits, "20 "},
      {"20", {9, 3}, "1", Edit::kAccept, "201"},  // a range past the end appends
  };
  // A fresh string for each row, so a verdict that wrote nothing would show up as an empty result.
  for (const Case& c : cases) {
    std::string result;
    EXPECT_EQ(TVLInvitationGuaranteeSignUpVC::checkEdit(c.current, c.range, c.replacement, &result),
              c.verdict)
        << c.current << " + " << c.replacement;
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
