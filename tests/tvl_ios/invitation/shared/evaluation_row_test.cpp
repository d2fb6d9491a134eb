// The evaluation row: what it shows of an evaluation, its height, the avatar tap, and a
// rendered picture of three rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/driving/ui/touches.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/text_measurement.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"

namespace {

using base::Value;

// Builds an evaluation under the reformer's keys with a fixed ID, user ID, empty image and time,
// so only level, name and text vary between cases. The level is a Value so cases can pass a
// number, a string or null.
Value evaluation(const Value& level, const std::string& name, const std::string& text) {
  return {{TVLInvitationEvaluationReformerKeyEvalID, "61"},
          {TVLInvitationEvaluationReformerKeyEvalUserID, "20005"},
          {TVLInvitationEvaluationReformerKeyEvalUserImg, ""},
          {TVLInvitationEvaluationReformerKeyEvalUserName, name},
          {TVLInvitationEvaluationReformerKeyEvalContent, text},
          {TVLInvitationEvaluationReformerKeycommentTime, "11-28 23:10"},
          {TVLInvitationEvaluationReformerKeyEvalLevel, level}};
}

// Measures text in the 13-point system font, wrapped at the screen width less 134 points and
// unbounded in height. The height test expects the row to be this figure rounded up plus 55. For
// instance, a measurement of 31.2 would give a row of 32 + 55 = 87.
double contentHeight(const std::string& text) {
  return ui::boundingRectWithSize(text, {ui::Screen::mainScreen().bounds().size.width - 134, 0},
                                  ui::StringDrawingUsesLineFragmentOrigin,
                                  {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}})
      .size.height;
}

TEST(EvaluationRowTest, TheLevelWordFollowsTheLevel) {
  struct Case {
    Value level;
    std::string word;
  };
  // Levels 1 and 2 and the string "3" map to the three words, so a level given as text counts like
  // a number. The levels 4, 0 and null give no word at all.
  const Case cases[] = {{1, "好评"}, {2, "中评"}, {"3", "差评"}, {4, ""}, {0, ""}, {nullptr, ""}};
  // One cell serves every case, so each configWithData must overwrite the previous word, and clear
  // it for an unknown level.
  auto cell = TVLEvaluationListCellFromNib();
  for (const Case& c : cases) {
    cell->configWithData(evaluation(c.level, "苏晴", "很开心"));
    // The level is streamed into the failure message to name the failing case.
    EXPECT_EQ(cell->stateLable->text(), c.word) << c.level;
  }
}

TEST(EvaluationRowTest, AReusedRowShowsNothingOfItsLastEvaluationAndThePlaceholder) {
  auto cell = TVLEvaluationListCellFromNib();
  EXPECT_EQ(cell->reuseIdentifier(), "kTVLEvaluteListCellReuseIdentifier");
  // The separator is one physical pixel tall, for example 0.5 points on a screen with a scale of
  // 2.
  EXPECT_DOUBLE_EQ(cell->singLine->frame().size.height, 1 / ui::Screen::mainScreen().scale());
  EXPECT_TRUE(cell->headImageView->clipsToBounds());
  cell->configWithData(evaluation(1, "苏晴", "准时到场"));
  EXPECT_EQ(cell->nameLable->text(), "苏晴");
  EXPECT_EQ(cell->timeLable->text(), "11-28 23:10");
  EXPECT_EQ(cell->contentLanle->text(), "准时到场");

  // This second evaluation has a number for the name, null for the content, and no time, level or
  // image. Every label is expected to be emptied and the avatar to fall back to the placeholder.
  Value numbers = {{TVLInvitationEvaluationReformerKeyEvalUserName, 7},
                   {TVLInvitationEvaluationReformerKeyEvalContent, nullptr}};
  cell->configWithData(numbers);
  EXPECT_EQ(cell->nameLable->text(), "");
  EXPECT_EQ(cell->timeLable->text(), "");
  EXPECT_EQ(cell->contentLanle->text(), "");
  EXPECT_EQ(cell->stateLable->text(), "");
  auto placeholder = ui::Image::imageNamed("invitationList_default_avatar.png");
  ASSERT_TRUE(placeholder);
  ASSERT_TRUE(cell->headImageView->image());
  // The avatar is matched to the placeholder by comparing their sizes.
  EXPECT_EQ(cell->headImageView->image()->size(), placeholder->size());
}

TEST(EvaluationRowTest, HeightIsTheTextRoundedUpAtLeast15Plus55) {
  std::string longText =
      "散场后一起去吃了宵夜，聊到很晚才回家，人很好，下次还约，推荐大家一起来玩！";
  // Guards that the long text really exceeds the 15-point floor, so the next expectation checks
  // the rounded measurement and not the minimum.
  ASSERT_GT(contentHeight(longText), 15);
  EXPECT_EQ(TVLEvaluationListCell::cellHeightWithData(evaluation(1, "a", longText)),
            std::ceil(contentHeight(longText)) + 55);
  // Empty text, and a dictionary with none of the keys, both give 70, which is 15 + 55, the floor.
  EXPECT_EQ(TVLEvaluationListCell::cellHeightWithData(evaluation(1, "a", "")), 70);
  EXPECT_EQ(TVLEvaluationListCell::cellHeightWithData(Value{{"x", 1}}), 70);
}

TEST(EvaluationRowTest, TheAvatarTapRunsTheBlock) {
  auto cell = TVLEvaluationListCellFromNib();
  int taps = 0;
  // This first tap comes before any block is set, so it counts nothing. The later tap on the name
  // label also counts nothing, which leaves exactly one tap.
  ui::driving::tapView(cell->headImageView);
  cell->setShowPersonalVCBlock([&] { ++taps; });
  ui::driving::tapView(cell->headImageView);
  ui::driving::tapView(cell->nameLable);
  EXPECT_EQ(taps, 1);
}

TEST(EvaluationRowTest, ThreeRowsRenderForPeopleToLookAt) {
  const Value rows[] = {
      evaluation(1, "苏晴", "准时到场，聊得很开心，剧也很精彩，散场后一起去吃了宵夜，下次还约！"),
      evaluation(2, "阿杰", "人挺好的，就是迟到了二十分钟。"),
      evaluation(3, "许诺", "全程玩手机。"),
  };
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto page = std::make_shared<ui::View>(ui::Rect(0, 0, width, 0));
  page->setBackgroundColor(ui::Color::whiteColor());
  // Stacks the cells top to bottom, each as tall as cellHeightWithData reports. The page is then
  // sized to their total so the picture holds all three.
  double y = 0;
  for (const Value& row : rows) {
    auto cell = TVLEvaluationListCellFromNib();
    cell->configWithData(row);
    double height = TVLEvaluationListCell::cellHeightWithData(row);
    cell->setFrame(ui::Rect(0, y, width, height));
    page->addSubview(cell);
    y += height;
  }
  page->setFrame(ui::Rect(0, 0, width, y));
  page->layoutIfNeeded();
  // Subview 0 is the first cell added, the one with the long wrapping text.
  auto first = std::static_pointer_cast<TVLEvaluationListCell>(page->subviews()[0]);
  // The long text wraps within its label.
  EXPECT_GE(first->contentLanle->frame().size.height, contentHeight(first->contentLanle->text()));
  // Only the success of the write is asserted; the picture is left in the artifacts directory for
  // a person to check.
  std::string path = tvltest::artifactDir() + "/evaluation_list_cell.png";
  ASSERT_TRUE(ui::Renderer::writePNG(*page, path));
}

}  // namespace
