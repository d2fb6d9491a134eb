#include "platform/ui/text/text_measurement.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/controls/label.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

constexpr StringDrawingOptions kLines = StringDrawingUsesLineFragmentOrigin;

Size measure(const std::string& text, double width, double size = 15,
             StringDrawingOptions options = kLines) {
  return boundingRectWithSize(text, {width, 1e9}, options,
                              {{FontAttributeName, Font::systemFontOfSize(size)}})
      .size;
}

TEST(TextTest, UsesTheCjkSystemFontAndItsMetrics) {
  EXPECT_EQ(detail::TextEngine::shared().resolvedFamily(), "Noto Sans CJK SC");
  Font f = Font::systemFontOfSize(16);
  EXPECT_GT(f.ascender(), 0);
  EXPECT_LT(f.descender(), 0);
  EXPECT_NEAR(f.lineHeight(), f.ascender() - f.descender(), 1e-9);
  EXPECT_NEAR(Font::systemFontOfSize(32).lineHeight(), 2 * f.lineHeight(), 0.01);
  // One laid-out line is exactly the font's line height, so row heights add up.
  EXPECT_NEAR(measure("高", 0, 16).height, f.lineHeight(), 0.01);
}

TEST(TextTest, MeasuresCjkAndLatinWithWordWrap) {
  double line = Font::systemFontOfSize(15).lineHeight();
  // Ideographs are one em wide.
  EXPECT_NEAR(measure("邀请朋友", 0).width, 60, 0.01);
  struct Case {
    std::string text;
    double width;
    int lines;
  };
  const Case cases[] = {
      {"一二三四五六七八九十一二三四五六七八九十", 150.5, 2},
      {"一二三四五六七八九十一二三四五六七八九十一", 150.5, 3},
      {"hello world", 1000, 1},
      {"hello hello", measure("hello", 0).width + 1, 2},  // breaks between the words
      {"第一行\n第二行", 1000, 2},
      {"", 100, 0},
  };
  for (const Case& c : cases) {
    Size s = measure(c.text, c.width);
    EXPECT_NEAR(s.height, c.lines * line, 0.05) << c.text;
    EXPECT_LE(s.width, c.width) << c.text;
  }
  // A word longer than a line breaks between characters.
  Size word = measure("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 100);
  EXPECT_LE(word.width, 100);
  EXPECT_GT(word.height, 2.5 * line);
  // Without line-fragment origin the text is one line, as wide as it is.
  Size one = measure("一二三四五六七八九十", 1000, 15, 0);
  EXPECT_NEAR(one.height, line, 0.05);
  EXPECT_NEAR(one.width, 150, 0.01);
}

TEST(TextTest, AttributedRunsCountUtf16AndChangeTheLayout) {
  AttributedString s("😀价格（10元）");
  EXPECT_EQ(s.length(), 9u) << "the emoji is two UTF-16 units";
  s.addAttribute(ForegroundColorAttributeName, Color(0.6, 0.6, 0.6), Range{4, 5});
  s.addAttribute(FontAttributeName, Font::systemFontOfSize(13), Range{4, 5});
  ASSERT_EQ(s.runs().size(), 2u);
  EXPECT_EQ(s.runs()[1].range, (Range{4, 5}));
  EXPECT_EQ(s.string().substr(s.utf8Offset(4)), "（10元）");
  EXPECT_EQ(attributeValue<Font>(s.attributesAtIndex(4), FontAttributeName)->pointSize(), 13);

  // A range past the end is clipped, never fatal.
  s.addAttribute(UnderlineStyleAttributeName, UnderlineStyleSingle, Range{8, 50});
  EXPECT_EQ(s.runs().back().range, (Range{8, 1}));

  AttributedString big("大小", {{FontAttributeName, Font::systemFontOfSize(15)}});
  double before = big.boundingRectWithSize({0, 0}, kLines).size.height;
  big.addAttribute(FontAttributeName, Font::systemFontOfSize(30), Range{1, 1});
  EXPECT_GT(big.boundingRectWithSize({0, 0}, kLines).size.height, before * 1.5);

  ParagraphStyle spaced;
  spaced.lineSpacing = 5;
  AttributedString two("一\n二", {{FontAttributeName, Font::systemFontOfSize(15)},
                                  {ParagraphStyleAttributeName, spaced}});
  EXPECT_NEAR(two.boundingRectWithSize({100, 0}, kLines).size.height,
              2 * Font::systemFontOfSize(15).lineHeight() + 5, 0.05);

  AttributedString broken(std::string("ab\xFF", 3));
  EXPECT_EQ(broken.string(), "ab\xEF\xBF\xBD") << "invalid UTF-8 becomes U+FFFD";
}

TEST(LabelTest, LinesLimitsAndShrinkingToFit) {
  auto label = std::make_shared<Label>(Rect{0, 0, 100, 40});
  label->setFont(Font::systemFontOfSize(20));
  label->setText("一二三四五六七八九十一二三");
  double line = Font::systemFontOfSize(20).lineHeight();
  EXPECT_NEAR(label->sizeThatFits({100, 0}).height, std::ceil(line), 0.01) << "one line";
  label->setNumberOfLines(0);
  EXPECT_NEAR(label->sizeThatFits({100, 0}).height, std::ceil(3 * line), 0.01);
  label->setNumberOfLines(2);
  EXPECT_NEAR(label->sizeThatFits({100, 0}).height, std::ceil(2 * line), 0.01);

  label->setNumberOfLines(1);
  EXPECT_EQ(label->displayedFontScale(), 1);
  label->setAdjustsFontSizeToFitWidth(true);
  EXPECT_NEAR(label->displayedFontScale(), 100.0 / 260.0, 0.01);
  label->setMinimumScaleFactor(0.5);
  EXPECT_EQ(label->displayedFontScale(), 0.5);

  label->setText("");
  EXPECT_EQ(label->sizeThatFits({100, 0}), (Size{0, 0}));
}

}  // namespace
}  // namespace ui
