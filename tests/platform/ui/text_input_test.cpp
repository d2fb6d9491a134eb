// Text fields and text views driven through the keyboard helpers, with delegates that hold the
// text to a limit the way the application's forms do.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/base/text.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/app/window.h"
#include "platform/ui/text/keyboard.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_view.h"

namespace ui {
namespace {

struct Change {
  Range range;
  std::string text;
  bool operator==(const Change&) const = default;
};

std::string applied(const std::string& text, Range range, const std::string& replacement) {
  size_t begin = base::byteOffsetOfUtf16Index(text, range.location);
  size_t end = base::byteOffsetOfUtf16Index(text, range.end());
  return text.substr(0, begin) + replacement + text.substr(end);
}

// Refuses any change that would make the text longer than `limit` UTF-16 units; records every
// question and report.
class LimitingDelegate : public TextFieldDelegate, public TextViewDelegate {
 public:
  size_t limit = 1000;
  std::optional<bool> shouldReturn;
  std::vector<Change> asked;
  std::vector<std::string> log;

  bool allows(const std::string& text, Range range, const std::string& replacement) {
    asked.push_back({range, replacement});
    return replacement.empty() || base::utf16Length(applied(text, range, replacement)) <= limit;
  }
  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<TextField>& field,
                                                    Range range,
                                                    const std::string& string) override {
    return allows(field->text(), range, string);
  }
  void textFieldDidBeginEditing(const std::shared_ptr<TextField>&) override {
    log.push_back("didBegin");
  }
  void textFieldDidEndEditing(const std::shared_ptr<TextField>&) override {
    log.push_back("didEnd");
  }
  std::optional<bool> textFieldShouldReturn(const std::shared_ptr<TextField>&) override {
    log.push_back("shouldReturn");
    return shouldReturn;
  }
  // A line break ends editing instead of going into the text, as the comment boxes do.
  std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<TextView>& view, Range range,
                                              const std::string& text) override {
    if (text == "\n") {
      view->resignFirstResponder();
      return false;
    }
    return allows(view->text(), range, text);
  }
  void textViewDidChangeSelection(const std::shared_ptr<TextView>&) override {
    log.push_back("selection");
  }
  void textViewDidChange(const std::shared_ptr<TextView>& view) override {
    log.push_back("change " + view->text());
  }
};

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    field = std::make_shared<TextField>(Rect(20, 100, 200, 30));
    field->setDelegate(delegate);
    window->addSubview(field);
    auto& centre = base::NotificationCenter::defaultCenter();
    for (const char* name :
         {TextFieldTextDidBeginEditingNotification, TextFieldTextDidChangeNotification,
          TextFieldTextDidEndEditingNotification, KeyboardWillShowNotification,
          KeyboardWillHideNotification, TextViewTextDidChangeNotification}) {
      observers.push_back(
          centre.addObserverForName(name, nullptr, [this](const base::Notification& n) {
            delegate->log.push_back(n.name());
            // The composition is visible to whoever hears the change.
            if (n.name() == TextFieldTextDidChangeNotification) {
              markedAtChange.push_back(field->markedTextRange().has_value());
            }
          }));
    }
    field->addAction([this](const std::shared_ptr<Control>&) { ++editingChanged; },
                     ControlEventEditingChanged);
  }
  void TearDown() override {
    for (auto& o : observers) base::NotificationCenter::defaultCenter().removeObserver(o.get());
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<Window> window;
  std::shared_ptr<TextField> field;
  std::shared_ptr<LimitingDelegate> delegate = std::make_shared<LimitingDelegate>();
  std::vector<std::shared_ptr<base::NotificationObserver>> observers;
  std::vector<bool> markedAtChange;
  int editingChanged = 0;
};

