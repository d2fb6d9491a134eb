// What the user's launched, signed-up and liked lists share:
//   - TVLDeleteSwipe, the rows' swipe delegate: only a right-to-left swipe starts, and it
//     reveals one "删除" button (the picture "delete_comment" above the title, red 251/94/94,
//     border transition, the area as high as the row) that a swipe past three times its width
//     also triggers. Its tap or the long swipe hands the row to the list's delete block, which
//     asks no confirmation. It also passes a tapped activity poster on, for the liked list.
//   - the invitation row: dequeued by the list's own reuse identifier, else made by the
//     interface file; a tap on its avatar opens that user's page;
//   - a row tap opening the invitation detail;
//   - the list table and the delete press (the swiped record out of the list, its row sliding
//     away).
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/table_view.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLDeleteSwipe : public TVLPlayListViewCellDelegate,
                       public std::enable_shared_from_this<TVLDeleteSwipe> {
 public:
  using CellBlock = std::function<void(const std::shared_ptr<kits::SwipeTableCell>& cell)>;
  using PictureBlock =
      std::function<void(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail)>;

  static constexpr double kExpansionThreshold = 3.0;
  static constexpr double kButtonPadding = 15;

  // `deleteItem` gets the swiped row; `lookPicture` (may be empty) a tapped poster.
  static std::shared_ptr<TVLDeleteSwipe> create(CellBlock deleteItem,
                                                PictureBlock lookPicture = nullptr);
  TVLDeleteSwipe(CellBlock deleteItem, PictureBlock lookPicture);

  std::optional<bool> canSwipe(const std::shared_ptr<kits::SwipeTableCell>& cell,
                               kits::SwipeDirection direction) override;
  // The "删除" button for a right-to-left swipe, none for the other side.
  std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<kits::SwipeTableCell>& cell, kits::SwipeDirection direction,
      kits::SwipeSettings& swipeSettings, kits::SwipeExpansionSettings& expansionSettings) override;
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) override;

 private:
  CellBlock deleteItem_;
  PictureBlock lookPicture_;
};

// The row of `record` for a personal list: a waiting cell of `identifier`, else the interface
// file's row (given that identifier, so it is reused); `swipe` as its swipe delegate; the avatar
// opening the page of the record's user on `host`'s stack; no selection style.
std::shared_ptr<TVLInvitationListCell> TVLPersonalInvitationRow(
    ui::TableView& table, const std::string& identifier, const base::Value& record,
    const std::shared_ptr<TVLDeleteSwipe>& swipe, const std::weak_ptr<ui::ViewController>& host);

// Pushes the detail of the record's invitation, from the row at `indexPath`.
void TVLPushInvitationDetail(ui::ViewController& host, const base::Value& record,
                             std::optional<ui::IndexPath> indexPath);

// The list table of a personal list: grouped, without separators, `frame`, `screen` as its
// data source and delegate (weakly).
std::shared_ptr<TVLRefreshTableView> TVLPersonalListTable(
    const ui::Rect& frame, std::weak_ptr<ui::TableViewDataSource> dataSource,
    std::weak_ptr<ui::TableViewDelegate> delegate);

// The delete press: takes the record at `indexPath` out of `rows` (the array of its section)
// and removes its row with the left-slide animation, in one update. Nothing changes, and
// nullopt comes back, when `rows` is null or has no such row.
std::optional<base::Value> TVLTakeRecordAt(ui::TableView& table, base::Value* rows,
                                           const ui::IndexPath& indexPath);

// The record's invitation id when it is a text, else "".
std::string TVLRecordInviteID(const base::Value& record);
