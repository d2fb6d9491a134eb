// The detail's header cell in both modes and its comment cell: credit, name width, day and
// time, the people line, the job line, heights, the evaluation strip, the avatar taps, and
// pictures of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/driving/ui/touches.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_measurement.h"
#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"

namespace {

using base::Value;
using rowtest::Page;

// Checks the two cells of the invitation detail list, both loaded from the shared interface file:
// the header cell, which reads detail-keyed or evaluation-keyed records, and the comment cell.
// info() builds one record under a chosen key prefix so the same values feed both modes.
// configure() swaps or removes a single field of the detail record and reconfigures the header.
// textHeight() measures text so that each class height method can be compared with its fixed part
// plus measured text. kDescription wraps to two lines or more, which the height checks rely on.
// The last test lays the cells on pages and writes pictures of both header modes and several
// comments.
constexpr char kDescription[] =
    "周五晚上想找个人一起去看这部重映的老电影，看完可以在附近走走聊聊天。不迟到，不放鸽子，"
    "喜欢科幻片的优先～";

// An info dictionary with `prefix` + field keys, values as the server sends them.
Value info(const std::string& prefix) {
  // The values are strings, as the server sends them. Tests that need numbers, nulls or objects
  // put them in afterwards.
  Value d = {{"UserName", "林晓"},
             {"UserImg", ""},
             {"Age", "26"},
             {"Sex", "1"},
             {"Job", "互联网"},
             {"Duties", "产品经理"},
             {"Constellation", "天秤座"},
             {"InviteTime", "2016-05-20 19:30"},
             {"PayType", "我买单"},
             {"InviteObject", "-1"},
             {"InviteNum", "50"},
             {"Content", kDescription},
             {"ActivityName", "《星际穿越》重映场"},
             {"PosterImg", ""},
             {"ActivityTime", "05-20 19:30"},
             {"ActivityAddress", "南山区海岸城影城 6 号厅"},
             {"Read", "128"},
             {"Invited", "6"},
             {"Comment", "3"},
             {"PayCredit", "120"}};
  Value keyed = Value::object();
  // Only the keys change with the prefix, and each value is carried over as it is.
  for (const auto& [field, value] : d.items()) keyed[prefix + field] = value;
  return keyed;
}

Value detailInfo() {
  return info(TVLInvitationDetailReformerKey);
}

Value comment(const std::string& name, const Value& text) {
  // The content is a Value so that a caller can pass something other than a string.
  return {{TVLInvitationDetailReformerKeyCommentID, "901"},
          {TVLInvitationDetailReformerKeyCommentUserID, "20002"},
          {TVLInvitationDetailReformerKeyCommentUserImg, ""},
          {TVLInvitationDetailReformerKeycommentUserName, name},
          {TVLInvitationDetailReformerKeyCommentContent, text},
          {TVLInvitationDetailReformerKeycommentTime, "05-19 22:10"}};
}

double textHeight(const std::string& text, double inset) {
  // Measures in the 13-point system font at the page width less inset, with no height bound,
  // rounded up. An inset of 20 matches the header description and 80 matches the comment text.
  return std::ceil(ui::boundingRectWithSize(
                       text, {Page::width() - inset, 0}, ui::StringDrawingUsesLineFragmentOrigin,
                       {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}})
                       .size.height);
}

class InvitationDetailCellsTest : public rowtest::RowTest {
 protected:
  // Each test gets a fresh header from the interface file.
  std::shared_ptr<TVLInvitationDetailInfoCell> header = TVLInvitationDetailInfoCellFromNib();

  void configure(const char* field, const Value& value) {
    Value d = detailInfo();
    std::string key = std::string(TVLInvitationDetailReformerKey) + field;
    // A null value removes the key, so the null cases test a missing field, not a JSON null.
    if (value.is_null()) {
      d.erase(key);
    } else {
      d[key] = value;
    }
    header->configWithData(d);
  }
};

