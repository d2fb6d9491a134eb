// Bubbles on the conversation screen: every row stays on a 320, 375 and 414-point screen, a text
// as long as the relay passes shows whole and opens the screen at once, a megabyte text or
// notice opens the screen at the cost of a long message, and a text's lines are drawn inside its
// bubble whichever way they go.

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/value.h"
#include "platform/driving/base/thread_usage.h"
#include "platform/kits/messaging/bubble_view.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/long_text_label.h"
#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/long_text.h"
#include "tests/platform/kits/messaging/screen_fixture.h"
#include "tests/support/picture.h"

namespace kits::messaging {
namespace {

// The widest row as the application sets it for a screen `width` points wide.
class RowWidth {
 public:
  explicit RowWidth(double width) { BaseBubbleChatView::setMaximumWidth(width * 300 / 320); }
  ~RowWidth() { BaseBubbleChatView::setMaximumWidth(300); }
};

// The label of a kit bubble (text, custom or notice).
std::shared_ptr<ui::Label> labelOf(const BaseBubbleChatView& bubble) {
  for (const auto& view : bubble.subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) return label;
  }
  return nullptr;
}

class BubbleLayoutTest : public ScreenFixture {
 protected:
  // Bob's text, handed to Alice by the relay itself; back once her kit has heard it.
  void hearFromBob(const std::string& text) {
    size_t heard = alice->heard.size();
    ASSERT_EQ(
        server->messagingRelay()
            .postSystemMessage("bob", "alice", false, base::Value{{"type", "text"}, {"text", text}})
            .code,
        0);
    ASSERT_TRUE(pump([&] { return alice->heard.size() == heard + 1; }));
  }
};

TEST_F(BubbleLayoutTest, EveryBubbleAndItsTextStayOnScreenAtEachWidth) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  const std::string english =
      "Shall we meet at the north gate at eight and take the early bus up to the lake together?";
  ASSERT_EQ(sendText(*bob, *alice, "大家好，我是思远，第一次参加，请多关照"), 0);
  ASSERT_EQ(sendText(*bob, *alice, english + " www.example.com/ride"), 0);
  ASSERT_EQ(sendText(*alice, *bob, english), 0);
  ASSERT_EQ(sendText(*alice, *bob, "好"), 0);
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage(
                    "bob", "alice", false,
                    base::Value{{"type", "notice"},
                                {"content",
                                 "你们已经是好友了，现在可以开始聊天了。请遵守社区公约，文明交流，"
                                 "不要发送广告、诈骗或其他违规内容，否则账号将被限制使用。"}})
                .code,
            0);
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("bob", "alice", false,
                                   base::Value{{"type", "custom"},
                                               {"content", "{}"},
                                               {"summary", "[邀约卡片] " + english}})
                .code,
            0);
  ASSERT_TRUE(pump([&] { return alice->heard.size() == 4; }));

  for (double width : {320.0, 375.0, 414.0}) {
    SCOPED_TRACE(width);
    RowWidth rows(width);
    auto mine = show(*alice, "bob", width);
    ASSERT_EQ(mine.screen->messages().size(), 6u);
    for (const auto& message : mine.screen->messages()) {
      SCOPED_TRACE(message.body.summaryText());
      auto row = cell(mine, message.messageId);
      ASSERT_NE(row, nullptr);
      const auto& bubble = *row->bubble();
      ui::Rect onScreen = bubble.convertRectToView(bubble.bounds(), mine.window.get());
      EXPECT_GE(onScreen.minX(), 0);
      EXPECT_LE(onScreen.maxX(), width);
      if (message.body.kind != MessageBody::Kind::kNotice) {
        // The row, avatar included, is no wider than the widest row.
        ui::Rect avatar =
            row->avatarView()->convertRectToView(row->avatarView()->bounds(), mine.window.get());
        double rowWidth =
            std::max(avatar.maxX(), onScreen.maxX()) - std::min(avatar.minX(), onScreen.minX());
        EXPECT_LE(rowWidth, BaseBubbleChatView::maximumWidth() + 1e-9);
      }
      // The whole text fits its label, and the label its bubble.
      auto label = labelOf(bubble);
      ASSERT_NE(label, nullptr);
      ui::Rect frame = label->frame();
      EXPECT_GE(frame.minX(), 0);
      EXPECT_LE(frame.maxX(), bubble.bounds().width());
      ui::Size needed = label->sizeThatFits({frame.width(), 0});
      EXPECT_LE(needed.width, std::ceil(frame.width()));
      EXPECT_LE(needed.height, std::ceil(frame.height()));
    }
    EXPECT_TRUE(
        tvltest::writePicture(*mine.window, "im_bubbles_" + std::to_string(int(width)) + ".png"));
  }
}

