/*
 * Tests the invite-friend screen pushed on the home screen's stack. It covers the screen's request
 * for the user's codes, its rows for used and unused codes, its empty and failed states, and the
 * share sheet a row opens on the key window. open stores user 10001 before pushing, so the request
 * carries that id. row reads a cell from section 0 of the screen's code table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/driving/ui/lists.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/lists/table_view.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/invite_friend/TVLInviteCodeListTableViewCell.h"
#include "tvl_ios/account/invite_friend/TVLInviteFriendViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"

namespace {

constexpr const char* kCodes = "interface=User&api=myInviteCode";

class InviteFriendScreenTest : public AccountScreenTest {
 protected:
  std::shared_ptr<TVLInviteFriendViewController> open() {
    TVLUserPassport::storageUserInfo({{"userID", "10001"}});
    auto screen = std::make_shared<TVLInviteFriendViewController>();
    home->navigationController()->pushViewController(screen, true);
    tvltest::settle(*clock);
    return screen;
  }
  std::shared_ptr<TVLInviteCodeListTableViewCell> row(TVLInviteFriendViewController& screen,
                                                      long index) {
    return std::dynamic_pointer_cast<TVLInviteCodeListTableViewCell>(
        screen.inviteCodeListTableView()->cellForRowAtIndexPath(
            ui::IndexPath::indexPathForRow(index, 0)));
  }
};

TEST_F(InviteFriendScreenTest, ListsTheCodesAndMarksTheUsedOnes) {
  auto screen = open();
  // The wait ends once the screen has a table; the failure test shows the table stays null when
  // the answer is a failure.
  answered([&] { return screen->inviteCodeListTableView() != nullptr; });
  tvltest::settle(*clock);
  EXPECT_TRUE(home->navigationController()->hidesBottomBar());
  ASSERT_TRUE(screen->viewBackImageView()->image());
  EXPECT_EQ(screen->viewBackImageView()->image()->size(), (ui::Size{375, 603}));
  EXPECT_EQ(server->requests(kCodes).at(0).form.at("userID"), "10001");
  // The request carries the user id and no pn field.
  EXPECT_EQ(server->requests(kCodes).at(0).form.count("pn"), 0u);
  // The default fixture answer yields three rows.
  ASSERT_EQ(screen->inviteCodeListTableView()->numberOfRowsInSection(0), 3);
  picture("invite_friend_codes");

  // Rows 0 and 2 are unused, show the share prompt and carry a link built from their code; row 1
  // is used, and its link is empty.
  struct Case {
    long index;
    const char* code;
    const char* state;
    const char* shareUrl;
  } cases[] = {
      {0, "DV8K2M", "点击邀请码分享给您的好友", "http://www.example.com/invite?code=DV8K2M"},
      {1, "DV3Q7P", "您的邀请码已被使用", ""},
      {2, "DV5T9X", "点击邀请码分享给您的好友", "http://www.example.com/invite?code=DV5T9X"},
  };
  for (const Case& c : cases) {
    auto cell = row(*screen, c.index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->inviteCodeLabel()->text(), c.code);
    EXPECT_EQ(cell->codeUsedInfoLabel()->text(), c.state);
    EXPECT_EQ(cell->shareUrl(), c.shareUrl);
  }
}

TEST_F(InviteFriendScreenTest, EmptyListShowsTheHeadingAndAFailureOnlyTheBar) {
  // A success with empty data still builds the table, but with zero rows.
  server->addOneTimeAnswer(kCodes,
                           devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {}}}));
  auto screen = open();
  answered([&] { return screen->inviteCodeListTableView() != nullptr; });
  tvltest::settle(*clock);
  EXPECT_EQ(screen->inviteCodeListTableView()->numberOfRowsInSection(0), 0);
  picture("invite_friend_empty");
  // Going back pops the screen, so the next open pushes a fresh one with a new request.
  screen->backAction();
  tvltest::settle(*clock);

  server->addOneTimeAnswer(kCodes, devserver::Answer::json({{"code", 500}, {"msg", "服务器繁忙"}}));
  auto failed = open();
  // The failed screen never gets a table, so the wait ends on the second request having been made
  // and the manager no longer loading.
  answered([&] {
    return server->requestCount(kCodes) == 2 && !failed->inviteCodeAPIManager()->isLoading();
  });
  tvltest::settle(*clock);
  EXPECT_EQ(failed->inviteCodeListTableView(), nullptr);
  picture("invite_friend_failed");
}

// Any row opens the share sheet on the key window, a used code's row too.
TEST_F(InviteFriendScreenTest, ARowOpensTheShareSheetEvenForAUsedCode) {
  auto screen = open();
  answered([&] { return screen->inviteCodeListTableView() != nullptr; });
  tvltest::settle(*clock);
  // The check looks only at the key window's direct subviews for a share sheet.
  auto sheetShown = [] {
    for (const auto& view : ui::Application::sharedApplication().keyWindow()->subviews()) {
      if (std::dynamic_pointer_cast<TVLSocialShareToolView>(view)) return true;
    }
    return false;
  };
  EXPECT_FALSE(sheetShown());
  // Row 1 holds the used code with an empty share link, yet the sheet still opens.
  ui::driving::tapRow(screen->inviteCodeListTableView(), ui::IndexPath::indexPathForRow(1, 0));
  tvltest::settle(*clock);
  EXPECT_TRUE(sheetShown());
}

}  // namespace
