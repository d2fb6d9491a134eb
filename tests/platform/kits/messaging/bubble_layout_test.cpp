// Bubbles on the conversation screen: every row stays on a 320, 375 and 414-point screen, and a
// megabyte text or notice opens the screen at the cost of a long message.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/driving/base/thread_usage.h"
#include "platform/kits/messaging/bubble_view.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/renderer.h"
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

using BubbleLayoutTest = ScreenFixture;

TEST_F(BubbleLayoutTest, EveryBubbleAndItsTextStayOnScreenAtEachWidth) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  const std::string english =
      "Shall we meet at the north gate at eight and take the early bus up to the lake together?";
  ASSERT_EQ(sendText(*bob, *alice, "大家好，我是思远，第一次参加，请多关照"), 0);
  ASSERT_EQ(sendText(*bob, *alice, english + " www.example.com/ride"), 0);
  ASSERT_EQ(sendText(*alice, *bob, english), 0);
  ASSERT_EQ(sendText(*alice, *bob, "好"), 0);
  server->messagingRelay().postSystemMessage(
      "bob", "alice", false,
      base::Value{{"type", "notice"},
                  {"content",
                   "你们已经是好友了，现在可以开始聊天了。请遵守社区公约，文明交流，"
                   "不要发送广告、诈骗或其他违规内容，否则账号将被限制使用。"}});
  server->messagingRelay().postSystemMessage(
      "bob", "alice", false,
      base::Value{{"type", "custom"}, {"content", "{}"}, {"summary", "[邀约卡片] " + english}});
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
  server->messagingRelay().postSystemMessage("bob", "alice", false,
                                             base::Value{{"type", "text"}, {"text", huge}});
  server->messagingRelay().postSystemMessage("bob", "alice", false,
                                             base::Value{{"type", "notice"}, {"content", huge}});
  ASSERT_TRUE(pump([&] { return alice->heard.size() == 2; }));

  double start = tvltest::threadCpuSeconds();
  auto mine = show(*alice, "bob");
  auto frame = ui::Renderer::renderView(*mine.window);
  double spent = tvltest::threadCpuSeconds() - start;
  ASSERT_NE(frame, nullptr);
  // Under a second sanitized; measuring and shaping the whole text took tens of seconds. The
  // bound sits between the two: on a machine loaded several times over, the same work costs two
  // to three times the CPU.
  EXPECT_LT(spent, 8);
  RecordProperty("open_cpu_ms", static_cast<int>(spent * 1000));

  // The bubbles on screen show the start; the message keeps all of it.
  ASSERT_EQ(mine.screen->messages().size(), 2u);
  int shown = 0;
  for (const auto& message : mine.screen->messages()) {
    EXPECT_EQ(message.body.text.size(), huge.size());
    auto row = cell(mine, message.messageId);
    if (!row) continue;  // above the screen, past the other one
    ++shown;
    auto label = labelOf(*row->bubble());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().substr(0, 30), huge.substr(0, 30));
    EXPECT_LT(label->text().size(), 16u * 1024);
    EXPECT_EQ(label->text().substr(label->text().size() - 3), "\u2026");
  }
  EXPECT_GE(shown, 1);

  // Copying takes the message, not what its bubble keeps of it.
  auto text =
      std::find_if(mine.screen->messages().begin(), mine.screen->messages().end(),
                   [](const Message& m) { return m.body.kind == MessageBody::Kind::kText; });
  ASSERT_NE(text, mine.screen->messages().end());
  mine.screen->showMenuForMessage(text->messageId);
  ASSERT_TRUE(chooseInSheet("复制"));
  EXPECT_EQ(ui::Pasteboard::generalPasteboard()->string(), huge);
}

}  // namespace
}  // namespace kits::messaging
