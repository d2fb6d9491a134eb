// What the check-in board's tests share: the detail screens' fixture (devserver, signed-in user,
// window, manual clock), the board's three endpoints, the forms they sent, the board's own
// pieces found by what they show, and a count of KTVLWantPlayStateChangeNotification.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/notification_center.h"
#include "platform/driving/ui/lists.h"
#include "platform/ui/lists/collection_view.h"
#include "tests/tvl_ios/invitation/detail/detail_screen_fixture.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace boardtest {

inline constexpr char kList[] = "interface=play&api=PlayList";
inline constexpr char kState[] = "interface=play&api=PlayState";
inline constexpr char kRelease[] = "interface=play&api=ReleaseContent";

using Form = std::map<std::string, std::string>;

class BoardTest : public detailtest::DetailScreenTest {
 protected:
  void SetUp() override {
    DetailScreenTest::SetUp();
    // Hangzhou, by the lake.
    TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2500"}, {"longitude", "120.1600"}});
    // Today's keyboard has risen already: while it is up the input bar takes every touch.
    TVLUserPassport::dateChanged();
    observer = base::NotificationCenter::defaultCenter().addObserverForName(
        KTVLWantPlayStateChangeNotification, nullptr,
        [this](const base::Notification&) { ++notified; });
  }
  void TearDown() override {
    base::NotificationCenter::defaultCenter().removeObserver(observer.get());
    DetailScreenTest::TearDown();
  }

  // Pushes a board and waits for its check-in and first list answer.
  std::shared_ptr<TVLWantToPlayViewController> openBoard() {
    auto board = std::make_shared<TVLWantToPlayViewController>();
    navigation->pushViewController(board, true);
    tvltest::settle(*clock);
    waitForBoard(*board);
    return board;
  }
  // Waits until none of the board's requests is under way, then settles.
  void waitForBoard(TVLWantToPlayViewController& board) {
    answered([&] {
      return !board.playStateManager()->isLoading() && !board.playListManager()->isLoading() &&
             !board.releaseManager()->isLoading();
    });
  }

  size_t requests(const std::string& method) const { return server->requestCount(method); }
  Form lastForm(const std::string& method) const {
    auto sent = server->requests(method);
    return sent.empty() ? Form{} : sent.back().form;
  }
  // Opens the drop-down and taps the chip showing `text`.
  void chooseFilter(TVLWantToPlayViewController& board, const std::string& text) {
    ui::driving::tapView(board.filterBtn()->button());
    tvltest::settle(*clock);
    const auto& grid = board.filterBtn()->collectionView();
    ASSERT_TRUE(grid);
    for (long section = 0; section < grid->numberOfSections(); ++section) {
      for (long item = 0; item < grid->numberOfItemsInSection(section); ++item) {
        auto path = ui::IndexPath::indexPathForItem(item, section);
        if (chipText(*board.filterBtn(), path) == text) {
          ui::driving::tapItem(grid, path);
          return;
        }
      }
    }
    FAIL() << "no chip " << text;
  }
  static std::shared_ptr<TVLInvitationFilterCollectionCell> chip(TVLWantPlayFilterButton& button,
                                                                 const ui::IndexPath& path) {
    return std::dynamic_pointer_cast<TVLInvitationFilterCollectionCell>(
        button.collectionView()->cellForItemAtIndexPath(path));
  }
  static std::string chipText(TVLWantPlayFilterButton& button, const ui::IndexPath& path) {
    auto cell = chip(button, path);
    return cell ? cell->filterLabel->text() : "";
  }
  // A chosen chip is dark with white text.
  static bool chipChosen(TVLWantPlayFilterButton& button, const ui::IndexPath& path) {
    auto cell = chip(button, path);
    return cell && cell->filterLabel->textColor() == ui::Color::whiteColor();
  }

  int notified = 0;
  std::shared_ptr<base::NotificationObserver> observer;
};

}  // namespace boardtest