TEST_F(TextInputTest, TypingAsksTheDelegateKeyByKeyInUtf16Units) {
  delegate->limit = 6;
  // One press per composed character: "é" written as e + U+0301, the emoji, the ideograph.
  ASSERT_TRUE(driving::typeText(*field, "ae\u0301中😀z"));
  EXPECT_EQ(delegate->asked,
            (std::vector<Change>{
                {{0, 0}, "a"}, {{1, 0}, "e\u0301"}, {{3, 0}, "中"}, {{4, 0}, "😀"}, {{6, 0}, "z"}}));
  EXPECT_EQ(field->text(), "ae\u0301中😀");  // the seventh unit was refused
  EXPECT_EQ(field->selectedRange(), (Range{6, 0}));
  EXPECT_EQ(editingChanged, 4);
  EXPECT_EQ(std::count(delegate->log.begin(), delegate->log.end(),
                       std::string(TextFieldTextDidChangeNotification)),
            4);

  // Delete takes the emoji whole; deleting is offered too and allowed.
  delegate->asked.clear();
  ASSERT_TRUE(driving::deleteBackward(*field, 2));
  EXPECT_EQ(delegate->asked, (std::vector<Change>{{{4, 2}, ""}, {{3, 1}, ""}}));
  EXPECT_EQ(field->text(), "ae\u0301");

  // A flag is one press of four units: it does not fit behind five units with a limit of six.
  delegate->asked.clear();
  driving::typeText(*field, "AB🇨🇳");
  EXPECT_EQ(field->text(), "ae\u0301AB");
  EXPECT_EQ(delegate->asked.back(), (Change{{5, 0}, "🇨🇳"}));

  // setText from code asks and reports nothing.
  int before = editingChanged;
  field->setText("xyz");
  EXPECT_EQ(editingChanged, before);
  EXPECT_EQ(field->selectedRange(), (Range{3, 0}));
}

TEST_F(TextInputTest, CompositionIsMarkedUntilCommittedAndReportedAsChanges) {
  driving::switchKeyboard("zh-Hans");
  EXPECT_EQ(field->textInputMode().primaryLanguage(), "zh-Hans");
  ASSERT_TRUE(driving::typeText(*field, "A"));
  ASSERT_TRUE(driving::startComposing(*field, "ni"));
  EXPECT_EQ(field->text(), "Ani");
  EXPECT_EQ(field->markedTextRange(), (Range{1, 2}));
  field->insertText("你");  // choosing the candidate commits it
  EXPECT_EQ(field->text(), "A你");
  EXPECT_FALSE(field->markedTextRange());
  EXPECT_EQ(delegate->asked,
            (std::vector<Change>{{{0, 0}, "A"}, {{1, 0}, "n"}, {{1, 1}, "ni"}, {{1, 2}, "你"}}));
  EXPECT_EQ(markedAtChange, (std::vector<bool>{false, true, true, false}));

  // Deleting while composing shortens the reading; return commits it as typed.
  driving::startComposing(*field, "hao");
  driving::deleteBackward(*field);
  EXPECT_EQ(field->text(), "A你ha");
  EXPECT_EQ(field->markedTextRange(), (Range{2, 2}));
  driving::pressReturn(*field);
  EXPECT_EQ(field->text(), "A你ha");
  EXPECT_FALSE(field->markedTextRange());
  EXPECT_EQ(delegate->log.back(), TextFieldTextDidChangeNotification);

  // A refused commit ends the composition and leaves the reading.
  delegate->limit = 5;
  driving::composeText(*field, "x", "字字");
  EXPECT_EQ(field->text(), "A你hax");
  EXPECT_FALSE(field->markedTextRange());
}

TEST_F(TextInputTest, PasteIsOneChangeOverTheSelection) {
  delegate->limit = 8;
  driving::typeText(*field, "abcd");
  driving::selectRange(*field, Range{1, 2});
  delegate->asked.clear();
  ASSERT_TRUE(driving::pasteText(*field, "中文字"));
  EXPECT_EQ(delegate->asked, (std::vector<Change>{{{1, 2}, "中文字"}}));
  EXPECT_EQ(field->text(), "a中文字d");
  EXPECT_EQ(field->selectedRange(), (Range{4, 0}));
  // Too long as a whole: refused whole, nothing pasted.
  driving::pasteText(*field, "12345");
  EXPECT_EQ(field->text(), "a中文字d");
}

