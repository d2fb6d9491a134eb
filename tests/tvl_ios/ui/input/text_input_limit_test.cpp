/*
 * Tests the byte-length limit helpers, where an ideograph or emoji counts 2 and an ASCII letter 1:
 * cutting to whole characters, the limit message, and the answer to a proposed edit. It then
 * drives them from inside real inputs: a text view cut in its changed handler with one toast, and
 * text fields either cut silently or refused at should-change, with the manual clock letting
 * toasts go. The last tests check that attributed-string styles are laid on in order over clipped
 * ranges, and that empty text gives nothing.
 */
#include "tvl_ios/ui/input/TVLTextInputLimit.h"
#include "tvl_ios/ui/input/TVLTextLimitToast.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/ui/text/NSString+AttributeStye.h"
#include "tvl_ios/ui/text/UITextField+TVLCategory.h"
#include "tvl_ios/ui/text/UITextView+TVLCategory.h"

namespace {

// Ten ideographs fill 20 exactly; each case also checks wasCut, and a negative limit keeps
// nothing.
TEST(TextLimit, CutsWholeCharactersFromTheEnd) {
  struct Case {
    std::string text;
    long limit;
    std::string kept;
    bool wasCut;
  };
  const std::string ten = "一二三四五六七八九十";
  const Case cases[] = {
      {ten, 20, ten, false},
      {ten + "多", 20, ten, true},  // an eleventh ideograph goes again
      {std::string(20, 'a'), 20, std::string(20, 'a'), false},
      {std::string(21, 'a'), 20, std::string(20, 'a'), true},
      {"中文，好", 5, "中文，", true},  // the full-width comma counts 1
      {"abc😀", 4, "abc", true},         // an emoji goes whole, never half a pair
      {"abc😀", 5, "abc😀", false},
      {"a👍🏽b", 3, "a", true},     // with its skin tone
      {"a\u00E9\u0301", 2, "a", true},  // a letter with its combining mark
      {"中文", 3, "中", true},
      {"中文", -1, "", true},
  };
  // The text and limit go into each failure message to tell the cases apart.
  for (const Case& c : cases) {
    TextLimitCut cut = cutTextToBytesLength(c.text, c.limit);
    EXPECT_EQ(cut.text, c.kept) << c.text << " / " << c.limit;
    EXPECT_EQ(cut.wasCut, c.wasCut) << c.text << " / " << c.limit;
  }
}

// The message names the limit halved and rounded down: 20 gives 10, 41 gives 20.
TEST(TextLimit, MessageNamesHalfTheLimit) {
  EXPECT_EQ(textLimitMessage(20), "最多只能输入10个字哦！");
  EXPECT_EQ(textLimitMessage(41), "最多只能输入20个字哦！");
}

// The limit is 10 throughout, five ideographs. In these cases cutText is set only for the two
// overflowing appends: "一二" plus "三四五六" would be 12, trimmed to "一二三四五" at 10. A deletion is
// allowed even when the text is already over.
TEST(TextLimit, ShouldChangeAnswers) {
  struct Case {
    const char* name;
    std::string current;
    ui::Range range;
    std::string replacement;
    bool allowed;
    std::optional<std::string> cutText;
  };
  const Case cases[] = {
      {"typing within the limit", "一二", {2, 0}, "三", true, std::nullopt},
      {"deleting over the limit", "一二三四五六", {5, 1}, "", true, std::nullopt},
      {"typing at the limit", "一二三四五", {5, 0}, "六", false, std::nullopt},
      {"a paste below the limit keeps what fits", "一二", {2, 0}, "三四五六", false, "一二三四五"},
      {"replacing a selection", "一二三四五", {1, 1}, "abc", false, std::nullopt},
      {"a range past the end appends", "一", {9, 3}, "二三四五六", false, "一二三四五"},
  };
  for (const Case& c : cases) {
    TextLimitChange change = textChangeWithinBytesLength(10, c.current, c.range, c.replacement);
    EXPECT_EQ(change.allowed, c.allowed) << c.name;
    EXPECT_EQ(change.cutText, c.cutText) << c.name;
  }
}

// A form that keeps its inputs within 20 bytes from its text-changed handlers, and a field
// that answers should-change with a limit of 10.
class LimitedForm : public ui::TextViewDelegate, public ui::TextFieldDelegate {
 public:
  // Cuts after each change, so the 20-byte limit, ten ideographs, holds whatever was typed or
  // pasted; the same helper serves text views and fields.
  void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override {
    limitTextFieldWithBytesLength(*textView, 20);
  }
  // Answering at should-change decides before the text changes, with a limit of 10.
  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& field,
                                                    ui::Range range,
                                                    const std::string& string) override {
    return isEnabledWithBytesLength(*field, 10, range, string);
  }
};

class TextInputCategories : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
  }
  // Toasts with `text` on the key window.
  int toasts(const std::string& text) {
    int n = 0;
    for (const auto& view : window->subviews()) {
      auto toast = std::dynamic_pointer_cast<kits::ToastView>(view);
      n += toast && toast->text() == text;
    }
    return n;
  }
  // Past the toast's time on screen and its fade.
  void letToastGo() {
    for (double step : {0.2, 0.21}) {
      clock->advance(step);
      base::RunLoop::main().runPending();
    }
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window;
  // Inputs hold the form through weak pointers, so the fixture keeps it alive.
  std::shared_ptr<LimitedForm> form = std::make_shared<LimitedForm>();
};

