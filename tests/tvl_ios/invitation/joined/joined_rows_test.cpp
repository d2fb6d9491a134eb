// The joined-invitation rows filled directly: the author masking, the own list's row with its
// eye and tip, another user's row, and the two rows of the see-evaluations screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_attributes.h"
#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/invitation/joined/TVLEvaluationAuthorName.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteEvaluatCell.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoCell.h"
#include "tvl_ios/invitation/joined/TVLParticipateTableViewCell.h"
#include "tvl_ios/invitation/joined/TVLParticipateViewCellNib.h"

namespace {

using base::Value;

// Rows are sized to the main screen's width, the same width the height formulas are checked
// against.
double screenWidth() {
  return ui::Screen::mainScreen().bounds().size.width;
}

// A null author leaves out "commentUserID" altogether, to test an evaluation without one.
Value evaluation(const std::string& name, const Value& author, const std::string& content) {
  Value e = {{"evalUserName", name},
             {"evalTime", "2026-11-21 23:05"},
             {"evalType", "好评"},
             {"evalContent", content}};
  if (!author.is_null()) e["commentUserID"] = author;
  return e;
}

// "hidden" and "ifEval" are passed through unchanged so the tests can try text, number and null
// forms.
Value entry(const std::string& inviteID, const Value& hidden, const Value& ifEval,
            const Value& evaluations) {
  return {
      {"inviteID", inviteID},  {"content", "周末一起看话剧"},      {"launchUser", "王小雨"},
      {"names", "陈默、苏晴"}, {"inviteTime", "2026-11-21 19:30"}, {"hidden", hidden},
      {"ifEval", ifEval},      {"evalList", evaluations},          {"activityName", "人艺小剧场"},
      {"inviteType", "多人"}};
}

// The viewed user "20004" is named in full, whether the author id is text or a number; anyone else
// keeps one whole grapheme cluster plus "...", so a joined emoji family or a letter with a
// combining accent is never split. An empty, missing or non-text name gives "".
TEST(EvaluationAuthorNameTest, TheViewedUserInFullAnyoneElseCutToOneComposedCharacter) {
  struct Case {
    Value evaluation;
    std::string shown;
  } cases[] = {
      {{{"evalUserName", "陈默"}, {"commentUserID", "20004"}}, "陈默"},
      {{{"evalUserName", "陈默"}, {"commentUserID", 20004}}, "陈默"},
      {{{"evalUserName", "苏晴"}, {"commentUserID", "20005"}}, "苏..."},
      {{{"evalUserName", "🐱猫小姐"}, {"commentUserID", "20005"}}, "🐱..."},
      {{{"evalUserName", "👩‍👩‍👧小家"}}, "👩‍👩‍👧..."},
      {{{"evalUserName", "e\u0301mile"}}, "e\u0301..."},
      {{{"evalUserName", "苏晴"}}, "苏..."},
      {{{"evalUserName", "苏晴"}, {"commentUserID", nullptr}}, "苏..."},
      {{{"evalUserName", ""}, {"commentUserID", "20004"}}, ""},
      {{{"commentUserID", "20005"}}, ""},
      {{{"evalUserName", 7}, {"commentUserID", "20005"}}, ""},
  };
  // A failing case prints its evaluation object.
  for (const Case& c : cases) {
    EXPECT_EQ(TVLEvaluationAuthorName(c.evaluation, "commentUserID", "20004"), c.shown)
        << c.evaluation;
  }
  // The see-evaluations screen names the author "evalUserID".
  EXPECT_EQ(TVLEvaluationAuthorName({{"evalUserName", "苏晴"}, {"evalUserID", "20004"}},
                                    "evalUserID", "20004"),
            "苏晴");
  // A viewed user without an id never matches a missing author.
  EXPECT_EQ(TVLEvaluationAuthorName({{"evalUserName", "苏晴"}}, "commentUserID", ""), "苏...");
}

// --- The own list's row.

class ParticipateTableRowTest : public rowtest::RowTest {
 protected:
  // Each row is as wide as the screen and 220 high; its three blocks record their runs in `ran` as
  // "hide", "see" or "evaluate" followed by the id.
  std::shared_ptr<TVLParticipateTableViewCell> makeRow() {
    auto cell = std::make_shared<TVLParticipateTableViewCell>(
        ui::TableViewCellStyle::Default, kTVLParticipateTableViewCellReuseIdentifer);
    cell->setFrame(ui::Rect(0, 0, screenWidth(), 220));
    cell->setHiddenBlock([this](const std::string& id) { ran.push_back("hide " + id); });
    cell->setSeeSelfBlock([this](const std::string& id) { ran.push_back("see " + id); });
    cell->setEvalutBlock([this](const std::string& id) { ran.push_back("evaluate " + id); });
    return cell;
  }
  std::vector<std::string> ran;
};

TEST_F(ParticipateTableRowTest, TheEyeShowsItsPairAndTheLinesTheirGreyPrefix) {
  auto cell = makeRow();
  // Any "hidden" other than "1" or 1, including null, "0" and the number 2, shows the hidden eye,
  // its label and its image.
  for (const Value& hidden : {Value("2"), Value(), Value("0"), Value(2)}) {
    cell->setData(entry("7000", hidden, 1, Value::array()));
    EXPECT_TRUE(cell->hiddenEye()) << hidden;
    EXPECT_EQ(cell->hiddenLabel->text(), "已隐藏");
    EXPECT_EQ(cell->eyeImageView->image(), ui::Image::imageNamed("person_eyeHidden.png"));
  }
  for (const Value& hidden : {Value("1"), Value(1)}) {
    cell->setData(entry("7000", hidden, 1, Value::array()));
    EXPECT_FALSE(cell->hiddenEye()) << hidden;
    EXPECT_EQ(cell->hiddenLabel->text(), "点击隐藏");
    EXPECT_EQ(cell->eyeImageView->image(), ui::Image::imageNamed("person_eyeShow.png"));
  }
  // Makes sure the image comparisons above did not pass with both images null.
  ASSERT_TRUE(cell->eyeImageView->image());

  EXPECT_EQ(cell->titleLabel->text(), "周末一起看话剧");
  EXPECT_EQ(cell->launchLabel->text(), "发起：王小雨");
  ui::AttributedString launch = cell->launchLabel->attributedText();
  // The label's own colour where the text names none.
  auto colourAt = [&](size_t index) {
    ui::TextAttributes attributes = launch.attributesAtIndex(index);
    auto colour = attributes.find(ui::ForegroundColorAttributeName);
    return colour == attributes.end() ? cell->launchLabel->textColor()
                                      : std::get<ui::Color>(colour->second);
  };
  // The three-character prefix before the name (indices 0 to 2) is grey 174/174/174; the name from
  // index 3 on uses the label's colour.
  EXPECT_EQ(colourAt(0), ui::Color(174 / 255.0, 174 / 255.0, 174 / 255.0));
  EXPECT_EQ(colourAt(2), ui::Color(174 / 255.0, 174 / 255.0, 174 / 255.0));
  EXPECT_EQ(colourAt(3), cell->launchLabel->textColor());
}

TEST_F(ParticipateTableRowTest, TheFirstEvaluationMovesTheTipAndNoneHidesTheBlock) {
  auto cell = makeRow();
  std::string longText =
      "准时到场，聊得很开心，下次还约。结束后大家又去吃了宵夜，一直聊到很晚才回家。";
  // One long evaluation: the labels shown and the content label exactly as tall as
  // evaluationTextHeight gives.
  cell->setData(entry("7000", "1", 1, Value::array({evaluation("王小雨", "1", longText)})));
  EXPECT_FALSE(cell->evalContentLable->isHidden());
  EXPECT_EQ(cell->evaltUserNameLabel->text(), "王小雨");
  double content = TVLParticipateTableViewCell::evaluationTextHeight(longText);
  EXPECT_DOUBLE_EQ(cell->evalContentLable->frame().size.height, content);
  EXPECT_DOUBLE_EQ(cell->evalTimeLabel->frame().minX(),
                   cell->evaltUserNameLabel->frame().maxX() + 5);
  EXPECT_DOUBLE_EQ(cell->seperateLineTwo->frame().minY(),
                   cell->evalContentLable->frame().maxY() + 5);
  EXPECT_DOUBLE_EQ(cell->bottomTipLable->frame().minY(), cell->seperateLineTwo->frame().maxY());
  EXPECT_DOUBLE_EQ(cell->seperateLineTree->frame().minY(), cell->bottomTipLable->frame().maxY());
  EXPECT_EQ(cell->bottomTipLable->text(), "点击查看");
  rowtest::Page page;
  // The page image's row ends one point below the last line.
  page.add(cell, cell->seperateLineTree->frame().maxY() + 1);

  auto bare = makeRow();
  // No evaluation list: the evaluation labels and the second line are hidden, the tip sits right
  // under the first line and offers to evaluate, and the row ends near the table's fixed height of
  // 150.
  bare->setData(entry("7002", "2", 2, Value()));
  for (const auto& view : {bare->evaltUserNameLabel, bare->evalTimeLabel, bare->evalTypeLabel,
                           bare->evalContentLable}) {
    EXPECT_TRUE(view->isHidden());
  }
  EXPECT_TRUE(bare->seperateLineTwo->isHidden());
  EXPECT_DOUBLE_EQ(bare->bottomTipLable->frame().minY(), bare->seperateLineOne->frame().maxY());
  EXPECT_EQ(bare->bottomTipLable->text(), "点击评价");
  EXPECT_NEAR(bare->bottomTipLable->frame().maxY(), 150, 1);
  page.add(bare, 150);
  page.write("joined_own_rows");
}

TEST_F(ParticipateTableRowTest, TheTipRunsItsBlockAndAReusedRowWithAnotherIfEvalOffersNothing) {
  auto cell = makeRow();
  // "ifEval" as the text "1" runs the see block, the number 2 the evaluate block, and the eye runs
  // the hide block, each with the entry's id.
  cell->setData(entry("7000", "1", "1", Value::array()));
  cell->evaluteOrSeeAction();
  cell->setData(entry("7001", "1", 2, Value::array()));
  cell->evaluteOrSeeAction();
  cell->hiddenAction();
  EXPECT_EQ(ran, (std::vector<std::string>{"see 7000", "evaluate 7001", "hide 7001"}));

  // The same row reused for an entry that offers nothing: no tip, and a tap runs nothing (with
  // the earlier row's action it would open the evaluation for this row's invitation).
  ran.clear();
  // Each value is set on a row last filled with an "ifEval" 2 entry, so a leftover tip or action
  // would show; 3, "0", null and "x" all give state 0, an empty tip and no block run.
  for (const Value& ifEval : {Value(3), Value("0"), Value(), Value("x")}) {
    cell->setData(entry("7003", "1", 2, Value::array()));
    cell->setData(entry("7004", "1", ifEval, Value::array()));
    EXPECT_EQ(cell->state(), 0) << ifEval;
    EXPECT_EQ(cell->bottomTipLable->text(), "") << ifEval;
    cell->evaluteOrSeeAction();
  }
  EXPECT_TRUE(ran.empty());

  // A non-text id reaches the blocks as "".
  Value numeric = entry("", "1", 1, Value::array());
  numeric["inviteID"] = 7005;
  cell->setData(numeric);
  cell->evaluteOrSeeAction();
  cell->hiddenAction();
  EXPECT_EQ(ran, (std::vector<std::string>{"see ", "hide "}));
}

// --- Another user's row.

class ParticipateViewRowTest : public rowtest::RowTest {};

TEST_F(ParticipateViewRowTest, FillsTheEvaluationAreaAndAReusedRowShowsOnlyItsOwn) {
  // The cell is loaded from its nib; the separator's height constraint is half a point.
  auto cell = TVLParticipateViewCellFromNib();
  ASSERT_TRUE(cell->lineHeight);
  EXPECT_DOUBLE_EQ(cell->lineHeight->constant(), 0.5);
  std::string text = "演员很投入，结束后大家聊到很晚，组织得特别用心，下次还想一起去看别的戏。";
  Value first = entry("7201", "1", 1, Value::array({evaluation("陈默", "20004", text)}));
  first["userID"] = "20004";
  cell->setData(first);
  // The type tag shows for the first entry's type and is hidden once the entry's inviteType is
  // changed.
  EXPECT_FALSE(cell->partType->isHidden());
  EXPECT_EQ(cell->launcherLabel->text(), "发起：王小雨");
  EXPECT_EQ(cell->applyLabel->text(), "报名：陈默、苏晴");
  EXPECT_EQ(cell->timeLabel->text(), "时间：2026-11-21 19:30");
  const auto& parts = cell->evaluateView->subviews();
  // An evaluation fills the area with six subviews, the author label first.
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(parts[0])->text(), "陈默");
  // The text height at screen width minus 30 and font size 13 sets both heights; for h = 40 the
  // area is 113.5 and the row 254.
  double h =
      TVLParticipateViewCell::sizeOfString(text, ui::Size{screenWidth() - 30, 0}, 13).size.height;
  EXPECT_DOUBLE_EQ(cell->evalHeight->constant(), h + 73.5);
  EXPECT_DOUBLE_EQ(TVLParticipateViewCell::heightForRowWithData(first), h + 179 + 35);
  rowtest::Page page;
  page.add(cell, TVLParticipateViewCell::heightForRowWithData(first));

