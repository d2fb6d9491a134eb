// The bubble of custom messages: invitation cards and text notices, their sizes and parts, and
// a conversation showing both.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/kits/messaging/message_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/chat/chat_list/TVLBaseBubbleChatViewCustomize.h"
#include "tvl_ios/chat/chat_list/TVLBubbleViewModelCustomize.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"

namespace chattest {
namespace {

using kits::messaging::Message;
using kits::messaging::MessageBody;
using Bubble = TVLBaseBubbleChatViewCustomize;

// Builds a bare message whose custom body has the summary 邀请 and the given content, wraps it in
// the customize view model and hands it to a new bubble; the bubble's type, size and parts all
// come from that view model, and `outgoing` sets only the message's direction.
std::shared_ptr<Bubble> bubbleFor(const std::string& content, bool outgoing = false) {
  Message message;
  message.outgoing = outgoing;
  message.body = MessageBody::makeCustom(content, "邀请");
  auto bubble = std::make_shared<Bubble>();
  bubble->setViewModel(std::make_shared<TVLBubbleViewModelCustomize>(message));
  return bubble;
}

// Nests the payload under "data" beside an unrelated key, so every case below also carries a key
// the bubble has no use for.
std::string contentWith(const base::Value& data) {
  return base::dumpJson({{"data", data}, {"other", "ignored"}});
}

// The notice's size for `text`: the measured text and 8 points around it.
ui::Size noticeSize(const std::string& text) {
  // 224 is the 240-point bubble width less 8 points on each side. A text measuring 100 by 17 gives
  // a notice of 116 by 33.
  ui::Rect measured = ui::boundingRectWithSize(
      text, {224, 0}, ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(14)}});
  return {measured.width() + 16, measured.height() + 16};
}