TEST_F(TextInputCategories, TextViewCutsAndTellsOnce) {
  const std::string message = "最多只能输入10个字哦！";
  auto view = std::make_shared<ui::TextView>(ui::Rect(0, 100, 300, 100));
  view->setDelegate(std::weak_ptr<ui::TextViewDelegate>(form));
  window->addSubview(view);
  const std::string ten = "一二三四五六七八九十";
  ui::driving::typeText(*view, ten);
  EXPECT_EQ(toasts(message), 0);
  // The eleventh ideograph would make 22 bytes: it is cut back to ten and one toast shows.
  ui::driving::typeText(*view, "多");
  EXPECT_EQ(view->text(), ten);
  EXPECT_EQ(toasts(message), 1);
  letToastGo();
  EXPECT_EQ(toasts(message), 0);

  // A paste five ideographs over the limit: cut back, told once.
  ui::driving::pasteText(*view, "甲乙丙丁戊");
  EXPECT_EQ(view->text(), ten);
  EXPECT_EQ(toasts(message), 1);

  // An emoji counts 2 and goes whole.
  view->setText("一二三四五六七八九");
  ui::driving::typeText(*view, "😀");
  EXPECT_EQ(view->text(), "一二三四五六七八九😀");
  ui::driving::typeText(*view, "a");
  EXPECT_EQ(view->text(), "一二三四五六七八九😀");
}

TEST_F(TextInputCategories, TextFieldCutsSilently) {
  auto field = std::make_shared<ui::TextField>(ui::Rect(0, 100, 300, 30));
  window->addSubview(field);
  // Cuts in the editing-changed action; nothing here shows a toast, so the window keeps only the
  // field.
  field->addAction(
      [](const std::shared_ptr<ui::Control>& sender) {
        limitTextFieldWithBytesLength(static_cast<ui::TextField&>(*sender), 20);
      },
      ui::ControlEventEditingChanged);
  ui::driving::typeText(*field, "一二三四五六七八九十多");
  EXPECT_EQ(field->text(), "一二三四五六七八九十");
  ui::driving::typeText(*field, "b");
  EXPECT_EQ(field->text(), "一二三四五六七八九十");
  EXPECT_EQ(window->subviews().size(), 1u);  // no toast

  // As a should-change answer: a paste keeps what fits, typing at the limit is refused.
  auto limited = std::make_shared<ui::TextField>(ui::Rect(0, 200, 300, 30));
  limited->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(form));
  window->addSubview(limited);
  // Two ideographs then a four-ideograph paste would be 12 bytes, trimmed to five ideographs at
  // 10; then a letter is refused and a deletion goes through.
  ui::driving::typeText(*limited, "一二");
  ui::driving::pasteText(*limited, "三四五六");
  EXPECT_EQ(limited->text(), "一二三四五");
  ui::driving::typeText(*limited, "x");
  EXPECT_EQ(limited->text(), "一二三四五");
  ui::driving::deleteBackward(*limited);
  EXPECT_EQ(limited->text(), "一二三四");
}

TEST(AttributeStyles, AppliedInOrderOverTheirRanges) {
  const ui::Color red(1, 0, 0), blue(0, 0, 1);
  // Six characters: red over all of them, then blue and a bold font on index 4, then an underline
  // from 5 whose length runs past the end.
  std::optional<ui::AttributedString> text = createAttributedStringWithStyles(
      "邀约人数3人",
      {ForeGroundColorStye::withColor(red, {0, 6}), ForeGroundColorStye::withColor(blue, {4, 1}),
       FontStyle::withFont(ui::Font::boldSystemFontOfSize(20), {4, 1}),
       AttributeStyle::attributeName(ui::UnderlineStyleAttributeName, ui::UnderlineStyleSingle,
                                     {5, 40})});
  ASSERT_TRUE(text);
  auto colourAt = [&](size_t i) {
    return *ui::attributeValue<ui::Color>(text->attributesAtIndex(i),
                                          ui::ForegroundColorAttributeName);
  };
  EXPECT_EQ(colourAt(0), red);
  EXPECT_EQ(colourAt(4), blue);  // the later style wins
  EXPECT_EQ(colourAt(5), red);
  EXPECT_NE(ui::attributeValue<ui::Font>(text->attributesAtIndex(4), ui::FontAttributeName),
            nullptr);
  // A range past the end is clipped to the text.
  EXPECT_NE(
      ui::attributeValue<long long>(text->attributesAtIndex(5), ui::UnderlineStyleAttributeName),
      nullptr);
}

// With empty text the styles give no string at all, and with no styles the result equals the plain
// attributed string.
TEST(AttributeStyles, EmptyTextGivesNothingAndNoStylesThePlainText) {
  EXPECT_EQ(createAttributedStringWithStyles("", {ForeGroundColorStye::withColor({}, {0, 1})}),
            std::nullopt);
  EXPECT_EQ(createAttributedStringWithStyles("文字", {}), ui::AttributedString("文字"));
}

}  // namespace