TEST_F(TextInputTest, EditingOrderKeyboardReturnKeyAndClearButton) {
  delegate->log.clear();
  // A tap makes the field first responder: the field reports before the keyboard moves.
  driving::tapView(field);
  ASSERT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(field->isEditing());
  EXPECT_EQ(delegate->log,
            (std::vector<std::string>{"didBegin", TextFieldTextDidBeginEditingNotification,
                                      KeyboardWillShowNotification}));

  // Return: asked; refusing keeps editing, and so does yes without an end-on-exit action.
  delegate->shouldReturn = false;
  driving::typeText(*field, "hi\n");
  EXPECT_EQ(field->text(), "hi");
  EXPECT_TRUE(field->isFirstResponder());
  delegate->shouldReturn = true;
  driving::pressReturn(*field);
  EXPECT_TRUE(field->isFirstResponder());
  int exits = 0;
  field->addAction([&](const std::shared_ptr<Control>&) { ++exits; },
                   ControlEventEditingDidEndOnExit);
  delegate->log.clear();
  driving::pressReturn(*field);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldReturn", "didEnd",
                                                     TextFieldTextDidEndEditingNotification,
                                                     KeyboardWillHideNotification}));
  // Not editing: the keyboard's keys reach nothing.
  field->insertText("x");
  EXPECT_EQ(field->text(), "hi");

  // The clear button shows while editing over a text and empties it as a user change.
  field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  EXPECT_FALSE(driving::tapClearButton(*field));
  driving::beginEditing(*field);
  int before = editingChanged;
  ASSERT_TRUE(driving::tapClearButton(*field));
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(editingChanged, before + 1);
  EXPECT_TRUE(field->isFirstResponder());

  // Ending editing by force skips should-end but still reports the end.
  struct Stubborn : TextFieldDelegate {
    std::optional<bool> textFieldShouldEndEditing(const std::shared_ptr<TextField>&) override {
      return false;
    }
  };
  auto stubborn = std::make_shared<Stubborn>();
  field->setDelegate(stubborn);
  EXPECT_FALSE(window->endEditing(false));
  EXPECT_TRUE(field->isEditing());
  EXPECT_TRUE(window->endEditing(true));
  EXPECT_FALSE(field->isEditing());
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextInputTest, TextViewGrowsWithItsTextAndEndsOnReturn) {
  auto view = std::make_shared<TextView>(Rect(0, 200, 200, 60));
  view->setFont(Font::systemFontOfSize(15));
  view->setDelegate(std::weak_ptr<TextViewDelegate>(delegate));
  window->addSubview(view);
  EXPECT_EQ(view->dataDetectorTypes(), DataDetectorTypeNone);
  double line = view->sizeThatFits(Size{200, 0}).height;
  EXPECT_NEAR(line, std::ceil(16 + Font::systemFontOfSize(15).lineHeight()), 1);

  driving::tapView(view);
  ASSERT_TRUE(view->isFirstResponder());
  delegate->log.clear();
  ASSERT_TRUE(driving::typeText(*view, "好"));
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"selection", "change 好",
                                                     TextViewTextDidChangeNotification}));
  // Ten lines of text: the content is taller than the view and scrolls to the caret.
  driving::pasteText(*view, std::string(9 * 40, 'w'));
  double tall = view->contentSize().height;
  EXPECT_GT(tall, 4 * line);
  EXPECT_EQ(view->sizeThatFits(Size{200, 0}).height, tall);
  EXPECT_GT(view->contentOffset().y, 0);
  // Wider padding leaves less room per line: more lines.
  view->setLineFragmentPadding(30);
  EXPECT_GT(view->contentSize().height, tall);

  // The return key is offered as a line break; this delegate ends editing on it.
  driving::pressReturn(*view);
  EXPECT_FALSE(view->isFirstResponder());
  EXPECT_EQ(view->text().find('\n'), std::string::npos);
  EXPECT_EQ(delegate->asked.back(), (Change{{1, 0}, std::string(9 * 40, 'w')}));
}

}  // namespace
}  // namespace ui
