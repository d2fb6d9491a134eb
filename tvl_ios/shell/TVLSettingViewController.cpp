/*
 * Builds the settings table from a fixed section layout and routes taps by a combined key of
 * section times ten plus row. The row builder and the tap handler both switch on that key, so both
 * switches and kRowsInSection must be changed together. Clearing the cache and signing out each go
 * through a tagged confirmation alert, and the confirm button leads to clearCaches. Signing out
 * also signs out of chat and leaves the screen. The cache row reads the image cache size again
 * each time it is configured, and clearing reloads the table so the shown size refreshes.
 */
#include "tvl_ios/shell/TVLSettingViewController.h"

#include "platform/base/format.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/chat/new_message_settings/TVLNewMsgNotifyViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/people/blacklist/TVLBlacklistViewController.h"
#include "tvl_ios/shell/TVLAboutViewController.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/shell/shared/TVLSupportAccount.h"

namespace {

constexpr double kRowHeight = 50;
const char* const kCellIdentifier = "cell";
// Rows per section; the array length is the section count. Both switches key on section * 10 +
// row, so section 2 row 1 is 21, and a section with ten or more rows would collide with the next
// section's keys.
const long kRowsInSection[] = {1, 2, 3, 1};

ui::Color inkColor() {
  return ui::Color::colorWithRed(43 / 255.0, 43 / 255.0, 54 / 255.0, 1);
}

// Clears the margins and stops inheriting the superview's, so with the zero separator inset the
// separators and content run to the edges.
void zeroMargins(ui::View& view) {
  view.setLayoutMargins({0, 0, 0, 0});
  view.setPreservesSuperviewLayoutMargins(false);
}

}  // namespace

// Divides by 1024 twice, so 5,242,880 bytes gives "5.00M".
std::string TVLCacheSizeText(float bytes) {
  return base::format("%.2fM", static_cast<double>(bytes) / 1024 / 1024);
}

// find gives a byte offset, but the attribute range is in UTF-16 units, so both offset and length
// are converted. In "清除缓存 （5.00M）" the bracket starts at byte 13 (four 3-byte characters and a
// space) but at UTF-16 index 5. A missing or empty part returns the text unstyled.
ui::AttributedString highlightStr(const std::string& part, const std::string& total) {
  ui::AttributedString text(total);
  size_t at = total.find(part);
  if (at == std::string::npos || part.empty()) return text;
  text.addAttributes({{ui::ForegroundColorAttributeName, ui::Color::lightGrayColor()},
                      {ui::FontAttributeName, ui::Font::systemFontOfSize(13)}},
                     {base::utf16IndexOfByteOffset(total, at), base::utf16Length(part)});
  return text;
}

void TVLSettingViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("设置", "", std::nullopt, &TVLBaseViewController::backAction);
  double width = ui::Screen::mainScreen().bounds().width();
  // The table starts 64 points down, and its height is the view's height minus the same 64, so its
  // bottom edge meets the view's.
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  // The table needs shared pointers to the controller as its data source and delegate.
  auto self = selfAs<TVLSettingViewController>();
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  myTableView_->setSeparatorInset({0, 0, 0, 0});
  zeroMargins(*myTableView_);
  view()->addSubview(myTableView_);
}

std::optional<long> TVLSettingViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return static_cast<long>(std::size(kRowsInSection));
}

long TVLSettingViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                     long section) {
  // A section outside the array answers 0 instead of reading past its end.
  return section >= 0 && section < static_cast<long>(std::size(kRowsInSection))
             ? kRowsInSection[section]
             : 0;
}

std::optional<double> TVLSettingViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return kRowHeight;
}

std::optional<double> TVLSettingViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  return section == 2 ? 15 : 10;
}

