#include "tvl_ios/invitation/mine/TVLPersonalListShape.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::shared_ptr<TVLDeleteSwipe> TVLDeleteSwipe::create(CellBlock deleteItem,
                                                       PictureBlock lookPicture) {
  return std::make_shared<TVLDeleteSwipe>(std::move(deleteItem), std::move(lookPicture));
}

TVLDeleteSwipe::TVLDeleteSwipe(CellBlock deleteItem, PictureBlock lookPicture)
    : deleteItem_(std::move(deleteItem)), lookPicture_(std::move(lookPicture)) {}

std::optional<bool> TVLDeleteSwipe::canSwipe(const std::shared_ptr<kits::SwipeTableCell>&,
                                             kits::SwipeDirection direction) {
  return direction == kits::SwipeDirection::RightToLeft;
}

std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>>
TVLDeleteSwipe::swipeButtonsForDirection(const std::shared_ptr<kits::SwipeTableCell>&,
                                         kits::SwipeDirection direction,
                                         kits::SwipeSettings& swipeSettings,
                                         kits::SwipeExpansionSettings& expansionSettings) {
  if (direction != kits::SwipeDirection::RightToLeft) {
    return std::vector<std::shared_ptr<kits::SwipeButton>>{};
  }
  swipeSettings.transition = kits::SwipeTransition::Border;
  swipeSettings.topMargin = 0;
  swipeSettings.bottomMargin = 0;
  expansionSettings.buttonIndex = 0;
  expansionSettings.threshold = kExpansionThreshold;
  expansionSettings.fillOnTrigger = false;
  // The block is read when the button fires, from a delegate that may be gone by then.
  std::weak_ptr<TVLDeleteSwipe> weak = weak_from_this();
  auto button = kits::SwipeButton::buttonWithTitle(
      "删除", ui::Image::imageNamed("delete_comment"), rgbColor(251, 94, 94), kButtonPadding,
      [weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
        if (auto self = weak.lock(); self && self->deleteItem_) self->deleteItem_(cell);
        return true;
      });
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  button->centerIconOverText();
  return std::vector<std::shared_ptr<kits::SwipeButton>>{button};
}

void TVLDeleteSwipe::lookPicture(const std::string& url,
                                 const std::shared_ptr<ui::Image>& thumbnail) {
  if (lookPicture_) lookPicture_(url, thumbnail);
}

std::shared_ptr<TVLInvitationListCell> TVLPersonalInvitationRow(
    ui::TableView& table, const std::string& identifier, const base::Value& record,
    const std::shared_ptr<TVLDeleteSwipe>& swipe, const std::weak_ptr<ui::ViewController>& host) {
  auto cell = std::dynamic_pointer_cast<TVLInvitationListCell>(
      table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = TVLInvitationListCellFromNib();
    cell->setReuseIdentifier(identifier);
  }
  cell->setDelegate(swipe);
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
  if (!navigation) return;
  navigation->pushViewController(
      std::make_shared<TVLInvitationDetailVC>(TVLRecordInviteID(record), std::move(indexPath)),
      true);
}

std::shared_ptr<TVLRefreshTableView> TVLPersonalListTable(
    const ui::Rect& frame, std::weak_ptr<ui::TableViewDataSource> dataSource,
    std::weak_ptr<ui::TableViewDelegate> delegate) {
  auto table = std::make_shared<TVLRefreshTableView>(frame, ui::TableViewStyle::Grouped);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(std::move(dataSource));
  table->setDelegate(std::move(delegate));
  return table;
}

std::optional<base::Value> TVLTakeRecordAt(ui::TableView& table, base::Value* rows,
                                           const ui::IndexPath& indexPath) {
  if (!rows || !rows->is_array() || indexPath.row < 0 ||
      indexPath.row >= static_cast<long>(rows->size())) {
    return std::nullopt;
  }
  base::Value record = std::move((*rows)[indexPath.row]);
  rows->erase(rows->begin() + indexPath.row);
  table.beginUpdates();
  table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Left);
  table.endUpdates();
  return record;
}

std::string TVLRecordInviteID(const base::Value& record) {
  const base::Value& inviteID = base::member(record, TVLInvitationListReformerInviteID);
  return inviteID.is_string() ? inviteID.get<std::string>() : "";
}
