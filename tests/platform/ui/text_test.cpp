#include "platform/ui/text/text_measurement.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_column.h"
#include "platform/ui/text/text_engine.h"
#include "platform/ui/text/text_excerpt.h"
#include "platform/ui/text/text_view.h"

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

TEST(TextExcerptTest, KeepsTheEndsOfALongTextAndMapsOffsets) {
  struct Case {
    const char* text;
    size_t head, tail;
    const char* kept;
  } cases[] = {
      {"abcdef", 3, 3, "abcdef"},      // short enough: all of it
      {"abcdefgh", 3, 0, "abc"},       // a head
      {"abcdefgh", 0, 2, "gh"},        // a tail
      {"abcdefgh", 2, 2, "abgh"},      // both, joined
      {"一二三四五", 2, 1, "一二五"},  // whole code points
      {"", 4, 4, ""},
  };
  for (const Case& c : cases) {
    detail::TextExcerpt e = detail::TextExcerpt::ends(c.text, c.head, c.tail);
    EXPECT_EQ(e.text(), c.kept) << c.text;
    EXPECT_EQ(e.isCut(), std::string(c.text) != c.kept) << c.text;
  }

  // Offsets past the cut move back by what was left out; inside it they stop at the join.
  detail::TextExcerpt joined = detail::TextExcerpt::ends("abcdefgh", 2, 2);
  for (auto [from, to] : {std::pair{0, 0}, {2, 2}, {4, 2}, {6, 2}, {7, 3}, {8, 4}, {99, 4}})
    EXPECT_EQ(joined.offsetOf(from), static_cast<size_t>(to)) << from;

  // A NUL becomes U+FFFD (three bytes), and the offsets after it follow.
  detail::TextExcerpt nul = detail::TextExcerpt::ends(std::string("a\0b", 3), 10, 0);
  EXPECT_EQ(nul.text(),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(nul.offsetOf(1), 1u);
  EXPECT_EQ(nul.offsetOf(2), 4u);
  EXPECT_EQ(nul.offsetOf(3), 5u);

  // Unwrapped lines keep the start of each, with its break, up to a total.
  detail::TextExcerpt lines = detail::TextExcerpt::lineStarts("abcdef\nxy\n一二三四\nlast", 3, 9);
  EXPECT_EQ(lines.text(), "abc\nxy\n一二三\n");  // a line break counts too
  EXPECT_EQ(lines.offsetOf(5), 3u);              // inside the first cut: where "\n" follows
  EXPECT_EQ(lines.offsetOf(7), 4u);              // "x"
  EXPECT_EQ(lines.offsetOf(10), 7u);             // "一"
}

TEST(TextTest, ANulCharacterDoesNotEndTheText) {
  TextAttributes attrs = {{FontAttributeName, Font::systemFontOfSize(17)}};
  double a = sizeWithAttributes("a", attrs).width;
  double withNul = sizeWithAttributes(std::string("a\0b", 3), attrs).width;
  EXPECT_EQ(withNul, sizeWithAttributes("a\xEF\xBF\xBD"
                                        "b",
                                        attrs)
                         .width);
  EXPECT_GT(withNul, a + 5);
}

// A megabyte of text: a label takes in only what fits its lines, so it costs what a short text
// costs, and shows what the short text would.
TEST(LabelTest, ALongTextIsLaidOutOnlyAsFarAsTheLabelCanShowIt) {
  std::string unit = "周末一起去爬山吧 hiking ";
  std::string huge;
  while (huge.size() < (1u << 20)) huge += unit;
  huge += "END";
  auto& engine = detail::TextEngine::shared();
  constexpr size_t kBound = 16 * 1024;

  // Each against the label over a text short enough to be laid out whole, which begins and ends
  // as the kept one does and still overflows the label.
  struct Case {
    long lines;
    LineBreakMode mode;
    bool shrinks;
    size_t ends;  // characters of each end in the short text
  } cases[] = {
      {1, LineBreakMode::ByTruncatingTail, false, 50},
      {1, LineBreakMode::ByTruncatingTail, true, 200},
      {3, LineBreakMode::ByWordWrapping, false, 100},
      {2, LineBreakMode::ByTruncatingHead, false, 100},
      {1, LineBreakMode::ByTruncatingMiddle, false, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lines << " lines, mode " << static_cast<int>(c.mode)
                                      << (c.shrinks ? ", shrinking" : ""));
    auto label = std::make_shared<Label>(Rect{0, 0, 300, 70});
    label->setBackgroundColor(Color::whiteColor());
    label->setNumberOfLines(c.lines);
    label->setLineBreakMode(c.mode);
    label->setAdjustsFontSizeToFitWidth(c.shrinks);
    label->setText(huge);
    Size size = label->sizeThatFits({300, 0});
    EXPECT_LT(engine.lastLaidOutBytes(), kBound);
    auto drawn = Renderer::renderView(*label, 1);
    EXPECT_LT(engine.lastLaidOutBytes(), kBound);
    double scale = label->displayedFontScale();
    EXPECT_LT(engine.lastLaidOutBytes(), kBound);

    // A label keeps the start of a huge text: a head or middle truncation shows its end.
    const std::string& kept = label->text();
    size_t keptLength = base::utf16Length(kept);
    std::string shortText = base::utf16Substring(kept, 0, c.ends) +
                            base::utf16Substring(kept, keptLength - c.ends, c.ends);
    label->setText(shortText);
    EXPECT_EQ(label->sizeThatFits({300, 0}), size);
    EXPECT_EQ(label->displayedFontScale(), scale);
    EXPECT_EQ(Renderer::renderView(*label, 1)->pngData(), drawn->pngData());
    EXPECT_EQ(engine.lastLaidOutBytes(), shortText.size()) << "drawn whole";
  }

  // Measuring is bounded the same way.
  TextAttributes attrs = {{FontAttributeName, Font::systemFontOfSize(14)}};
  Rect lines = boundingRectWithSize(huge, {300, 100}, StringDrawingUsesLineFragmentOrigin, attrs);
  EXPECT_LT(engine.lastLaidOutBytes(), kBound);
  EXPECT_EQ(lines, boundingRectWithSize(huge.substr(0, 4000), {300, 100},
                                        StringDrawingUsesLineFragmentOrigin, attrs));
  sizeWithAttributes(huge, attrs);
  EXPECT_LT(engine.lastLaidOutBytes(), kBound);
}

// A label keeps a bounded excerpt of a huge text, the start and "…", and that is its text for
// whatever reads it back (copying, finding a view by its text); a text within the bound is kept
// unchanged, with the bytes it came with.
TEST(LabelTest, KeepsABoundedExcerptOfAHugeText) {
  const std::string han = "周";           // one unit, three bytes
  const std::string pair = "\U0001F600";  // two units, four bytes
  auto repeat = [](const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  std::string huge;
  while (huge.size() < (1u << 20)) huge += "周末一起去爬山吧 hiking ";
  const size_t bound = kLabelLongestText;
  struct Case {
    const char* name;
    std::string given;
    std::string kept;
  } cases[] = {
      {"ASCII at the bound", repeat("a", bound), repeat("a", bound)},
      {"ideographs at the bound", repeat(han, bound), repeat(han, bound)},
      {"a stray byte within it", "ab\xFF" + repeat("c", 10), "ab\xFF" + repeat("c", 10)},
      {"one unit over", repeat(han, bound + 1), repeat(han, bound) + "\u2026"},
      {"a pair across the bound", repeat("a", bound - 1) + pair + "b",
       repeat("a", bound - 1) + "\u2026"},
      {"a megabyte", huge, base::utf16Prefix(huge, bound) + "\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(labelExcerpt(c.given), c.kept);
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 30});
    label->setText(c.given);
    EXPECT_EQ(label->text(), c.kept);
    EXPECT_LE(base::utf16Length(label->text()), bound + 1);
    EXPECT_LT(label->text().capacity(), 16u * 1024) << "the whole text was copied";
  }

  // Drawn, a huge text looks as the start of it does.
  auto label = std::make_shared<Label>(Rect{0, 0, 300, 70});
  label->setBackgroundColor(Color::whiteColor());
  label->setNumberOfLines(2);
  label->setText(huge);
  auto drawn = Renderer::renderView(*label, 1)->pngData();
  label->setText(base::utf16Prefix(huge, 200));
  EXPECT_EQ(Renderer::renderView(*label, 1)->pngData(), drawn);
}

// A plain text is kept as given; what is laid out of it is made valid UTF-8, as an attributed
// string would be.
TEST(LabelTest, KeepsAPlainTextAsGivenAndDrawsItsValidPart) {
  struct Case {
    std::string given, shown;
  } cases[] = {
      {"ab\xFF"
       "cd",
       "ab\xEF\xBF\xBD"
       "cd"},                                // a stray byte
      {"周末\xE4\xB8", "周末\xEF\xBF\xBD"},  // a character cut at the end
  };
  TextAttributes attrs = {{FontAttributeName, Font::systemFontOfSize(17)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 30});
    label->setBackgroundColor(Color::whiteColor());
    label->setText(c.given);
    EXPECT_EQ(label->text(), c.given);
    auto drawn = Renderer::renderView(*label, 1);
    label->setText(c.shown);
    EXPECT_EQ(Renderer::renderView(*label, 1)->pngData(), drawn->pngData());
    EXPECT_EQ(sizeWithAttributes(c.given, attrs), sizeWithAttributes(c.shown, attrs));
  }
}

