// How the facade has the kit show tribes and draw its screens: the tribe profile hook (name at
// once, the server's picture or the default icon later, nothing after a failure) and the kit
// settings each sign-in installs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/date_format.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/kits/media/audio_session.h"
#include "platform/kits/messaging/bubble_view.h"
#include "platform/ui/drawing/image.h"
#include "tests/tvl_ios/chat/tribe/tribe_fixture.h"
#include "tvl_ios/chat/shared/TVLChatListViewCell.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"

namespace tribetest {
namespace {

using base::Value;
using kits::messaging::ProfileItem;

// Fixture for the tribe profile hook, with helpers that call fetchTribeProfile and read back the
// picture it delivers.
class TribeProfileTest : public TribeTest {
 protected:
  // Holds what the hook reports. Each progress call is appended to progress. Completion calls are
  // counted, so a test can check whether completion never ran or ran exactly once; success and
  // item keep the last completion's values.
  struct Heard {
    std::vector<ProfileItem> progress;
    int completions = 0;
    bool success = false;
    ProfileItem item;
  };
  // Asks the kit for the tribe's profile; what it hears lands in the returned record.
  std::shared_ptr<Heard> ask(const kits::messaging::Tribe& tribe) {
    // The record is held through a shared pointer captured by both callbacks, so it stays alive
    // and writable however late the kit calls them.
    auto heard = std::make_shared<Heard>();
    kit().core()->contactService()->fetchTribeProfile(
        tribe, [heard](const ProfileItem& item) { heard->progress.push_back(item); },
        [heard](bool success, const ProfileItem& item) {
          ++heard->completions;
          heard->success = success;
          heard->item = item;
        });
    return heard;
  }
  // Decodes the avatar bytes at scale 2, so the width in points is half the pixel width. Empty or
  // undecodable data gives 0.
  static double pictureWidth(const ProfileItem& item) {
    auto image = ui::Image::imageWithData(item.avatarImage, 2);
    return image ? image->size().width : 0;
  }
};

TEST_F(TribeProfileTest, TheNameComesAtOnceAndThePictureOrTheDefaultIconLater) {
  launchSignedIn();
  finishLaunchRequests();
  auto tribe = createTribe(*kit().core()->tribeService(), "周末骑行", {});
  ASSERT_TRUE(tribe);

  recordAvatar(tribe->tribeId, webPicture("tribe_cycling.png"));
  auto withPicture = ask(*tribe);
  // Progress has already fired once during ask, with the name but no picture bytes, while
  // completion is still pending.
  ASSERT_EQ(withPicture->progress.size(), 1u);
  EXPECT_EQ(withPicture->progress[0].displayName, "周末骑行");
  EXPECT_TRUE(withPicture->progress[0].avatarImage.empty());
  EXPECT_EQ(withPicture->completions, 0);
  // Runs the loop until the single completion arrives.
  answered([&] { return withPicture->completions == 1; });
  EXPECT_TRUE(withPicture->success);
  EXPECT_EQ(withPicture->item.displayName, "周末骑行");
  EXPECT_EQ(pictureWidth(withPicture->item), 120);  // 240 pixels at scale 2

  // An empty, null or missing picture, and no record at all, give the default icon.
  const double icon = ui::Image::imageNamed(kDefaultTribeIcon)->size().width;
  // Four server answers are tried in turn: an empty groupImg, a null groupImg, a record with no
  // groupImg, and an empty data array.
  for (const Value& groups : {Value{{{"groupID", tribe->tribeId}, {"groupImg", ""}}},
                              Value{{{"groupID", tribe->tribeId}, {"groupImg", nullptr}}},
                              Value{{{"groupID", tribe->tribeId}}}, Value::array()}) {
    server->setAnswer(kGetGroupInfo,
                      devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", groups}}));
    auto heard = ask(*tribe);
    answered([&] { return heard->completions == 1; });
    EXPECT_TRUE(heard->success) << groups;
    EXPECT_EQ(pictureWidth(heard->item), icon) << groups;
  }

  // A failed request leaves the name alone.
  server->setAnswer(kGetGroupInfo, devserver::Answer::json({{"code", 500}, {"msg", "服务器繁忙"}}));
  // The answer count is taken before asking, so waitForAnswers(answers + 1) waits for this
  // request's own answer and not an earlier one.
  size_t answers = server->answeredCount(kGetGroupInfo);
  auto failed = ask(*tribe);
  ASSERT_TRUE(server->waitForAnswers(kGetGroupInfo, answers + 1));
  // Waits for the avatar manager to have no pending work, so the checks below see the final state
  // rather than a completion that has not run yet.
  answered([&] { return TVLChatKit::sharedInstance()->getAvatarManager()->pendingCount() == 0; });
  EXPECT_EQ(failed->progress.size(), 1u);
  EXPECT_EQ(failed->completions, 0);
}

// Both requests are made before either is answered. Each completion must carry its own tribe's id
// and picture, not the other's.
TEST_F(TribeProfileTest, OverlappingProfileRequestsEachGetTheirOwnTribe) {
  launchSignedIn();
  finishLaunchRequests();
  auto cycling = createTribe(*kit().core()->tribeService(), "周末骑行", {});
  auto hiking = createTribe(*kit().core()->tribeService(), "莫干山徒步", {});
  ASSERT_TRUE(cycling && hiking);
  recordAvatar(cycling->tribeId, webPicture("tribe_cycling.png"));
  // The empty picture recorded for the second tribe must give the default icon.
  recordAvatar(hiking->tribeId, "");
  auto first = ask(*cycling);
  auto second = ask(*hiking);
  answered([&] { return first->completions == 1 && second->completions == 1; });
  EXPECT_EQ(first->item.tribeId, cycling->tribeId);
  EXPECT_EQ(pictureWidth(first->item), 120);
  EXPECT_EQ(second->item.tribeId, hiking->tribeId);
  EXPECT_EQ(pictureWidth(second->item), ui::Image::imageNamed(kDefaultTribeIcon)->size().width);
}

// Checks the kit settings in place right after sign-in.
TEST_F(TribeProfileTest, EachSignInSetsTheKitsLooks) {
  launchSignedIn();
  EXPECT_EQ(kit().avatarCornerRadius(), 4);
  EXPECT_EQ(kit().avatarContentMode(), ui::ContentMode::ScaleAspectFill);
  EXPECT_EQ(kit().audioSessionCategory(), kits::kAudioSessionCategoryPlayback);
  EXPECT_EQ(kit().customizedResourcesBundle(), "CustomizedUIResources.bundle");
  EXPECT_FALSE(kit().core()->settingService()->disableMentions());
  // With no screen.width setting, this is the default maximum bubble width.
  EXPECT_DOUBLE_EQ(kits::messaging::BaseBubbleChatView::maximumWidth(), 351.5625);

  // A 320-point screen width, recomputed through setMaxBubbleWidth, caps bubbles at 300. Unsetting
  // it and recomputing restores the default.
  base::Settings::shared().set("screen.width", "320");
  TVLChatKit::sharedInstance()->setMaxBubbleWidth();
  EXPECT_DOUBLE_EQ(kits::messaging::BaseBubbleChatView::maximumWidth(), 300);
  base::Settings::shared().unset("screen.width");
  TVLChatKit::sharedInstance()->setMaxBubbleWidth();
  EXPECT_DOUBLE_EQ(kits::messaging::BaseBubbleChatView::maximumWidth(), 351.5625);
}

TEST(ChatListTimeTest, TodayShowsTheClockAndEarlierDaysTheDate) {
  // The device time zone is pinned, so day boundaries in both parsing and formatting do not depend
  // on the machine running the test.
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  auto at = [](const char* text) {
    // The parse result is dereferenced directly, so every text passed in must match the pattern.
    return *base::parseDate(text, "yyyy-MM-dd HH:mm:ss", base::TimeZone::device());
  };
  const double now = at("2026-12-15 09:30:00");
  // A time on the same calendar day shows HH:mm. A time one minute before midnight the day before,
  // or the same date a year earlier, shows MM-dd with no year.
  EXPECT_EQ(TVLChatListTimeText(at("2026-12-15 00:05:00"), now), "00:05");
  EXPECT_EQ(TVLChatListTimeText(at("2026-12-14 23:59:00"), now), "12-14");
  EXPECT_EQ(TVLChatListTimeText(at("2025-12-15 09:30:00"), now), "12-15");
}

}  // namespace
}  // namespace tribetest
