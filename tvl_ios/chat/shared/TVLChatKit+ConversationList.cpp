// The facade's own conversation list maker and its row filling. Nothing in the client calls them:
// the chat tab makes its list as a subclass of the kit's (TVLChatListViewController).
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/time_zone.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewCell.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"

namespace {

using kits::messaging::Conversation;
using kits::messaging::ConversationKind;
using kits::messaging::ProfileItem;

// Every row gets this height, whatever its conversation.
constexpr double kRowHeight = 75;
// Passed unchanged to fetchProfile as the expiry for each person row.
constexpr double kProfileExpiry = 3600;
constexpr const char* kPersonPlaceholder = "chatList_defaultIcon.png";
// TVLChatListTimeText cuts this layout by position: characters 0–9 are "yyyy-MM-dd", 5–9 are
// "MM-dd" and 11–15 are "HH:mm".
constexpr const char* kFullTime = "yyyy-MM-dd HH:mm:ss";

// Shows a person's profile in the row: its picture, else its address, else the placeholder.
void showProfile(TVLChatListViewCell& cell, const ProfileItem& item) {
  cell.userNameLabel()->setText(item.displayName);
  if (!item.avatarImage.empty()) {
    // Image data stored in the profile comes first, ahead of any URL, and is decoded at scale 2.
    cell.avatarImgView()->setImage(ui::Image::imageWithData(item.avatarImage, 2));
  } else if (!item.avatarURL.empty()) {
    kits::setImageWithURL(cell.avatarImgView(), item.avatarURL,
                          ui::Image::imageNamed(kPersonPlaceholder));
  } else {
    cell.avatarImgView()->setImage(ui::Image::imageNamed(kPersonPlaceholder));
  }
}

}  // namespace

// Both times are formatted with kFullTime and their first ten characters are compared. Example: a
// latest time of 09:30 on the same calendar day shows "09:30"; a time on any other day shows its
// "MM-dd", even if the year differs.
std::string TVLChatListTimeText(double latestTime, double now) {
  std::string latest = base::formatDate(latestTime, kFullTime, base::TimeZone::device());
  // The current time goes through getLocalTimeNow and is formatted in GMT, while the latest time
  // is formatted in the device zone. The two date strings are compared as they come out.
  std::string current = base::formatDate(getLocalTimeNow(now), kFullTime, base::TimeZone::gmt());
  // A formatted string shorter than "yyyy-MM-dd HH:mm" gives empty text, so the substr calls below
  // never start past the end of the string.
  if (latest.size() < 16 || current.size() < 16) return "";
  return latest.substr(0, 10) == current.substr(0, 10) ? latest.substr(11, 5) : latest.substr(5, 5);
}

std::shared_ptr<kits::messaging::ConversationListController>
TVLChatKit::makeConversationListControllerWithSelectItemBlock(
    std::function<void(const Conversation&)> selectItemBlock) {
  auto list = kits::messaging::ConversationListController::makeListWithKit(messagingKit_, nullptr);
  list->setDidSelectItemBlock(std::move(selectItemBlock));
  customizeConversationCellWithConversationListController(list);
  return list;
}

void TVLChatKit::customizeConversationCellWithConversationListController(
    const std::shared_ptr<kits::messaging::ConversationListController>& list) {
  list->setRowHeightBlock([](const Conversation&) { return kRowHeight; });
  // The block holds the kit weakly. Once the kit is gone, rows still fill, but tribe rows get no
  // name and person rows get no profile.
  std::weak_ptr<kits::messaging::MessagingKit> weakKit = messagingKit_;
  list->setCellFillBlock(
      [weakKit](const std::shared_ptr<ui::TableView>& tableView,
                const Conversation& conversation) -> std::shared_ptr<ui::TableViewCell> {
        auto cell = std::dynamic_pointer_cast<TVLChatListViewCell>(
            tableView->dequeueReusableCellWithIdentifier(kTVLChatListViewCellReuseIdentifer));
        // When no reusable cell is available, or the reused cell is of another class, a new cell
        // is built from the nib at the table's width.
        if (!cell) cell = TVLChatListViewCell::fromNib(tableView->bounds().width());
        cell->setConversationId(conversation.conversationId);
        // Reset on every fill because a reused cell may still show the icon from an earlier tribe
        // row.
        cell->muteIconView()->setHidden(true);
        cell->msgLabel()->setText(conversation.latestContent);
        cell->timeLabel()->setText(TVLChatListTimeText(conversation.latestTime, base::now()));
        auto kit = weakKit.lock();
        // A tribe row shows the mute icon and the default tribe icon. Its name comes from the
        // local tribe and is empty when the tribe is unknown.
        if (conversation.kind == ConversationKind::kTribe) {
          cell->muteIconView()->setHidden(false);
          auto tribe =
              kit ? kit->core()->tribeService()->localTribe(conversation.peerId) : std::nullopt;
          cell->userNameLabel()->setText(tribe ? tribe->name : "");
          cell->avatarImgView()->setImage(ui::Image::imageNamed(kDefaultTribeIcon));
        } else if (kit) {
          // The row may show another conversation by the time the answer comes.
          auto stillShown = [weakCell = std::weak_ptr<TVLChatListViewCell>(cell),
                             id = conversation.conversationId] {
            auto shown = weakCell.lock();
            return shown && shown->conversationId() == id ? shown : nullptr;
          };
          // Both callbacks draw only while the cell still shows this conversation. The second one
          // also needs `success`.
          kit->core()->contactService()->fetchProfile(
              kits::messaging::Person(conversation.peerId, kit->appKey()), kProfileExpiry,
              [stillShown](const ProfileItem& item) {
                if (auto shown = stillShown()) showProfile(*shown, item);
              },
              [stillShown](bool success, const ProfileItem& item) {
                auto shown = stillShown();
                if (shown && success) showProfile(*shown, item);
              });
        }
        return cell;
      });
  // Left empty because the fill block sets up every part of the cell.
  list->setCellConfigBlock([](ui::TableViewCell&, const Conversation&) {});
}