// Placing a label's text, drawing it and its shadow, and drawing it again lay each out once;
// any change to what decides the layout makes a new one.
TEST(LabelTest, ReusesALayoutOnlyForTheSameSetup) {
  auto& engine = detail::TextEngine::shared();
  auto label = std::make_shared<Label>(Rect{0, 0, 120, 40});
  label->setNumberOfLines(2);
  label->setText("周末一起去爬山吧，我们在西山脚下集合");
  label->setShadowColor(Color::grayColor());
  Renderer::renderView(*label, 1);
  size_t made = engine.layoutsMade();
  Renderer::renderView(*label, 1);
  EXPECT_EQ(engine.layoutsMade(), made) << "drawn again from the kept layouts";

  struct Change {
    const char* what;
    std::function<void(Label&)> apply;
  } changes[] = {
      {"text of the same length",
       [](Label& l) { l.setText("周末一起去爬山吧，我们在东山脚下集合"); }},
      {"font", [](Label& l) { l.setFont(Font::boldSystemFontOfSize(17)); }},
      {"colour", [](Label& l) { l.setTextColor(Color::redColor()); }},
      {"width",
       [](Label& l) {
         l.setFrame(Rect{0, 0, 100, 40});
       }},
      {"lines", [](Label& l) { l.setNumberOfLines(1); }},
      {"line break", [](Label& l) { l.setLineBreakMode(LineBreakMode::ByTruncatingHead); }},
      {"alignment", [](Label& l) { l.setTextAlignment(TextAlignment::Center); }},
  };
  for (const Change& change : changes) {
    change.apply(*label);
    made = engine.layoutsMade();
    Renderer::renderView(*label, 1);
    EXPECT_GT(engine.layoutsMade(), made) << change.what;
  }
}

