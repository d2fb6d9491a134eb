/*
 * Builds the share-target row and keeps at most one of its four buttons chosen. initWithStyle lays
 * out the title and four 33-point buttons near the right edge. Each button is tagged from
 * kButtonTagBase, wired to buttonTapped and painted through showImage. buttonTapped turns the tag
 * back into an index, updates boolArray_ and selectedIndex_, repaints all four, saves the array to
 * the user defaults and runs platBlock_. buttonAt finds buttons by tag in the content view, so the
 * tags must stay unique there.
 */
#include "tvl_ios/invitation/form/TVLInvitationFriendCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/user_defaults.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Indexed directly by button index in showImage, so the index must be 0 to 3; both arrays keep the
// same order.
constexpr const char* kUnSelectedImages[] = {"invitFriend_nQQ.png", "invitFriend_unQzone.png",
                                             "invitFriend_nwechat.png",
                                             "invitFriend_ntimeLine.png"};
constexpr const char* kSelectedImages[] = {"invitFriend_QQ.png", "invitFriend_Qzone.png",
                                           "invitFriend_wechat.png", "invitFriend_timeLine.png"};

}  // namespace

TVLInvitationFriendCell::TVLInvitationFriendCell(ui::TableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

std::shared_ptr<TVLInvitationFriendCell> TVLInvitationFriendCell::initWithStyle(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLInvitationFriendCell>(style, reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, 50));
  auto title = std::make_shared<ui::Label>(ui::Rect(15, 10, 90, 30));
  title->setFont(ui::Font::systemFontOfSize(15));
  title->setTextColor(rgbColor(102, 102, 102));
  title->setText("邀请你的好友");
  cell->contentView()->addSubview(title);
  for (long i = 0; i < 4; ++i) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Example: a width of 375 gives x = 212, 252, 292 and 332, so the last button ends at 365, 10
    // points from the edge.
    button->setFrame(ui::Rect(width - 163 + 40 * static_cast<double>(i), 8, 33, 33));
    button->setTag(kButtonTagBase + i);
    button->addTarget(cell, &TVLInvitationFriendCell::buttonTapped, ui::ControlEventTouchUpInside);
    cell->contentView()->addSubview(button);
    // This comes after addSubview because showImage finds the button by tag in the content view;
    // before it, the lookup would fail and the image would be skipped.
    cell->showImage(i, i == cell->selectedIndex_);
  }
  return cell;
}

std::shared_ptr<ui::Button> TVLInvitationFriendCell::buttonAt(long index) {
  return std::dynamic_pointer_cast<ui::Button>(contentView()->viewWithTag(kButtonTagBase + index));
}

void TVLInvitationFriendCell::showImage(long index, bool chosen) {
  auto button = buttonAt(index);
  if (!button) return;
  button->setImage(
      ui::Image::imageNamed(chosen ? kSelectedImages[index] : kUnSelectedImages[index]),
      ui::ControlStateNormal);
  button->setSelected(chosen);
}

void TVLInvitationFriendCell::buttonTapped(const std::shared_ptr<ui::Button>& button) {
  // Tags outside 12345 to 12348 change nothing and write nothing.
  long tapped = button->tag() - kButtonTagBase;
  if (tapped < 0 || tapped > 3) return;
  // Example: from [0, 0, 0, 1], tapping index 0 gives [1, 0, 0, 0] with selectedIndex_ 0. Tapping
  // it again gives [0, 0, 0, 0] with selectedIndex_ 4.
  for (long i = 0; i < 4; ++i) {
    if (i != tapped) {
      boolArray_[i] = 0;
      showImage(i, false);
    } else if (boolArray_[i] == 1) {
      boolArray_[i] = 0;
      selectedIndex_ = kNoTarget;
      showImage(i, false);
    } else {
      boolArray_[i] = 1;
      selectedIndex_ = i;
      showImage(i, true);
    }
  }
  base::UserDefaults& defaults = base::UserDefaults::standard();
  // The array is written on every accepted tap, including one that only clears the choice, and
  // platBlock_ runs only after the write.
  defaults.setObject(
      base::Value::array({boolArray_[0], boolArray_[1], boolArray_[2], boolArray_[3]}),
      KTVLBoolArray);
  defaults.synchronize();
  if (platBlock_) platBlock_();
}