TEST_F(InvitationDetailCellsTest, TheInterfaceFileGivesItsObjectsByIndex) {
  auto objects = TVLInvitationDetailNib();
  // The interface file holds exactly two objects, header then comment, and index 2 gives null
  // rather than failing.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLInvitationDetailInfoCell>(objects[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLInvitationDetailCommentCell>(objects[1]));
  EXPECT_EQ(TVLInvitationDetailNibObject(2), nullptr);
  EXPECT_EQ(header->reuseIdentifier(), "kTVLInvitationDetailCellReuseIdentifier");
  EXPECT_EQ(TVLInvitationDetailCommentCellFromNib()->reuseIdentifier(),
            "kTVLInvitationDetailCommentCellReuseIdentifier");
  // Hairlines are one device pixel high: at a screen scale of 2 that is 0.5 points.
  double pixel = 1 / ui::Screen::mainScreen().scale();
  EXPECT_DOUBLE_EQ(header->oneLine->frame().size.height, pixel);
  EXPECT_DOUBLE_EQ(header->threeLine->frame().size.height, pixel);
  EXPECT_EQ(header->posterImageV->layer().cornerRadius(), 3);
}

TEST_F(InvitationDetailCellsTest, TheCreditShowsAboveZeroAndTheCoinKeepsItsDistance) {
  struct Case {
    Value credit;
    std::string shown;
  };
  // Zero, negatives, non-numbers, a missing key and an array all show "0". A positive value shows
  // as sent, so "007" keeps its zeros and the number 120 shows as "120".
  const Case cases[] = {{"0", "0"},     {"-3", "0"},  {"abc", "0"},   {nullptr, "0"},
                        {"120", "120"}, {120, "120"}, {"007", "007"}, {Value::array(), "0"}};
  for (const Case& c : cases) {
    configure("PayCredit", c.credit);
    EXPECT_EQ(header->creditNumberLable->text(), c.shown) << c.credit;
    ui::Rect label = header->creditNumberLable->frame();
    // The label is sized to the shown text at 11 points and sits 10 points from the right edge.
    // The coin image ends 6 points to its left.
    EXPECT_DOUBLE_EQ(label.size.width, TVLInvitationDetailInfoCell::widthOfString(c.shown, 11));
    EXPECT_DOUBLE_EQ(label.origin.x, Page::width() - label.size.width - 10);
    ui::Rect icon = header->tambletImage->frame();
    EXPECT_DOUBLE_EQ(icon.origin.x + icon.size.width, label.origin.x - 6);
  }
  // A twenty-digit credit caps the label width at 70.
  configure("PayCredit", "12345678901234567890");
  EXPECT_DOUBLE_EQ(header->creditNumberLable->frame().size.width, 70);
}

TEST_F(InvitationDetailCellsTest, TheNameWidthIsCappedAt70) {
  configure("UserName", "林晓");
  // A short name gets a width under the cap. A long name is capped at 70, while the label still
  // holds the whole name.
  EXPECT_LT(header->nameWidth->constant(), 70);
  EXPECT_GT(header->nameWidth->constant(), 0);
  configure("UserName", "一个名字起得非常长的发起人");
  EXPECT_EQ(header->nameWidth->constant(), 70);
  EXPECT_EQ(header->userNameLabel->text(), "一个名字起得非常长的发起人");
}