// A text view's long text is laid out a few kilobytes at a time; pieces joined at paragraph ends
// lay out as the whole text does.
TEST(TextColumnTest, LaysOutOnlyThePiecesAskedAbout) {
  std::string paragraphs;
  for (int i = 0; paragraphs.size() < 20000; ++i)
    paragraphs += "第" + std::to_string(i) + "段：周末一起去爬山吧，我们在西山脚下集合。\n";
  Font font = Font::systemFontOfSize(12);
  detail::TextColumn column;
  column.setStyle(font, TextAlignment::Natural, 300);
  column.setText(paragraphs);
  column.measure(0, 1e9);
  ASSERT_GT(column.measuredPieces(), 4u);
  AttributedString whole(paragraphs);
  detail::TextBlock block;
  block.text = &whole;
  block.font = font;
  block.width = 300;
  EXPECT_NEAR(column.height(), detail::TextEngine::shared().measure(block).height, 0.5);

  // A paragraph of a few thousand characters is laid out whole, not broken where a piece ends.
  std::string paragraph;
  for (int i = 0; paragraph.size() < 12000; ++i)
    paragraph += "第" + std::to_string(i) + "句：周末一起去爬山吧，我们在西山脚下集合。";
  column.setText(paragraph);
  column.measure(0, 0);
  AttributedString one(paragraph);
  block.text = &one;
  EXPECT_NEAR(column.height(), detail::TextEngine::shared().measure(block).height, 0.5);

  // A megabyte in one paragraph: the first screen lays out a piece or two, the caret at the
  // end the section it is in, not the megabyte.
  std::string huge;
  while (huge.size() < (1u << 20)) huge += "周末一起去爬山吧 hiking ";
  column.setText(huge);
  column.measure(0, 600);
  EXPECT_LE(column.measuredPieces(), 2u);
  double estimated = column.height();
  EXPECT_GT(estimated, 100000);
  Rect caret = column.caretRect(huge.size());
  EXPECT_GT(column.sectionCount(), 3u);
  EXPECT_LT(column.measuredPieces() * 4096, huge.size() / 3);
  EXPECT_NEAR(caret.maxY(), column.height(), font.lineHeight());
}