TEST_F(BubbleLayoutTest, AMegabyteTextOrNoticeOpensTheScreenInMilliseconds) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::string huge;
  while (huge.size() < (1 << 20)) huge += "很长的消息 www.example.com 13800138000 long line ";
  ASSERT_EQ(
      server->messagingRelay()
          .postSystemMessage("bob", "alice", false, base::Value{{"type", "text"}, {"text", huge}})
          .code,
      0);
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("bob", "alice", false,
                                   base::Value{{"type", "notice"}, {"content", huge}})
                .code,
            0);
  ASSERT_TRUE(pump([&] { return alice->heard.size() == 2; }));

  double start = base::driving::threadCpuSeconds();
  auto mine = show(*alice, "bob");
  auto frame = ui::Renderer::renderView(*mine.window);
  double spent = base::driving::threadCpuSeconds() - start;
  ASSERT_NE(frame, nullptr);
  // Under a second sanitized; measuring and shaping the whole text took tens of seconds. The
  // bound sits between the two: on a machine loaded several times over, the same work costs two
  // to three times the CPU.
  EXPECT_LT(spent, 8);
  RecordProperty("open_cpu_ms", static_cast<int>(spent * 1000));

  // The notice shows the start, the text as much as the relay passes; the message keeps all.
  ASSERT_EQ(mine.screen->messages().size(), 2u);
  for (const auto& message : mine.screen->messages()) {
    EXPECT_EQ(message.body.text.size(), huge.size());
    mine.screen->tableView()->scrollToRowAtIndexPath(
        ui::IndexPath::indexPathForRow(message.body.kind == MessageBody::Kind::kText ? 1 : 2, 0),
        ui::TableViewScrollPosition::Top, false);
    auto row = cell(mine, message.messageId);
    ASSERT_NE(row, nullptr);
    auto label = labelOf(*row->bubble());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().substr(0, 30), huge.substr(0, 30));
    EXPECT_LT(label->text().size(),
              message.body.kind == MessageBody::Kind::kText ? 200u * 1024 : 16u * 1024);
    EXPECT_EQ(label->text().substr(label->text().size() - 3), "\u2026");
  }

  // Copying takes the message, not what its bubble keeps of it.
  auto text =
      std::find_if(mine.screen->messages().begin(), mine.screen->messages().end(),
                   [](const Message& m) { return m.body.kind == MessageBody::Kind::kText; });
  ASSERT_NE(text, mine.screen->messages().end());
  mine.screen->showMenuForMessage(text->messageId);
  ASSERT_TRUE(chooseInSheet("复制"));
  EXPECT_EQ(ui::Pasteboard::generalPasteboard()->string(), huge);
}