  Value second = entry("7203", "1", 1, Value::array({evaluation("苏晴", "20005", "有点迟到")}));
  second["userID"] = "20004";
  second["inviteType"] = "双人约会";
  // A row filled with another entry first must replace the earlier evaluation, not add to it:
  // still six subviews, and the author masked because "20005" is not the row's "userID".
  auto reused = TVLParticipateViewCellFromNib();
  reused->setData(first);
  reused->setData(second);
  EXPECT_TRUE(reused->partType->isHidden());
  ASSERT_EQ(reused->evaluateView->subviews().size(), 6u);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(reused->evaluateView->subviews()[0])->text(),
            "苏...");
  page.add(reused, TVLParticipateViewCell::heightForRowWithData(second));

  Value none = entry("7206", "1", 2, Value::array());
  auto plain = TVLParticipateViewCellFromNib();
  plain->setData(first);
  plain->setData(none);
  // With no evaluations the area is hidden, emptied and 0 high, and the row falls back to 140.
  EXPECT_TRUE(plain->evaluateView->isHidden());
  EXPECT_TRUE(plain->evaluateView->subviews().empty());
  EXPECT_DOUBLE_EQ(plain->evalHeight->constant(), 0);
  EXPECT_DOUBLE_EQ(TVLParticipateViewCell::heightForRowWithData(none), 140);
  page.add(plain, 140);
  page.write("joined_other_rows");

  std::vector<std::string> opened;
  cell->setEvalutBlock([&](const std::string& id) { opened.push_back(id); });
  // The "more" action runs the evaluation block with the cell's own invitation id.
  cell->showMoreEval();
  EXPECT_EQ(opened, std::vector<std::string>{"7201"});
}