std::optional<double> TVLSettingViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::shared_ptr<ui::TableViewCell> TVLSettingViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // All rows share one identifier, so a reused cell may come from any row; its styling and text
  // are set again on every call.
  auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  zeroMargins(*cell);
  const std::shared_ptr<ui::Label>& label = cell->textLabel();
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setTextColor(inkColor());
  std::string title;
  switch (indexPath.section * 10 + indexPath.row) {
    case 0:
      title = "黑名单";
      break;
    case 10:
      title = "新消息通知";
      break;
    case 11: {
      // The size is read fresh each time this row is configured and kept in clean_. The branch
      // returns early because it sets attributed text rather than the plain title set below.
      clean_ = static_cast<float>(kits::ImageCache::sharedImageCache().getSize());
      std::string bracket = base::format("（%@）", TVLCacheSizeText(clean_));
      label->setAttributedText(highlightStr(bracket, "清除缓存 " + bracket));
      return cell;
    }
    case 20:
      title = "意见反馈";
      break;
    case 21:
      title = "商务合作";
      break;
    case 22:
      title = "关于DAVORI";
      break;
    case 30:
      title = "退出登录";
      break;
    default:
      break;
  }
  label->setText(title);
  return cell;
}

// Uses the same section * 10 + row key as cellForRowAtIndexPath, so the same key must mean the
// same row in both switches.
void TVLSettingViewController::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                       const ui::IndexPath& indexPath) {
  switch (indexPath.section * 10 + indexPath.row) {
    case 0:
      pushScreen(std::make_shared<TVLBlacklistViewController>());
      break;
    case 10:
      pushScreen(std::make_shared<TVLNewMsgNotifyViewController>());
      break;
    case 11:
      confirm(kTVLClearCacheAlertTag, "清除缓存", "确认清除缓存？");
      break;
    case 20: {
      std::shared_ptr<TVLChatKit> chat = TVLChatKit::sharedInstance();
      // Feedback opens a chat with the support account, built from kTVLSupportPersonId and the
      // messaging app key in the settings.
      kits::messaging::Person support(kTVLSupportPersonId,
                                      base::Settings::shared().string("messaging.app_key"));
      chat->openConversationViewControllerWithPerson(support, navigationController());
      break;
    }
    case 21: {
      auto web = std::make_shared<TVLBaseWebViewController>();
      web->setTitleString("商务合作");
      // The page address is the configured web address with a fixed path appended.
      web->setLoadUrlString(base::Settings::shared().string("web.address") +
                            "/tarvelund/cooperation");
      pushScreen(web);
      break;
    }
    case 22:
      pushScreen(std::make_shared<TVLAboutViewController>());
      break;
    case 30:
      confirm(kTVLLogoutAlertTag, "退出登录", "退出后将无法收到别人的信息");
      break;
    default:
      break;
  }
}

void TVLSettingViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
  // Without a navigation controller the push is skipped and nothing happens.
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void TVLSettingViewController::confirm(long tag, const std::string& title,
                                       const std::string& message) {
  auto self = selfAs<TVLSettingViewController>();
  // The controller is the alert's delegate. Cancel is button 0 and the single other button is 1,
  // which clickedButtonAtIndex relies on.
  auto alert = std::make_shared<ui::AlertView>(title, message, self, "取消",
                                               std::vector<std::string>{"确定"});
  alert->setTag(tag);
  alert->show();
}

void TVLSettingViewController::clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                                    long buttonIndex) {
  // Only the confirm button acts; the tag tells which of the two alerts answered.
  if (buttonIndex != 1) return;
  if (alertView->tag() == kTVLClearCacheAlertTag) {
    clearCache();
  } else if (alertView->tag() == kTVLLogoutAlertTag) {
    // Signs out of chat first, then clears the caches, then leaves the screen through backAction.
    TVLChatKit::sharedInstance()->logout();
    clearCacheForLogOut();
    backAction();
  }
}

void TVLSettingViewController::clearCache() {
  clearCaches();
  chatShowHint("缓存已清除");
}

void TVLSettingViewController::clearCacheForLogOut() {
  clearCaches();
}

// Empties the image cache in memory and on disk and removes everything in TVLStorage. The reload
// makes the cache row read the new, smaller size. Both clearing paths use this, and only the
// user's own clearing shows a hint afterwards.
void TVLSettingViewController::clearCaches() {
  kits::ImageCache& images = kits::ImageCache::sharedImageCache();
  images.clearMemory();
  images.clearDisk();
  TVLStorage::removeAllObjects();
  if (myTableView_) myTableView_->reloadData();
}