// Lines break where they would in the whole text laid out at once, however the column cuts it
// into pieces: in one long paragraph of Chinese and English, and in paragraphs around one.
TEST(TextColumnTest, BreaksLinesAsTheWholeTextDoes) {
  std::string prose;
  for (int i = 0; prose.size() < 40 * 1024; ++i) {
    prose += i % 4 ? "周末一起去西山爬山，早上八点在北门集合，记得带水和外套。"
                   : "Shall we take the early bus up to the lake together? ";
  }
  const std::string texts[] = {
      prose + prose.substr(0, 24 * 1024 - 14),
      "第一段：早上好。\n" + prose + "\n第三段：不见不散！\n" + prose.substr(0, 9000),
  };
  Font font = Font::systemFontOfSize(16);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    detail::TextColumn column;
    column.setStyle(font, TextAlignment::Natural, 281);
    column.setText(text);
    // Plain, so that the engine keeps its one layout of the whole.
    detail::TextBlock block;
    block.plainText = text;
    block.font = font;
    block.width = 281;
    // Every few dozen characters: a line broken early moves all that follows.
    for (size_t at = 0, n = 0; at <= text.size(); ++at) {
      if (at < text.size() && (text[at] & 0xC0) == 0x80) continue;
      if (n++ % 61 != 0 && at != text.size()) continue;
      Rect inColumn = column.caretRect(at);
      Rect inWhole = detail::TextEngine::shared().caretRect(block, at);
      if (std::abs(inColumn.minX() - inWhole.minX()) > 0.01 ||
          std::abs(inColumn.minY() - inWhole.minY()) > 0.01) {
        ADD_FAILURE() << "at byte " << at << " of " << text.size() << ": (" << inColumn.minX()
                      << ", " << inColumn.minY() << ") against (" << inWhole.minX() << ", "
                      << inWhole.minY() << ") in the whole";
        break;
      }
    }
    column.measure(0, 1e9);
    EXPECT_NEAR(column.height(), detail::TextEngine::shared().measure(block).height, 0.01);
  }
}

// A piece looks for its paragraph's end no further back than its own start, so laying out a
// paragraph of megabytes costs each byte a search or two, wherever the piece is.
TEST(TextColumnTest, SearchesEachByteForLineBreaksAFewTimesAtMost) {
  std::string huge;
  while (huge.size() < (2u << 20)) huge += "周末一起去爬山吧 hiking ";
  detail::TextColumn column;
  column.setStyle(Font::systemFontOfSize(12), TextAlignment::Natural, 300);
  column.setText(huge);
  // The caret at the end lays out the last section, piece by piece.
  column.caretRect(huge.size());
  ASSERT_GT(column.measuredPieces(), 50u);
  EXPECT_LE(column.searchedBytes(), 2 * huge.size());
}

TEST(TextViewTest, ScrollsThroughAMegabyteOfText) {
  std::string huge;
  while (huge.size() < (1u << 20)) huge += "周末一起去爬山吧 hiking ";
  auto view = std::make_shared<TextView>(Rect{0, 0, 320, 400});
  view->setText(huge);
  double height = view->contentSize().height;
  EXPECT_GT(height, 100000);
  EXPECT_LT(detail::TextEngine::shared().lastLaidOutBytes(), 8192u);

  // At the end the last line is drawn where the content ends.
  view->setContentOffset(Point{0, height - 400});
  Rect caret = view->caretRectForIndex(base::utf16Length(huge));
  EXPECT_NEAR(caret.maxY() + view->textContainerInset().bottom, view->contentSize().height,
              view->font().lineHeight());
  EXPECT_LT(detail::TextEngine::shared().lastLaidOutBytes(), 8192u);
  ASSERT_NE(Renderer::renderView(*view, 1), nullptr);
}

}  // namespace
}  // namespace ui