// A text of the relay's limit shows whole: the conversation opens with its end in sight, and
// scrolling up to its start finds it exactly as tall as the whole text laid out at once.
TEST_F(BubbleLayoutTest, ATextOfTheRelaysLimitShowsWholeAndScrollsToItsStart) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::string text = "开头：";
  for (int i = 0; text.size() < 64 * 1024 - 200; ++i) {
    text += (i % 3 ? "周末一起去西山爬山，八点北门集合。" : "Shall we take the early bus? ") +
            std::string(i % 40 ? "" : "www.example.com/ride ");
  }
  text += "结尾：不见不散";
  ASSERT_NO_FATAL_FAILURE(hearFromBob(text));

  double start = base::driving::threadCpuSeconds();
  auto mine = show(*alice, "bob");
  auto frame = ui::Renderer::renderView(*mine.window);
  double spent = base::driving::threadCpuSeconds() - start;
  ASSERT_NE(frame, nullptr);
  // Tens of milliseconds optimised, a second or two sanitized; laying the whole text out and
  // drawing it took several times that. The bound leaves room for a loaded machine.
  EXPECT_LT(spent, 6);
  RecordProperty("open_cpu_ms", static_cast<int>(spent * 1000));

  ASSERT_EQ(mine.screen->messages().size(), 1u);
  const std::string& id = mine.screen->messages()[0].messageId;
  auto row = cell(mine, id);
  ASSERT_NE(row, nullptr);
  auto label = std::dynamic_pointer_cast<ui::LongTextLabel>(labelOf(*row->bubble()));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), text);
  auto& table = *mine.screen->tableView();
  // The end in sight: the bubble ends at the bottom of the list.
  ui::Rect bubble = row->bubble()->convertRectToView(row->bubble()->bounds(), &table);
  EXPECT_NEAR(bubble.maxY(), table.bounds().maxY(), 10);
  EXPECT_NEAR(table.contentOffset().y + table.bounds().height(), table.contentSize().height, 1);

  // Up to the start a third of a screen at a time, as a finger drags.
  while (table.contentOffset().y > -table.contentInset().top) {
    table.setContentOffset({0, std::max(-table.contentInset().top,
                                        table.contentOffset().y - table.bounds().height() / 3)});
    mine.window->layoutIfNeeded();
  }
  row = cell(mine, id);
  ASSERT_NE(row, nullptr);
  ui::LongText whole(text, ui::Font::systemFontOfSize(16), ui::Color::blackColor());
  double width = label->bounds().width();
  whole.sizeForWidth(width);
  whole.layOut(width, 0, 1e9, 0);
  EXPECT_NEAR(label->bounds().height(), whole.sizeForWidth(width).height, 1);
  EXPECT_NEAR(row->bubble()->frame().height(), label->bounds().height() + 20, 1);
  EXPECT_NE(ui::Renderer::renderView(*mine.window), nullptr);
  EXPECT_TRUE(tvltest::writePicture(*mine.window, "im_bubble_long_text_start.png"));
}

// Whether a pixel is of the bubbles' text: dark, or a link's blue.
bool isInk(const ui::Color& c) {
  return c.red() < 0.5 && c.green() < 0.5 && (c.blue() < 0.5 || c.blue() - c.red() > 0.4);
}

// Whether every band of `lineHeight` points across `area` (window points) of the picture holds a
// pixel of text: no stretch of the area is left blank.
bool textFillsArea(const ui::Bitmap& bitmap, const ui::Rect& area, double lineHeight) {
  for (double band = area.minY(); band < area.maxY(); band += lineHeight) {
    // The last band as high as the others, so that it never falls between two lines.
    double top = std::min(band, area.maxY() - lineHeight);
    bool ink = false;
    int bottom = static_cast<int>(top + lineHeight);
    for (int y = static_cast<int>(top); y < bottom && !ink; ++y) {
      for (int x = static_cast<int>(area.minX()); x < static_cast<int>(area.maxX()) && !ink; ++x) {
        ui::Color c = bitmap.colorAt(x, y);
        ink = isInk(c);
      }
    }
    if (!ink) {
      ADD_FAILURE() << "no text in the band from y " << top << " of " << area.minY() << " to "
                    << area.maxY();
      return false;
    }
  }
  return true;
}