// --- The see-evaluations rows.

TEST(JoinInviteRowsTest, TheInfoRowShowsTextsAndTheEvaluationRowFitsItsLabels) {
  auto info = TVLJoinInviteInfoCellFromNib();
  EXPECT_DOUBLE_EQ(info->typeLable->layer().cornerRadius(), 6);
  // A numeric "inviteTime" and a missing "names" both show as empty text.
  info->configWithData({{"type", "双人约会"}, {"launchUser", "小林"}, {"inviteTime", 5}});
  EXPECT_EQ(info->typeLable->text(), "双人约会");
  EXPECT_EQ(info->launchUserLabel->text(), "小林");
  EXPECT_EQ(info->namesLabel->text(), "");
  EXPECT_EQ(info->inviteTimeLabel->text(), "");

  auto row = std::make_shared<TVLJoinInviteEvaluatCell>(ui::TableViewCellStyle::Default,
                                                        kTVLJoinInviteEvaluatCell);
  std::string text(200, 'x');
  text =
      "准时到场，聊得很开心，剧也很精彩，下次还约！散场以后我们又在附近找了家小馆子，"
      "一边吃一边聊刚才的剧情，一直聊到很晚，大家都说下次还要一起来。";
  // The author "20005" differs from the row's "userID" "20004", so the name is masked.
  row->configWithData({{"evalUserID", "20005"},
                       {"userID", "20004"},
                       {"evalUserName", "苏晴"},
                       {"evalTime", "2026-11-28 23:10"},
                       {"evalType", "好评"},
                       {"evalContent", text}});
  row->setFrame(ui::Rect(0, 0, screenWidth(), 200));
  row->layoutIfNeeded();
  EXPECT_EQ(row->evalUserNameLable->text(), "苏...");
  // The time label sits 10 points right of the name label's end.
  EXPECT_DOUBLE_EQ(row->evalTimeLable->frame().minX(), row->evalUserNameLable->frame().maxX() + 10);
  // The long text wraps onto more than one line, taller than 40 points.
  EXPECT_GT(row->evalContentLable->frame().size.height, 40);
  // The screen's height ("height" + 20, the endpoint's "height" being the text + 37) keeps the
  // text inside the row.
  EXPECT_LE(row->evalContentLable->frame().maxY(),
            row->evalContentLable->frame().size.height + 37 + 20);
}

}  // namespace