TEST_F(InvitationDetailCellsTest, TheDayFollowsTheDeviceDate) {
  struct Case {
    double now;  // GMT seconds
    std::string day;
  };
  // 2016-05-20 00:30, 2016-05-19 12:00 and 2016-05-01 12:00 in Shanghai.
  const Case cases[] = {
      {rowtest::kJustAfterMidnight, "今天"}, {1463630400, "明天"}, {1462075200, "05-20  周五"}};
  // The wall clock set in each case picks the day wording: the same day, the next day, or
  // month-day plus weekday separated by two spaces. In each case the time goes to the sub-label.
  for (const Case& c : cases) {
    clock->setWall(c.now);
    header->configWithData(detailInfo());
    EXPECT_EQ(header->inviteTimeLabel->text(), c.day);
    EXPECT_EQ(header->inviteTimeSubLabel->text(), "19:30");
    EXPECT_GT(header->dateWidth->constant(), 0);
  }
  // A malformed InviteTime string appears unchanged in the day label, while a number or a missing
  // key gives an empty label.
  for (const Value& time : {Value("2016"), Value(""), Value(20160520), Value(nullptr)}) {
    configure("InviteTime", time);
    EXPECT_EQ(header->inviteTimeLabel->text(), time.is_string() ? time.get<std::string>() : "");
  }
}

TEST_F(InvitationDetailCellsTest, ThePeopleLineJoinsWhoAndHowMany) {
  struct Case {
    Value object, number;
    std::string line;
  };
  // The line is the gender wording, a space, then the count wording. Object "-1" drops the count,
  // "1" with 50 gives 人数不限, and "0" with 3 gives "3 位". A count of 0, a null count or an object
  // count leaves nothing after the space, and the unknown object "2" leaves nothing before it.
  // Numbers and numeric strings give the same result.
  const Case cases[] = {{"-1", "50", "性别不限 "},
                        {"1", "50", "仅限女士 人数不限"},
                        {"0", "3", "仅限男士 3 位"},
                        {"1", "0", "仅限女士 "},
                        {-1, 50, "性别不限 "},
                        {0, 3, "仅限男士 3 位"},
                        {"2", "4", " 4 位"},
                        {nullptr, nullptr, " "},
                        {"1", Value::object(), "仅限女士 "}};
  for (const Case& c : cases) {
    Value d = detailInfo();
    d[std::string(TVLInvitationDetailReformerKey) + "InviteObject"] = c.object;
    d[std::string(TVLInvitationDetailReformerKey) + "InviteNum"] = c.number;
    header->configWithData(d);
    EXPECT_EQ(header->peopleCountLabel->text(), c.line) << c.object << " " << c.number;
  }
}

TEST_F(InvitationDetailCellsTest, TheJobLineAndTheCounts) {
  Value d = detailInfo();
  // With empty Duties only the Job shows, and with both fields null the line is empty.
  d[std::string(TVLInvitationDetailReformerKey) + "Duties"] = "";
  header->configWithData(d);
  EXPECT_EQ(header->socialInfoLabel->text(), "互联网");
  d[std::string(TVLInvitationDetailReformerKey) + "Job"] = nullptr;
  d[std::string(TVLInvitationDetailReformerKey) + "Duties"] = nullptr;
  header->configWithData(d);
  EXPECT_EQ(header->socialInfoLabel->text(), "");
  EXPECT_EQ(header->readCountLabel->text(), "看过 128");
  EXPECT_EQ(header->commentCount->text(), "评论 3");
  EXPECT_EQ(header->invitedCountLabel->text(), "报名 6");
  // The invited count is filled in, but its label stays hidden.
  EXPECT_TRUE(header->invitedCountLabel->isHidden());
}

TEST_F(InvitationDetailCellsTest, HeightsAreTheFixedPartPlusTheDescription) {
  using Cell = TVLInvitationDetailInfoCell;
  // The fixed part is 255 in detail mode and 290 in evaluation mode. The 35-point difference is
  // the strip's height. Non-string content counts as empty.
  EXPECT_EQ(Cell::cellHeightForContent("", false), 255);
  EXPECT_EQ(Cell::cellHeightForContent("", true), 290);
  EXPECT_EQ(Cell::cellHeightForContent(nullptr, false), 255);
  EXPECT_EQ(Cell::cellHeightForContent(7, true), 290);
  double description = textHeight(kDescription, 20);
  ASSERT_GT(description, 20);  // two lines or more
  // With text, the height adds the description measured at the page width less 20, plus the
  // 15-point gap below it. The cell sets that gap to 0 when the content is empty.
  EXPECT_EQ(Cell::cellHeightForContent(kDescription, false), 255 + description + 15);
  EXPECT_EQ(Cell::cellHeightForContent(kDescription, true), 290 + description + 15);

  configure("Content", "");
  EXPECT_EQ(header->inviteDescBottomHeight->constant(), 0);
  configure("Content", kDescription);
  EXPECT_EQ(header->inviteDescBottomHeight->constant(), 15);
}