// Only a "data" object whose "state" is "1" or the number 1 makes a card. Anything else makes a
// notice, even content that is not JSON or has no "data" object.
TEST(CustomBubbleTest, StateOneMakesACardAndAnythingElseANotice) {
  struct Case {
    const char* name;
    std::string content;
    unsigned long type;
  };
  const Case cases[] = {
      {"state text 1", contentWith({{"state", "1"}}), Bubble::kMessageTypeCard},
      {"state number 1", contentWith({{"state", 1}}), Bubble::kMessageTypeCard},
      {"state 2", contentWith({{"state", "2"}, {"message", "x"}}), Bubble::kMessageTypeNotice},
      {"no state", contentWith({{"message", "x"}}), Bubble::kMessageTypeNotice},
      {"no data", base::dumpJson({{"state", "1"}}), Bubble::kMessageTypeNotice},
      {"data not an object", base::dumpJson({{"data", "1"}}), Bubble::kMessageTypeNotice},
      {"not JSON", "{\"data\":", Bubble::kMessageTypeNotice},
      {"JSON array", "[1]", Bubble::kMessageTypeNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bubble = bubbleFor(c.content);
    EXPECT_EQ(bubble->messageType(), c.type);
    if (c.type == Bubble::kMessageTypeCard) {
      // A card has the same 240 by 136 size whatever its fields hold.
      EXPECT_EQ(bubble->contentSize(), (ui::Size{240, 136}));
      EXPECT_TRUE(bubble->cardView());
      EXPECT_FALSE(bubble->messageLabel());
    } else {
      EXPECT_FALSE(bubble->cardView());
      ASSERT_TRUE(bubble->messageLabel());
    }
  }
  // What reads as no object draws an empty notice: the empty text's size plus 16 by 16.
  for (const char* content : {"{\"data\":", "[1]", "{\"data\":[1,2]}"}) {
    SCOPED_TRACE(content);
    auto bubble = bubbleFor(content);
    EXPECT_EQ(bubble->messageLabel()->text(), "");
    EXPECT_EQ(bubble->contentSize(), noticeSize(""));
    // data() gives an empty object here, not the unusable value, so readers of it never meet an
    // array.
    EXPECT_EQ(bubble->data(), base::Value::object());
  }
}

TEST(CustomBubbleTest, ANoticeIsItsMeasuredTextWithEightPointsAround) {
  std::string shortText = "对方已同意你的报名";
  std::string longText;
  // Twelve copies of the sentence are enough to wrap onto many lines within 224 points.
  for (int i = 0; i < 12; ++i) longText += "这是一条很长的系统通知，会在气泡里折成好几行。";
  for (const std::string& text : {shortText, longText}) {
    auto bubble = bubbleFor(contentWith({{"state", "0"}, {"message", text}}));
    ui::Size size = noticeSize(text);
    EXPECT_EQ(bubble->contentSize(), size);
    EXPECT_EQ(bubble->frame().size, size);
    // The label sits 8 points in from each edge. For a 116 by 33 notice, its frame is (8, 8, 100,
    // 17).
    EXPECT_EQ(bubble->messageLabel()->frame(), ui::Rect(8, 8, size.width - 16, size.height - 16));
    EXPECT_EQ(bubble->messageLabel()->text(), text);
  }
  auto wrapped = bubbleFor(contentWith({{"message", longText}}));
  EXPECT_LE(wrapped->contentSize().width, 240);
  // More than five lines of 14-point text shows the long text wraps instead of staying on one
  // clipped line.
  EXPECT_GT(wrapped->contentSize().height, 5 * 14);
}

TEST(CustomBubbleTest, ACardLaysOutItsPartsAndRunsTheBlockFromBothTaps) {
  // The bubble reads the time from the key spelled "invtieTime" and shows it unchanged.
  auto bubble = bubbleFor(contentWith({{"state", "1"},
                                       {"summary", "小明邀请你"},
                                       {"title", "周末看电影"},
                                       {"invtieTime", "2026-12-20 19:30"},
                                       {"inviteID", "501"}}),
                          true);
  EXPECT_EQ(bubble->viewModel()->bubbleStyle(), 3);
  EXPECT_EQ(bubbleFor(contentWith({}))->viewModel()->bubbleStyle(), 1);
  EXPECT_EQ(bubble->viewModelClassName(), "TVLBubbleViewModelCustomize");

  // The card's layout: the poster sits at x 10 and is 50 wide, so the title and time start at x
  // 70. The detail button spans the full width from y 104.
  EXPECT_EQ(bubble->cardView()->frame(), ui::Rect(0, 0, 240, 136));
  EXPECT_EQ(bubble->summaryLabel()->frame(), ui::Rect(0, 0, 240, 37));
  EXPECT_EQ(bubble->summaryLabel()->text(), "  小明邀请你");
  EXPECT_EQ(bubble->posterImageView()->frame(), ui::Rect(10, 45, 50, 50));
  EXPECT_EQ(bubble->titleLabel()->frame(), ui::Rect(70, 47, 150, 20));
  EXPECT_EQ(bubble->titleLabel()->text(), "周末看电影");
  EXPECT_EQ(bubble->timeLabel()->frame(), ui::Rect(70, 77, 150, 20));
  EXPECT_EQ(bubble->timeLabel()->text(), "2026-12-20 19:30");
  EXPECT_EQ(bubble->detailButton()->frame(), ui::Rect(0, 104, 240, 30));
  EXPECT_EQ(bubble->detailButton()->titleForState(ui::ControlStateNormal), "查看详情");
  // Without an avatar address the placeholder stays.
  EXPECT_EQ(bubble->posterImageView()->image(),
            ui::Image::imageNamed("personal_defaut_avatar.png"));

  // With no block set, the call must just return.
  bubble->gotoDetailVC();  // no block: nothing
  std::vector<std::string> opened;
  bubble->setGotoDetailBlock([&](const std::string& id) { opened.push_back(id); });
  // The button's touch-up and the direct call run the block the same way, each with the inviteID
  // string.
  bubble->detailButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  bubble->gotoDetailVC();
  EXPECT_EQ(opened, (std::vector<std::string>{"501", "501"}));

  // A numeric inviteID reaches the block as an empty string. An absent summary leaves only the two
  // leading spaces.
  auto blank = bubbleFor(contentWith({{"state", "1"}, {"inviteID", 7}}));
  EXPECT_EQ(blank->summaryLabel()->text(), "  ");
  blank->setGotoDetailBlock([&](const std::string& id) { opened.push_back(id); });
  blank->gotoDetailVC();
  EXPECT_EQ(opened.back(), "");
}

// Needs the full app fixture, because the bubbles come from a real conversation screen.
class CustomBubbleConversationTest : public ChatTest {};

TEST_F(CustomBubbleConversationTest, AConversationShowsACardAndANotice) {
  launchSignedIn();
  finishLaunchRequests();
  auto invitations = tab(kTVLInvitationTabIndex);
  TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(
      kits::messaging::Person("30", kit().appKey()), invitations);
  settle();
  auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  // Posts a custom message from user 30 and returns its id only once the open conversation holds
  // it, so the cell lookups below can find it.
  auto post = [&](const base::Value& data) {
    auto posted = server->messagingRelay().postSystemMessage(
        "30", kOwnIm, false,
        {{"type", "custom"}, {"content", contentWith(data)}, {"summary", "邀请"}});
    EXPECT_EQ(posted.code, 0);
    std::string id = posted.data.value("id", "");
    answered([&] { return chat->messageWithId(id).has_value(); });
    return id;
  };
  std::string card = post({{"state", "1"},
                           {"summary", "小林邀请你参加"},
                           {"userImg", server->webURL() + "/people/photo_cafe.png"},
                           {"title", "周末一起看电影"},
                           {"invtieTime", "12月20日 19:30"},
                           {"inviteID", "501"}});
  std::string notice = post({{"state", "0"}, {"message", "小林已同意你的报名，快去聊聊吧。"}});
  // Waits until the poster has been replaced from the userImg address. Layout is forced each time
  // so the card's cell exists.
  answered([&] {
    chat->view()->layoutIfNeeded();
    auto cell = chat->cellForMessage(card);
    auto bubble = cell ? std::dynamic_pointer_cast<Bubble>(cell->bubble()) : nullptr;
    return bubble && bubble->posterImageView()->image() !=
                         ui::Image::imageNamed("personal_defaut_avatar.png");
  });
  delegate->window()->layoutIfNeeded();
  auto cardBubble = std::dynamic_pointer_cast<Bubble>(chat->cellForMessage(card)->bubble());
  auto noticeBubble = std::dynamic_pointer_cast<Bubble>(chat->cellForMessage(notice)->bubble());
  ASSERT_TRUE(cardBubble && noticeBubble);
  EXPECT_EQ(cardBubble->frame().size, (ui::Size{240, 136}));
  EXPECT_EQ(noticeBubble->messageLabel()->text(), "小林已同意你的报名，快去聊聊吧。");
  // Writes the screen, with both bubbles, as an image.
  writePNG("chat_custom_messages.png");
}

}  // namespace
}  // namespace chattest
