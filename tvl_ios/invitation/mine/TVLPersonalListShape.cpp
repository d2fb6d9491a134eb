/*
 * Holds the row and navigation helpers the personal lists share, plus the liked list's swipe
 * delegate, which hands swipe questions to one delete swipe and forwards poster taps to its block.
 */
#include "tvl_ios/invitation/mine/TVLPersonalListShape.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"

TVLLikedRowsSwipe::TVLLikedRowsSwipe(TVLDeleteSwipe::CellBlock deleteItem, PictureBlock lookPicture)
    : deleteSwipe_(TVLDeleteSwipe::create(std::move(deleteItem))),
      lookPicture_(std::move(lookPicture)) {}

// Both swipe methods defer to the same delete swipe, so activity and invitation rows get identical
// buttons and delete action.
std::optional<bool> TVLLikedRowsSwipe::canSwipe(const std::shared_ptr<kits::SwipeTableCell>& cell,
                                                kits::SwipeDirection direction) {
  return deleteSwipe_->canSwipe(cell, direction);
}

std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>>
TVLLikedRowsSwipe::swipeButtonsForDirection(const std::shared_ptr<kits::SwipeTableCell>& cell,
                                            kits::SwipeDirection direction,
                                            kits::SwipeSettings& swipeSettings,
                                            kits::SwipeExpansionSettings& expansionSettings) {
  return deleteSwipe_->swipeButtonsForDirection(cell, direction, swipeSettings, expansionSettings);
}

void TVLLikedRowsSwipe::lookPicture(const std::string& url,
                                    const std::shared_ptr<ui::Image>& thumbnail) {
  // Without a picture block a poster tap does nothing.
  if (lookPicture_) lookPicture_(url, thumbnail);
}

std::shared_ptr<TVLInvitationListCell> TVLPersonalInvitationRow(
    ui::TableView& table, const std::string& identifier, const base::Value& record,
    const std::shared_ptr<kits::SwipeTableCellDelegate>& swipe,
    const std::weak_ptr<ui::ViewController>& host) {
  // A waiting cell that is not an invitation cell counts as none, and a fresh one comes from the
  // nib.
  auto cell = std::dynamic_pointer_cast<TVLInvitationListCell>(
      table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = TVLInvitationListCellFromNib();
    // Given the list's identifier so later dequeues can reuse it.
    cell->setReuseIdentifier(identifier);
  }
  cell->setDelegate(swipe);
  // The user id is captured when the row is configured; the block holds the host weakly, so a tap
  // after the screen or its navigation stack is gone pushes nothing.
  std::string userID = base::stringValue(record, TVLInvitationListReformerUserID);
  cell->setShowPersonalVCBlock([host, userID] {
    auto screen = host.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    auto personal = std::make_shared<TVLOtherPersonalViewController>();
    personal->setUserID(userID);
    navigation->pushViewController(personal, true);
  });
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->configWithData(record);
  return cell;
}

void TVLPushInvitationDetail(ui::ViewController& host, const base::Value& record,
                             std::optional<ui::IndexPath> indexPath) {
  auto navigation = host.navigationController();
  // With no navigation controller the tap does nothing.
  if (!navigation) return;
  navigation->pushViewController(
      std::make_shared<TVLInvitationDetailVC>(TVLRecordInviteID(record), std::move(indexPath)),
      true);
}

std::string TVLRecordInviteID(const base::Value& record) {
  const base::Value& inviteID = base::member(record, TVLInvitationListReformerInviteID);
  // Any non-text id, such as a number, gives an empty string.
  return inviteID.is_string() ? inviteID.get<std::string>() : "";
}