// A text of the relay's limit, received and sent, shows text from its bubble's top to its bottom
// at every position a screen apart, down from the conversation's start and back up from its end.
TEST_F(BubbleLayoutTest, ALongTextFillsItsBubbleAtEveryScreenOfIt) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::string text = "开头：";
  for (int i = 0; text.size() < 64 * 1024 - 200; ++i) {
    text += i % 4 ? "周末一起去西山爬山，早上八点在北门集合，记得带水和外套。"
                  : "Shall we take the early bus up to the lake together? ";
  }
  text += "结尾：不见不散";
  ASSERT_NO_FATAL_FAILURE(hearFromBob(text));
  auto mine = show(*alice, "bob");
  ASSERT_EQ(sendFrom(mine, text).second, 0);
  ASSERT_EQ(mine.screen->messages().size(), 2u);

  auto& table = *mine.screen->tableView();
  double lineHeight = std::ceil(ui::Font::systemFontOfSize(16).lineHeight());
  // Each bubble's text where it is in sight, at one position of the list.
  auto checkInSight = [&] {
    SCOPED_TRACE(table.contentOffset().y);
    auto picture = ui::Renderer::renderView(*mine.window, 1);
    ASSERT_NE(picture, nullptr);
    ui::Rect seen = table.convertRectToView(
        ui::Rect(0, table.contentOffset().y + table.contentInset().top, table.bounds().width(),
                 table.bounds().height() - table.contentInset().top - table.contentInset().bottom),
        mine.window.get());
    int checked = 0;
    for (const auto& message : mine.screen->messages()) {
      auto row = cell(mine, message.messageId);
      if (!row) continue;
      auto label = labelOf(*row->bubble());
      ASSERT_NE(label, nullptr);
      ui::Rect shown =
          label->convertRectToView(label->bounds(), mine.window.get()).intersection(seen);
      if (shown.height() < lineHeight) continue;
      ++checked;
      SCOPED_TRACE(message.outgoing ? "sent" : "received");
      // The text as the label lays it out begins at its top and ends at its bottom.
      ASSERT_NEAR(label->sizeThatFits({}).height, label->bounds().height(), 1);
      if (!textFillsArea(picture->bitmap(), shown, lineHeight)) {
        tvltest::writePicture(*mine.window, "im_bubble_long_text_blank.png");
        FAIL();
      }
    }
    EXPECT_GT(checked, 0);
  };

  double top = -table.contentInset().top;
  double step = table.bounds().height() - table.contentInset().top - table.contentInset().bottom;
  table.setContentOffset({0, top});
  mine.window->layoutIfNeeded();
  for (;;) {
    checkInSight();
    if (HasFailure()) return;
    double end = table.contentSize().height + table.contentInset().bottom - table.bounds().height();
    if (table.contentOffset().y >= end - 0.5) break;
    table.setContentOffset({0, std::min(end, table.contentOffset().y + step)});
    mine.window->layoutIfNeeded();
  }
  while (table.contentOffset().y > top) {
    table.setContentOffset({0, std::max(top, table.contentOffset().y - step)});
    mine.window->layoutIfNeeded();
    checkInSight();
    if (HasFailure()) return;
  }
}

// Texts whose direction a bubble's lines follow: starting right-to-left, going both ways, or
// starting with what has no direction of its own.
struct DirectedText {
  const char* name;
  std::string text;
};
const DirectedText kDirectedTexts[] = {
    {"Hebrew", "שלום"},
    {"Arabic", "مرحبا بك"},
    {"right-to-left then Latin", "שלום עליכם, see you at eight"},
    {"Latin then right-to-left", "See you at eight, שלום עליכם"},
    {"a digit first", "8 חברים באים מחר"},
    {"a link first", "www.example.com/ride שלום"},
    {"an emoji first", "😀 مرحبا بك"},
    {"paragraphs both ways", "Shall we take the early bus?\nשלום עליכם חברים"},
};

// How long a bubble's text is, made of one of the texts above.
enum class TextLength { kAsIs, kSeveralLines, kParagraphs64K, kWord64K };

// `unit` repeated as often as a text the relay passes holds it: 64 KiB of the body's JSON.
std::string repeatedToRelayLimit(const std::string& unit) {
  auto jsonBytes = [](const std::string& text) {
    return base::dumpJson(base::Value{{"type", "text"}, {"text", text}}).size();
  };
  // What else the kit writes in a body stays within the last few bytes.
  size_t times = (64 * 1024 - 100 - jsonBytes("")) / (jsonBytes(unit) - jsonBytes(""));
  std::string out;
  for (size_t i = 0; i < times; ++i) out += unit;
  return out;
}

std::string lengthened(const std::string& text, TextLength length) {
  switch (length) {
    case TextLength::kAsIs:
      return text;
    case TextLength::kSeveralLines: {
      std::string out = text;
      while (out.size() < 300) out += " " + text;
      return out;
    }
    case TextLength::kParagraphs64K: {
      std::string out = repeatedToRelayLimit(text + "\n");
      out.pop_back();  // a last line break would end it with an empty line
      return out;
    }
    case TextLength::kWord64K: {
      std::string word;
      for (char c : text) {
        if (c != ' ' && c != '\n') word += c;
      }
      return repeatedToRelayLimit(word);
    }
  }
  return text;
}

// The first pixel of text of the picture in `band` (window points) that lies
// outside `bubble` and `avatar`; none when the band's text is all inside the bubble.
std::optional<ui::Point> inkOutside(const ui::Bitmap& bitmap, const ui::Rect& band,
                                    const ui::Rect& bubble, const ui::Rect& avatar) {
  for (int y = static_cast<int>(band.minY()); y < static_cast<int>(band.maxY()); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      ui::Point p{x + 0.5, y + 0.5};
      if (bubble.contains(p) || avatar.contains(p)) continue;
      ui::Color c = bitmap.colorAt(x, y);
      if (isInk(c)) return ui::Point{double(x), double(y)};
    }
  }
  return std::nullopt;
}

