// The pieces of the final launch step on their own: the rules without a screen, the two
// requests, the section headers and the rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tests/tvl_ios/invitation/publish/publish_fixture.h"
#include "tvl_ios/invitation/publish/TVLAcivityDetailCell.h"
#include "tvl_ios/invitation/publish/TVLCreditBalanceViewCell.h"
#include "tvl_ios/invitation/publish/TVLEditCreditHeaderViews.h"
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"
#include "tvl_ios/invitation/publish/TVLPermissionCells.h"
#include "tvl_ios/invitation/publish/TVLRankingAPIManager.h"
#include "tvl_ios/invitation/publish/TVLReleaseInviteAPIManager.h"
#include "tvl_ios/invitation/shared/TVLEditCreditRules.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

namespace pubtest {
namespace {

// Each case is a full would-be field text, not a single keystroke. The empty text is accepted so
// the field can be cleared. A lone "0" counts as a leading zero. Only ASCII digits pass, so the
// full-width "５" is refused like a letter, a sign or a space.
TEST(PublishRulesTest, CreditEditsAcceptOnlyDigitsWithoutALeadingZero) {
  struct Case {
    const char* text;
    TVLCreditEdit verdict;
  } cases[] = {
      {"", TVLCreditEdit::kAccept},
      {"5", TVLCreditEdit::kAccept},
      {"50", TVLCreditEdit::kAccept},
      {"0", TVLCreditEdit::kRefuseLeadingZero},
      {"05", TVLCreditEdit::kRefuseLeadingZero},
      {"5a", TVLCreditEdit::kRefuseNotDigits},
      {"-5", TVLCreditEdit::kRefuseNotDigits},
      {" 5", TVLCreditEdit::kRefuseNotDigits},
      {"５", TVLCreditEdit::kRefuseNotDigits},
  };
  // The streamed text names the failing case, because the loop would otherwise report every
  // failure from the same line.
  for (const Case& c : cases) EXPECT_EQ(TVLCreditEditVerdict(c.text), c.verdict) << c.text;
  // TVLTextReplacingRange builds the text an edit would leave, which is what the verdict judges:
  // inserting "0" at offset 0 of "5" yields "05", a leading-zero refusal.
  EXPECT_EQ(TVLTextReplacingRange("5", {0, 0}, "0"), "05");
  // A range of length 1 with empty replacement is a deletion: removing offset 1 of "50" leaves
  // "5".
  EXPECT_EQ(TVLTextReplacingRange("50", {1, 1}, ""), "5");
  // Offsets count characters, not UTF-8 bytes: offset 1 of "好5" falls after 好 (three bytes), so
  // "2" lands between the two characters.
  EXPECT_EQ(TVLTextReplacingRange("好5", {1, 0}, "2"), "好25");
  // A range that starts past the end is clamped, so inserting at {9, 3} in the one-character "5"
  // appends, giving "51".
  EXPECT_EQ(TVLTextReplacingRange("5", {9, 3}, "1"), "51");
}

TEST(PublishRulesTest, AudienceSummarySharePlatformsLinkAndOutcomes) {
  // The arguments are the friends, circles and strangers states in that order, with 2 counting an
  // audience in; all three at 2 collapse to the single word for everyone instead of a list.
  EXPECT_EQ(TVLAudienceSummary(2, 2, 2), "全部");
  EXPECT_EQ(TVLAudienceSummary(2, 1, 2), "好友、陌生人");
  EXPECT_EQ(TVLAudienceSummary(1, 2, 1), "圈子");
  EXPECT_EQ(TVLAudienceSummary(1, 1, 2), "陌生人");

  // Each index from 0 to 3 names exactly one platform; any other index, below or above, yields no
  // platform at all.
  EXPECT_EQ(TVLSharePlatforms(0), std::vector<std::string>{"qq"});
  EXPECT_EQ(TVLSharePlatforms(1), std::vector<std::string>{"qzone"});
  EXPECT_EQ(TVLSharePlatforms(2), std::vector<std::string>{"wxsession"});
  EXPECT_EQ(TVLSharePlatforms(3), std::vector<std::string>{"wxtimeline"});
  EXPECT_TRUE(TVLSharePlatforms(4).empty());
  EXPECT_TRUE(TVLSharePlatforms(-1).empty());

  EXPECT_EQ(TVLInvitationShareLink("http://s.cn/i?", "12", "88231"),
            "http://s.cn/i?userID =12&inviteID=88231");
  // Only 200 and 5052 have their own texts; 5050 shows the failure text.
  EXPECT_EQ(TVLShareOutcomeText(200), "分享成功");
  EXPECT_EQ(TVLShareOutcomeText(5052), "分享取消");
  EXPECT_EQ(TVLShareOutcomeText(5050), "分享失败");
}

// Records what the managers report.
class Listener : public RTAPIManagerApiCallBackDelegate, public RTAPIManagerParamSourceDelegate {
 public:
  // Returns the current params, so a test can change them between calls and the next request picks
  // them up.
  base::Value paramsForApi(RTAPIBaseManager&) override { return params; }
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override {
    ++successes;
    // Only the publish manager's id is captured, and at the moment of the callback, so a test can
    // tell the id is already stored when the delegate hears of success.
    if (auto* release = dynamic_cast<TVLReleaseInviteAPIManager*>(&manager)) {
      idAtCallback = release->inviteID();
    }
  }
  void managerCallAPIDidFailed(RTAPIBaseManager&) override {
    ++failures;
    // Captured at the moment of the failure callback, which shows whether the manager put its
    // alert up before telling its owner.
    alertAtFailure = ui::driving::visibleAlert() != nullptr;
  }
  base::Value params = base::Value::object();
  int successes = 0;
  int failures = 0;
  std::string idAtCallback;
  bool alertAtFailure = false;
};

class PublishRequestsTest : public PublishTest {
 protected:
  template <class Manager>
  void call(Manager& manager, int answers) {
    manager.loadData();
    // Waits until success and failure callbacks together reach the wanted total, whichever kind
    // the answer produces.
    answered([&] { return listener->successes + listener->failures >= answers; });
  }
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(PublishRequestsTest, PublishKeepsTheNewIdAndForgetsItWhenACallStarts) {
  // The listener is both delegate and param source, so every request body comes from
  // listener->params.
  auto manager = TVLReleaseInviteAPIManager::create();
  manager->setDelegate(listener);
  manager->setParamSource(listener);
  server->addOneTimeAnswer(kRelease,
                           devserver::Answer::json({{"code", 200}, {"data", {{"inviteID", 123}}}}));
  // The one-time answer is used by this call only; later calls get the server's next queued or
  // default answer.
  call(*manager, 1);
  EXPECT_EQ(listener->idAtCallback, "123");
  EXPECT_EQ(manager->inviteID(), "123");

  // An answer without an id names no invitation, not the previous one.
  server->addOneTimeAnswer(kRelease, devserver::Answer::json({{"code", 200}, {"data", {}}}));
  // A "data" object without "inviteID" must clear the stored id rather than keep "123".
  call(*manager, 2);
  EXPECT_EQ(manager->inviteID(), "");

  // A refusal shows its message before the owner hears of it; an empty message shows nothing.
  server->addOneTimeAnswer(kRelease,
                           devserver::Answer::json({{"code", 500}, {"msg", "Tamblet余额不足"}}));
  call(*manager, 3);
  EXPECT_TRUE(listener->alertAtFailure);
  auto alert = ui::driving::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message().value_or(""), "Tamblet余额不足");
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  // Settles after dismissing so no alert is still up when the next failure is reported; otherwise
  // alertAtFailure could read the old one.
  tvltest::settle(*clock);
  server->addOneTimeAnswer(kRelease, devserver::Answer::json({{"code", 500}, {"msg", ""}}));
  call(*manager, 4);
  EXPECT_FALSE(listener->alertAtFailure);
}

TEST_F(PublishRequestsTest, RankingKeepsTheAnswerAndTheAmountItWasFor) {
  auto manager = TVLRankingAPIManager::create();
  manager->setDelegate(listener);
  manager->setParamSource(listener);
  // The form sent is exactly these params; the server's default ranking answer is 37.
  listener->params = {{"userID", "12"}, {"payCredit", "30"}};
  call(*manager, 1);
  EXPECT_EQ(manager->ranking(), "37");
  EXPECT_EQ(manager->rankedCredit(), "30");
  // The amount actually sent is checked too, so rankedCredit is known to mirror the request and
  // not the answer.
  EXPECT_EQ(server->requests(kRanking).back().form.at("payCredit"), "30");

  // Without a "data" object the last ranking stays.
  server->addOneTimeAnswer(kRanking, devserver::Answer::json({{"code", 200}, {"data", "x"}}));
  // The amount asked changes to 40, but since the answer has no usable data both the ranking and
  // the amount it belongs to stay at 37 and 30.
  listener->params["payCredit"] = "40";
  call(*manager, 2);
  EXPECT_EQ(manager->ranking(), "37");
  EXPECT_EQ(manager->rankedCredit(), "30");
}

TEST_F(PublishTest, CreditHeaderShowsTheMinimumAndOnlyARealRanking) {
  // The minimum passed in is built into the credit label text; the rank label starts with its
  // prefix and no number.
  auto header = TVLEditCreditSectionOneHeaderView::initWithCreditNum("5");
  EXPECT_EQ(header->creditLabel()->text(), "愿花费Tamblet（最少5个Tamblet）");
  // The step screen finds this label by kTVLRankNumLabelTag, so the tag must point at the same
  // view the accessor returns.
  EXPECT_EQ(header->viewWithTag(kTVLRankNumLabelTag), header->rankNumLabel());
  EXPECT_EQ(header->rankNumLabel()->text(), "预计今日排名：");
  header->setRankNum("12");
  EXPECT_EQ(header->rankNumLabel()->text(), "预计今日排名：12");
  // An empty ranking leaves the last shown number on the label while the stored value becomes
  // empty.
  header->setRankNum("");
  EXPECT_EQ(header->rankNumLabel()->text(), "预计今日排名：12");
  EXPECT_EQ(header->rankNum(), "");

  // The two labels never meet, and the minimum is never cut: its label widens to the text or,
  // with no room left, shrinks the font; the ranking keeps room for four digits.
  auto widthOf = [](const std::string& text) {
    return ui::sizeWithAttributes(text, {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}})
        .width;
  };
  // Minimums from one to ten digits check that the layout keeps holding as the text grows.
  for (const char* minimum : {"5", "50", "500", "99999", "1234567890"}) {
    auto h = TVLEditCreditSectionOneHeaderView::initWithCreditNum(minimum);
    const ui::Label& credit = *h->creditLabel();
    const ui::Label& rank = *h->rankNumLabel();
    EXPECT_LT(credit.frame().maxX(), rank.frame().minX()) << minimum;
    // The rank label's right edge stays fixed at x = 360 whatever the minimum.
    EXPECT_EQ(rank.frame().maxX(), 360) << minimum;
    EXPECT_GE(credit.frame().width(), 200) << minimum;
    // Passes if the label is at least as wide as its text at 13-point system font, or if it is set
    // to shrink its font to fit instead.
    EXPECT_TRUE(credit.frame().width() >= widthOf(credit.text()) ||
                credit.adjustsFontSizeToFitWidth())
        << minimum;
    // Measured with four digits after the prefix, so rankings up to 9999 fit without cutting.
    EXPECT_GE(rank.frame().width(), widthOf("预计今日排名：9999")) << minimum;
  }

