/*
 * Fills a like row from one entry and measures it. setData copies the entry, loads the avatar over
 * a default image, shows the edit button only for the signed-in user's own non-empty "userID",
 * sizes the message and the name, then moves the age badge after the name. heightForRowWithContent
 * uses the same messageHeight as setData, so the row height and the message label agree.
 * awakeFromNib must come after the outlets are set and needs the cell held by a shared_ptr,
 * because it wires the taps to a shared pointer to itself.
 */
#include "tvl_ios/activity/detail/TVLPlayDetailInterestCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// An unbounded side, so measuring wraps only at the other side's limit.
constexpr double kUnbounded = std::numeric_limits<double>::max();

// The like message's height at 13 points within the screen's width − 115, rounded up.
double messageHeight(std::string_view content) {
  return std::ceil(
      ui::boundingRectWithSize(content, ui::Size{TVLScreenWidth() - 115, kUnbounded},
                               ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}})
          .size.height);
}

}  // namespace

TVLPlayDetailInterestCell::TVLPlayDetailInterestCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLPlayDetailInterestCellIdentifier),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPlayDetailInterestCell::~TVLPlayDetailInterestCell() = default;

void TVLPlayDetailInterestCell::awakeFromNib() {
  if (auto line = lineHeight.lock()) line->setConstant(TVLDetailPixel());
  // shared_from_this needs the cell to be owned by a shared_ptr already, as the nib builder's
  // make_shared gives.
  auto self = std::static_pointer_cast<TVLPlayDetailInterestCell>(shared_from_this());
  if (auto avatar = avatarImageView.lock()) {
    TVLStyleDetailAvatar(*avatar);
    addTapAction(*avatar, &TVLPlayDetailInterestCell::showPersonal, self);
  }
  if (auto edit = editBtn.lock()) {
    edit->addTarget(self, &TVLPlayDetailInterestCell::editBtnClick, ui::ControlEventTouchUpInside);
  }
}

void TVLPlayDetailInterestCell::showPersonal() {
  if (showPersonalVCBlock_) showPersonalVCBlock_();
}

void TVLPlayDetailInterestCell::editBtnClick() {
  if (editBlock_) editBlock_();
}

double TVLPlayDetailInterestCell::widthOfString(std::string_view text, ui::Size size,
                                                double fontSize) {
  double width =
      ui::boundingRectWithSize(text, size, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}})
          .size.width;
  // Clamped at kMaxNameWidth: a name measuring 92.3 gives 80, one measuring 41.2 gives 42.
  return std::min(kMaxNameWidth, std::ceil(width));
}

double TVLPlayDetailInterestCell::heightForRowWithContent(std::string_view content) {
  // 36 is where the message starts and 10 the space under it. Example: a message 32 high gives
  // max(47, 32) + 46 = 93, the nib's least height; one 60 high gives 106.
  return std::max(47.0, messageHeight(content)) + 36 + 10;
}

void TVLPlayDetailInterestCell::setData(const base::Value& entry) {
  *data_ = entry;
  if (auto avatar = avatarImageView.lock()) {
    kits::setImageWithURL(avatar, TVLDetailText(entry, "userImg"),
                          ui::Image::imageNamed("playDetail_default_avatar.png"));
  }
  if (auto edit = editBtn.lock()) {
    std::string userID = TVLDetailText(entry, "userID");
    // An empty "userID" keeps the button hidden, so an empty ID can never match the signed-in one.
    edit->setHidden(userID.empty() || userID != TVLUserPassport::getUserID());
  }
  std::string content = TVLDetailText(entry, "content");
  if (auto label = contentLabel.lock()) {
    label->setNumberOfLines(0);
    label->setText(content);
    // The message starts at the label's top whatever its length.
    ui::Rect frame = label->frame();
    frame.size.height = messageHeight(content);
    label->setFrame(frame);
  }
  std::string name = TVLDetailText(entry, "userName");
  if (auto label = nameLabel.lock()) label->setText(name);
  if (auto width = nameWidth.lock()) {
    // Measured on one 15-high line at 15 points, then capped at 80 by widthOfString.
    width->setConstant(widthOfString(name, ui::Size{kUnbounded, 15}, 15));
  }
  if (auto badge = sexBtn.lock()) {
    // "%@" turns whatever value is stored, number or text, into text for the badge.
    badge->setAge(base::format("%@", base::member(entry, "launchAge")),
                  base::format("%@", base::member(entry, "sex")));
    // Shown on every call, whatever the age and sex read.
    badge->setHidden(false);
    // The badge follows the name.
    if (auto label = nameLabel.lock()) {
      ui::Rect frame = badge->frame();
      // Placed 5 points after the name label's current frame; a name at x 70 and 60 wide puts the
      // badge at 135.
      frame.origin.x = label->frame().origin.x + label->frame().size.width + 5;
      badge->setFrame(frame);
    }
  }
}