// Every line of a text starting right-to-left, going both ways or starting with a digit, a link
// or an emoji is drawn inside its bubble, received and sent, from one word to the relay's limit:
// seen at the top and at the bottom of every row, the picture shows text in each line of the
// bubble and none beside it.
TEST_F(BubbleLayoutTest, EveryLineIsDrawnInsideItsBubbleWhateverItsDirection) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  RowWidth rows(375);
  double lineHeight = std::ceil(ui::Font::systemFontOfSize(16).lineHeight());
  const std::pair<TextLength, const char*> kLengths[] = {
      {TextLength::kAsIs, "as it is"},
      {TextLength::kSeveralLines, "several lines"},
      {TextLength::kParagraphs64K, "64 KiB of lines"},
      {TextLength::kWord64K, "one word of 64 KiB"}};
  for (const auto& [length, lengthName] : kLengths) {
    SCOPED_TRACE(lengthName);
    std::map<std::string, std::string> caseOfText;
    for (const DirectedText& directed : kDirectedTexts) {
      std::string text = lengthened(directed.text, length);
      caseOfText[text] = directed.name;
      ASSERT_NO_FATAL_FAILURE(hearFromBob(text));
      ASSERT_EQ(sendText(*alice, *bob, text), 0);
    }
    auto mine = show(*alice, "bob");
    ASSERT_EQ(mine.screen->messages().size(), 2 * std::size(kDirectedTexts));

    auto& table = *mine.screen->tableView();
    double seenHeight =
        table.bounds().height() - table.contentInset().top - table.contentInset().bottom;
    double firstOffset = -table.contentInset().top;
    // Each row's top at the top of what is seen, then its bottom at the bottom.
    std::vector<double> offsets;
    for (long r = 0; r < table.numberOfRowsInSection(0); ++r) {
      ui::Rect row = table.rectForRowAtIndexPath(ui::IndexPath::indexPathForRow(r, 0));
      offsets.push_back(row.minY() + firstOffset);
      offsets.push_back(row.maxY() + firstOffset - seenHeight);
    }
    std::set<std::string> checked;
    for (double offset : offsets) {
      double end =
          table.contentSize().height + table.contentInset().bottom - table.bounds().height();
      table.setContentOffset({0, std::clamp(offset, firstOffset, std::max(firstOffset, end))});
      mine.window->layoutIfNeeded();
      auto picture = ui::Renderer::renderView(*mine.window, 1);
      ASSERT_NE(picture, nullptr);
      ui::Rect seen =
          table.convertRectToView(ui::Rect(0, table.contentOffset().y + table.contentInset().top,
                                           table.bounds().width(), seenHeight),
                                  mine.window.get());
      for (const auto& message : mine.screen->messages()) {
        auto row = cell(mine, message.messageId);
        if (!row) continue;
        SCOPED_TRACE(caseOfText[message.body.text] + (message.outgoing ? ", sent" : ", received"));
        const auto& bubble = *row->bubble();
        ui::Rect bubbleRect = tvltest::frameIn(bubble, *mine.window);
        ui::Rect band = bubbleRect.intersection(seen);
        if (band.height() < lineHeight) continue;
        auto label = labelOf(bubble);
        ASSERT_NE(label, nullptr);
        checked.insert(message.messageId);
        auto outside = inkOutside(picture->bitmap(), band, bubbleRect,
                                  tvltest::frameIn(*row->avatarView(), *mine.window));
        bool inside =
            textFillsArea(picture->bitmap(),
                          tvltest::frameIn(*label, *mine.window).intersection(seen), lineHeight);
        if (outside || !inside) {
          tvltest::writePicture(*mine.window, "im_bubble_text_outside.png");
          FAIL() << "text drawn at " << (outside ? outside->x : -1) << ", "
                 << (outside ? outside->y : -1) << " beside the bubble from x " << bubbleRect.minX()
                 << " to " << bubbleRect.maxX();
        }
      }
    }
    EXPECT_EQ(checked.size(), mine.screen->messages().size());
    // The next length in a conversation of its own.
    for (const auto& message : mine.screen->messages()) {
      alice->conversations().removeMessage(message.messageId);
    }
  }
}

}  // namespace
}  // namespace kits::messaging