TEST_F(InvitationDetailCellsTest, TheStripShowsTheUsersOnlyInEvaluationMode) {
  Value d = detailInfo();
  d[TVLInvitationEvaluationReformerKeyUserList] = "苏晴、阿杰";
  // In detail mode the strip stays hidden with zero height, even when the record carries a user
  // list.
  header->configWithData(d);
  EXPECT_TRUE(header->evaluteBottomView->isHidden());
  EXPECT_EQ(header->evaluteBottomHeight->constant(), 0);
  // A detail record read in evaluation mode shows none of its keys.
  header->setIsEvaluteSource(true);
  header->configWithData(d);
  EXPECT_EQ(header->userNameLabel->text(), "");
  EXPECT_FALSE(header->evaluteBottomView->isHidden());
  EXPECT_EQ(header->evaluteBottomHeight->constant(), 35);
  EXPECT_EQ(header->userListLable->text(), "约会者：苏晴、阿杰");

  // An evaluation-keyed record fills in the name. Without a list key, the strip shows only the
  // prefix.
  Value e = info(TVLInvitationEvaluationReformerKey);
  header->configWithData(e);
  EXPECT_EQ(header->userNameLabel->text(), "林晓");
  EXPECT_EQ(header->userListLable->text(), "约会者：");
  ui::AttributedString list = header->userListLable->attributedText();
  auto color = [&](size_t at) {
    return std::get<ui::Color>(list.attributesAtIndex(at).at(ui::ForegroundColorAttributeName));
  };
  // The first three characters of the prefix are dark gray, and index 3, the colon, takes another
  // colour.
  EXPECT_EQ(color(0), ui::Color::darkGrayColor());
  EXPECT_EQ(color(2), ui::Color::darkGrayColor());
  EXPECT_NE(color(3), ui::Color::darkGrayColor());
}

TEST_F(InvitationDetailCellsTest, TheHeaderAvatarTapRunsTheBlockOnce) {
  int taps = 0;
  // A tap before a block is set does nothing. Reconfiguring twice after setting the block still
  // runs it once per tap, so configuring does not stack handlers.
  header->configWithData(detailInfo());
  ui::driving::tapView(header->avatarImageV);
  header->setShowPersonalVCBlock([&] { ++taps; });
  header->configWithData(detailInfo());
  header->configWithData(detailInfo());
  ui::driving::tapView(header->avatarImageV);
  EXPECT_EQ(taps, 1);
}

TEST_F(InvitationDetailCellsTest, TheCommentHeightIsTheTextAtLeast15Plus63) {
  using Cell = TVLInvitationDetailCommentCell;
  // The height is the text measured at the page width less 80, plus 63, never below 78. Empty,
  // null and non-string content give 78.
  EXPECT_EQ(Cell::cellHeightForContent(""), 78);
  EXPECT_EQ(Cell::cellHeightForContent(nullptr), 78);
  EXPECT_EQ(Cell::cellHeightForContent(Value::array()), 78);
  EXPECT_EQ(Cell::cellHeightForContent("好"), std::max(78.0, textHeight("好", 80) + 63));
  EXPECT_EQ(Cell::cellHeightForContent(kDescription), textHeight(kDescription, 80) + 63);
  EXPECT_GT(Cell::cellHeightForContent(kDescription), 78);
}

