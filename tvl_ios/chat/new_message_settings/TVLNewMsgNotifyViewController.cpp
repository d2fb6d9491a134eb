/*
 * Runs the new-message settings screen. A grouped table shows a receive switch and, while receive
 * is on, a second section with the sound and vibration switches. Each appearance reads the three
 * stored switches from TVLUserPassport, falling back to the TVLNewMessageSettings defaults, and
 * reloads the table. A change writes its switch into the matching flag, then changeSwitchAtIndex
 * couples the flags, saves all three as "1" or "0" and reloads. Separator insets and margins are
 * zeroed at layout and on each displayed cell.
 */
#include "tvl_ios/chat/new_message_settings/TVLNewMsgNotifyViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/ui/app/screen.h"
#include "tvl_ios/chat/shared/TVLNewMessageSettings.h"
#include "tvl_ios/chat/shared/TVLNewMsgNotifyViewCell.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

constexpr const char* kCellIdentifier = "cell";
// The indexes changeSwitchAtIndex receives: receive is section 0, and sound and vibration are rows
// 0 and 1 of section 1.
constexpr long kReceiveSwitch = 0;
constexpr long kSoundSwitch = 1;
constexpr long kVibrationSwitch = 2;

void zeroMargins(ui::View& view) {
  // The margins are zeroed and not taken from the superview, so the separators reach both edges.
  view.setLayoutMargins({0, 0, 0, 0});
  view.setPreservesSuperviewLayoutMargins(false);
}

std::string switchText(bool on) {
  // Switches are stored as the texts "1" and "0".
  return base::format("%d", on ? 1 : 0);
}

// Reads one stored switch into `flag`: a usable value is written back as "1" or "0", nothing
// usable leaves the default and writes nothing.
void readSwitch(const base::Value& stored, bool defaultOn, bool& flag,
                void (*store)(const base::Value&)) {
  std::optional<bool> on = TVLStoredSwitch(stored);
  flag = on.value_or(defaultOn);
  if (on) store(switchText(*on));
}

}  // namespace

void TVLNewMsgNotifyViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("新消息通知", "", "", &TVLBaseViewController::backAction);
  double width = ui::Screen::mainScreen().bounds().width();
  myTableView_ = std::make_shared<ui::TableView>(
      ui::Rect(0, 64, width, view()->bounds().height() - 64), ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  auto self = selfAs<TVLNewMsgNotifyViewController>();
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  view()->addSubview(myTableView_);
}

void TVLNewMsgNotifyViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  TVLNewMessageSettings defaults;
  // Read on every appearance, so values stored elsewhere show here.
  readSwitch(TVLUserPassport::isVoice(), defaults.sound, isVoiceOn_, &TVLUserPassport::setIsVoice);
  readSwitch(TVLUserPassport::isShakeOn(), defaults.vibrate, isShakeOn_,
             &TVLUserPassport::setIsShakeOn);
  readSwitch(TVLUserPassport::isReceiveNewMsg(), defaults.receive, isReceiveNewMsg_,
             &TVLUserPassport::setIsReceiveNewMsg);
  // No reload is done when the table does not exist yet.
  if (myTableView_) myTableView_->reloadData();
}

void TVLNewMsgNotifyViewController::viewDidLayoutSubviews() {
  TVLBaseViewController::viewDidLayoutSubviews();
  if (!myTableView_) return;
  // Applied after every layout, so the zero insets hold after size changes.
  myTableView_->setSeparatorInset({0, 0, 0, 0});
  zeroMargins(*myTableView_);
}

void TVLNewMsgNotifyViewController::changeSwitchAtIndex(long index) {
  // Turning receive on turns both sound and vibration on; turning it off turns both off.
  if (index == kReceiveSwitch) {
    isVoiceOn_ = isReceiveNewMsg_;
    isShakeOn_ = isReceiveNewMsg_;
  } else if ((index == kSoundSwitch || index == kVibrationSwitch) && !isVoiceOn_ && !isShakeOn_) {
    isReceiveNewMsg_ = false;
  }
  // All three are saved on every change, not only the one touched.
  storeSwitches();
  // A reload is needed because the section count follows isReceiveNewMsg_.
  myTableView_->reloadData();
}

void TVLNewMsgNotifyViewController::storeSwitches() {
  TVLUserPassport::setIsVoice(switchText(isVoiceOn_));
  TVLUserPassport::setIsShakeOn(switchText(isShakeOn_));
  TVLUserPassport::setIsReceiveNewMsg(switchText(isReceiveNewMsg_));
}

std::optional<long> TVLNewMsgNotifyViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // The second section (sound and vibration) exists only while receive is on.
  return isReceiveNewMsg_ ? 2 : 1;
}

long TVLNewMsgNotifyViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                          long section) {
  // Section 0 holds only the receive row; section 1 holds sound and vibration.
  return section == 0 ? 1 : 2;
}

std::shared_ptr<ui::TableViewCell> TVLNewMsgNotifyViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLNewMsgNotifyViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
  // When no cell can be reused, a new one is loaded from the nib.
  if (!cell) cell = TVLNewMsgNotifyViewCellFromNib();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto title = cell->titleLabel.lock();
  auto control = cell->switchControl.lock();
  // If either outlet is gone, the cell is returned without a title or action.
  if (!title || !control) return cell;

  // Each switch's change reads its own cell's switch at that moment.
  std::weak_ptr<TVLNewMsgNotifyViewController> weak = selfAs<TVLNewMsgNotifyViewController>();
  std::weak_ptr<ui::Switch> weakControl = control;
  // Takes a pointer to the flag member and the switch index; the sound row, for example, gets
  // isVoiceOn_ and 1.
  auto onChange = [weak, weakControl](bool TVLNewMsgNotifyViewController::*flag, long index) {
    return [weak, weakControl, flag, index] {
      auto self = weak.lock();
      auto control = weakControl.lock();
      if (!self || !control) return;
      (*self).*flag = control->isOn();
      self->changeSwitchAtIndex(index);
    };
  };
  if (indexPath.section == 0) {
    title->setText("接收新消息提醒");
    control->setOn(isReceiveNewMsg_);
    cell->setSwitchBlock(
        onChange(&TVLNewMsgNotifyViewController::isReceiveNewMsg_, kReceiveSwitch));
  } else if (indexPath.row == 0) {
    title->setText("声音");
    // Shown on only while receive is also on, whatever isVoiceOn_ holds.
    control->setOn(isReceiveNewMsg_ && isVoiceOn_);
    cell->setSwitchBlock(onChange(&TVLNewMsgNotifyViewController::isVoiceOn_, kSoundSwitch));
  } else {
    title->setText("振动");
    control->setOn(isReceiveNewMsg_ && isShakeOn_);
    cell->setSwitchBlock(onChange(&TVLNewMsgNotifyViewController::isShakeOn_, kVibrationSwitch));
  }
  return cell;
}

std::optional<double> TVLNewMsgNotifyViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return 45;
}

std::optional<double> TVLNewMsgNotifyViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 10;
}

std::optional<double> TVLNewMsgNotifyViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // A footer of 0.01 points, so the 10-point headers alone separate the sections.
  return 0.01;
}

void TVLNewMsgNotifyViewController::willDisplayCell(const std::shared_ptr<ui::TableView>&,
                                                    const std::shared_ptr<ui::TableViewCell>& cell,
                                                    const ui::IndexPath&) {
  // Each cell's inset and margins are zeroed as it appears, matching the table's own zeroing.
  cell->setSeparatorInset({0, 0, 0, 0});
  zeroMargins(*cell);
}