  auto explanation = TVLEditCreditSectionTwoHeaderView::initWithMsgTitle("什么是报名需担保", "短");
  // Empty content gives the base height of 50.
  EXPECT_EQ(TVLEditCreditSectionTwoHeaderView::heighForRowWithContent(""), 50);
  int shown = 0;
  explanation->setShowAllMsgBlock([&] { ++shown; });
  // A touch-up-inside on the info button runs the show-all block exactly once.
  explanation->infoButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(shown, 1);
  EXPECT_NE(explanation->infoButton()->imageForState(ui::ControlStateNormal), nullptr);
}

TEST_F(PublishTest, RowsShowTheirDefaultsAndReportTheGuarantee) {
  auto balance = TVLCreditBalanceViewCell::initWithStyle(ui::TableViewCellStyle::Default, "b");
  // An empty balance is shown as "0" rather than a blank label.
  balance->setRestCreditNum("");
  EXPECT_EQ(balance->restCreditLabel()->text(), "0");
  balance->setRestCreditNum("86");
  EXPECT_EQ(balance->restCreditLabel()->text(), "86");
  int bought = 0;
  balance->setGoBuyCredit([&] { ++bought; });
  // The buy button runs the block set through setGoBuyCredit, once per tap.
  balance->buyButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(bought, 1);

  // The guarantee value row, on screen so that its field can be edited.
  auto value = TVLEnsureValueViewCell::fromNib("v");
  // Adding the row to the home view lets its text field become first responder, which typing
  // needs.
  home->view()->addSubview(value);
  std::vector<std::string> reported;
  value->setEnsureCreditBlock([&](const std::string& v) { reported.push_back(v); });
  struct Case {
    bool on;
    const char* typed;
    const char* reported;
    bool alert;
  } cases[] = {{true, "20", "20", false},
               {true, "", "0", false},
               {true, "0", "0", true},
               {false, "20", "0", false}};
  for (const Case& c : cases) {
    value->setIsRequireApply(c.on);
    // Clears the field so each case types into an empty one instead of appending to the previous
    // case.
    value->ensureValueTextField()->setText("");
    ASSERT_TRUE(ui::driving::typeText(*value->ensureValueTextField(), c.typed));
    // Ending editing is what makes the row report its value.
    value->ensureValueTextField()->resignFirstResponder();
    tvltest::settle(*clock);
    // Each case must report at least once, or back() below would read an older case's value.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), c.reported) << c.typed;
    auto alert = ui::driving::visibleAlert();
    EXPECT_EQ(alert != nullptr, c.alert) << c.typed;
    if (alert) {
      EXPECT_EQ(alert->message().value_or(""), "请输入大于0个担保Tamblet");
      EXPECT_EQ(value->ensureValueTextField()->text(), "");
      ui::driving::tapAlertButton("OK");
      tvltest::settle(*clock);
    }
  }

  auto check = TVLChosePermissionCell::fromNib("c");
  // The separator line constraint is half a point tall.
  EXPECT_DOUBLE_EQ(check->lineHeight()->constant(), 0.5);
  // States 1 and 3 show the same image on the check button and state 2 a different one; the image
  // pointer is compared, not the picture.
  check->setState(1);
  auto selected = check->checkBtn()->imageForState(ui::ControlStateNormal);
  ASSERT_NE(selected, nullptr);
  check->setState(3);
  EXPECT_EQ(check->checkBtn()->imageForState(ui::ControlStateNormal), selected);
  check->setState(2);
  EXPECT_NE(check->checkBtn()->imageForState(ui::ControlStateNormal), selected);

  auto activity = TVLAcivityDetailCell::fromNib("a");
  // activityName is a number here, so the title comes out empty; the missing address leaves only
  // its prefix, and the numeric price is shown as its digits.
  activity->setData({{"activityName", 42}, {"activityTime", "2026-12-20 19:00"}, {"price", 80}});
  EXPECT_EQ(activity->titleLabel()->text(), "");
  EXPECT_EQ(activity->timeLabel()->text(), "时间：2026-12-20 19:00");
  EXPECT_EQ(activity->adressLabel()->text(), "地址：");
  EXPECT_EQ(activity->priceLabel()->text(), "价格：80");
  // With no poster in the data the view falls back to the named default image, which must load.
  EXPECT_EQ(activity->posterImageView()->image(),
            ui::Image::imageNamed("playLaunch_default_poster.png"));
  EXPECT_NE(activity->posterImageView()->image(), nullptr);
}

}  // namespace
}  // namespace pubtest
