// What the user's launched, signed-up and liked lists share, besides the deletable list's parts
// (ui/lists/TVLDeletableList.h):
//   - TVLLikedRowsSwipe, the liked list's swipe delegate: the delete swipe for both kinds of its
//     rows, and a tapped activity poster passed on;
//   - the invitation row: dequeued by the list's own reuse identifier, else made by the
//     interface file; a tap on its avatar opens that user's page;
//   - a row tap opening the invitation detail.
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
#include "tvl_ios/ui/lists/TVLDeletableList.h"

class TVLLikedRowsSwipe : public TVLPlayListViewCellDelegate {
 public:
  using PictureBlock =
      std::function<void(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail)>;

  // `deleteItem` gets the swiped row; `lookPicture` a tapped poster.
  TVLLikedRowsSwipe(TVLDeleteSwipe::CellBlock deleteItem, PictureBlock lookPicture);

  std::optional<bool> canSwipe(const std::shared_ptr<kits::SwipeTableCell>& cell,
                               kits::SwipeDirection direction) override;
  std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<kits::SwipeTableCell>& cell, kits::SwipeDirection direction,
      kits::SwipeSettings& swipeSettings, kits::SwipeExpansionSettings& expansionSettings) override;
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) override;

 private:
  std::shared_ptr<TVLDeleteSwipe> deleteSwipe_;
  PictureBlock lookPicture_;
};

// The row of `record` for a personal list: a waiting cell of `identifier`, else the interface
// file's row (given that identifier, so it is reused); `swipe` as its swipe delegate; the avatar
// opening the page of the record's user on `host`'s stack; no selection style.
std::shared_ptr<TVLInvitationListCell> TVLPersonalInvitationRow(
    ui::TableView& table, const std::string& identifier, const base::Value& record,
    const std::shared_ptr<kits::SwipeTableCellDelegate>& swipe,
    const std::weak_ptr<ui::ViewController>& host);

// Pushes the detail of the record's invitation, from the row at `indexPath`.
void TVLPushInvitationDetail(ui::ViewController& host, const base::Value& record,
                             std::optional<ui::IndexPath> indexPath);

// The record's invitation id when it is a text, else "".
std::string TVLRecordInviteID(const base::Value& record);