TEST_F(InvitationDetailCellsTest, TheCommentShowsItsTextAsWrittenAndTheDefaultAvatar) {
  auto cell = TVLInvitationDetailCommentCellFromNib();
  EXPECT_DOUBLE_EQ(cell->line->frame().size.height, 1 / ui::Screen::mainScreen().scale());
  // A reply prefix inside the content is shown as written and not split off.
  cell->configWithData(comment("阿杰", "回复 林晓：好呀，几点集合？"));
  EXPECT_EQ(cell->userNameLabel->text(), "阿杰");
  EXPECT_EQ(cell->commentContentsLabel->text(), "回复 林晓：好呀，几点集合？");
  EXPECT_EQ(cell->commentTimeLabel->text(), "05-19 22:10");
  // With an empty UserImg the avatar shows the default comment placeholder, matched here by size.
  auto placeholder = ui::Image::imageNamed("invitationComment_default_avatar.png");
  ASSERT_TRUE(placeholder);
  ASSERT_TRUE(cell->avatarImageV->image());
  EXPECT_EQ(cell->avatarImageV->image()->size(), placeholder->size());

  // A record holding only a non-string name leaves all three labels empty.
  cell->configWithData(Value{{TVLInvitationDetailReformerKeycommentUserName, 5}});
  EXPECT_EQ(cell->userNameLabel->text(), "");
  EXPECT_EQ(cell->commentContentsLabel->text(), "");
  EXPECT_EQ(cell->commentTimeLabel->text(), "");

  int taps = 0;
  ui::driving::tapView(cell->avatarImageV);  // no block: nothing
  // A block set after a tap with none is still used on the next tap, even after reconfiguring.
  cell->setShowPersonalVCBlock([&] { ++taps; });
  cell->configWithData(comment("阿杰", "好"));
  ui::driving::tapView(cell->avatarImageV);
  EXPECT_EQ(taps, 1);
}

TEST_F(InvitationDetailCellsTest, HeadersInBothModesAndCommentsRender) {
  Page detail;
  // Each cell gets the height its class computes, so the picture shows whether the content fits.
  detail.add(header, TVLInvitationDetailInfoCell::cellHeightForContent(kDescription, false));
  header->configWithData(detailInfo());
  const Value comments[] = {comment("苏晴", "这部片子我也超想再看一遍！"),
                            comment("阿杰", "回复 林晓：好呀，几点集合？我可能要晚到十分钟"),
                            comment("许诺", "")};
  for (const Value& c : comments) {
    auto cell = TVLInvitationDetailCommentCellFromNib();
    cell->configWithData(c);
    detail.add(cell, TVLInvitationDetailCommentCell::cellHeightForContent(
                         c[TVLInvitationDetailReformerKeyCommentContent]));
  }
  detail.write("invitation_detail_header_and_comments");
  // The description fits between the activity and the counts.
  EXPECT_LE(header->activityDescLabel->frame().origin.y +
                header->activityDescLabel->frame().size.height + 15,
            header->readCountLabel->frame().origin.y);

  Page evaluation;
  auto evalHeader = TVLInvitationDetailInfoCellFromNib();
  evalHeader->setIsEvaluteSource(true);
  Value e = info(TVLInvitationEvaluationReformerKey);
  e[TVLInvitationEvaluationReformerKeyUserList] = "苏晴、阿杰、许诺";
  // The evaluation page adds a header with no description, so the fixed 290 height applies.
  e[std::string(TVLInvitationEvaluationReformerKey) + "Content"] = "";
  e[std::string(TVLInvitationEvaluationReformerKey) + "InviteObject"] = "1";
  e[std::string(TVLInvitationEvaluationReformerKey) + "InviteNum"] = "3";
  e[std::string(TVLInvitationEvaluationReformerKey) + "Sex"] = "0";
  evaluation.add(evalHeader, TVLInvitationDetailInfoCell::cellHeightForContent("", true));
  evalHeader->configWithData(e);
  evaluation.write("invitation_detail_header_evaluation");
}

}  // namespace
