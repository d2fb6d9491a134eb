/*
 * A swipeable comment row of the invitation detail. configWithData copies the comment into data_
 * and writes the avatar, name, time and text. cellHeightForContent gives the table the row height
 * for a comment's text. layoutSubviews gives the text label whatever the row has beyond kRowChrome
 * and keeps the separator on the bottom edge. An avatar tap, wired in awakeFromNib, runs
 * showPersonalVCBlock_.
 */
#include "tvl_ios/invitation/shared/TVLInvitationDetailCommentCell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Non-string values and missing keys give empty text, so no label keeps a previous comment's
// words.
std::string invitationDetailCommentCellTextOf(const base::Value& comment, const char* key) {
  const base::Value& value = base::member(comment, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// Height of the text in the 13-point system font, wrapped at `width`, rounded up to whole points.
double contentHeight(const std::string& text, double width) {
  return std::ceil(
      ui::boundingRectWithSize(text, ui::Size{width, 0}, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}})
          .size.height);
}

}  // namespace

// data_ starts as an empty object.
TVLInvitationDetailCommentCell::TVLInvitationDetailCommentCell()
    : kits::SwipeTableCell(ui::TableViewCellStyle::Default,
                           kTVLInvitationDetailCommentCellReuseIdentifier),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLInvitationDetailCommentCell::~TVLInvitationDetailCommentCell() = default;

void TVLInvitationDetailCommentCell::awakeFromNib() {
  // One device pixel.
  lineHeight->setConstant(1 / ui::Screen::mainScreen().scale());
  // shared_from_this requires the cell to be owned by a shared_ptr already.
  addTapAction(*avatarImageV, &TVLInvitationDetailCommentCell::avatarClick,
               std::static_pointer_cast<TVLInvitationDetailCommentCell>(shared_from_this()));
  cutCornersWithRadius(*avatarImageV, 3);
}

void TVLInvitationDetailCommentCell::avatarClick() {
  // With no block set, the tap does nothing.
  if (showPersonalVCBlock_) showPersonalVCBlock_();
}

void TVLInvitationDetailCommentCell::configWithData(const base::Value& comment) {
  *data_ = comment;
  kits::setImageWithURL(
      avatarImageV,
      invitationDetailCommentCellTextOf(comment, TVLInvitationDetailReformerKeyCommentUserImg),
      ui::Image::imageNamed("invitationComment_default_avatar.png"));
  userNameLabel->setText(
      invitationDetailCommentCellTextOf(comment, TVLInvitationDetailReformerKeycommentUserName));
  commentTimeLabel->setText(
      invitationDetailCommentCellTextOf(comment, TVLInvitationDetailReformerKeycommentTime));
  commentContentsLabel->setText(
      invitationDetailCommentCellTextOf(comment, TVLInvitationDetailReformerKeyCommentContent));
  setNeedsLayout();
}

// Matches layoutSubviews, which also subtracts kRowChrome, so the label gets the height computed
// here; e.g. text 40 points high gives 40 + kRowChrome, and a short or non-string content still
// reserves 15.
double TVLInvitationDetailCommentCell::cellHeightForContent(const base::Value& content) {
  std::string text = content.is_string() ? content.get<std::string>() : "";
  // Wraps at the screen width less kContentInset, not at the cell's own width.
  double width = ui::Screen::mainScreen().bounds().size.width - kContentInset;
  return std::max(contentHeight(text, width), 15.0) + kRowChrome;
}

void TVLInvitationDetailCommentCell::layoutSubviews() {
  kits::SwipeTableCell::layoutSubviews();
  if (!commentContentsLabel) return;
  // The text takes what the row has beyond its chrome; the line sits on the bottom edge.
  double height = contentView()->bounds().size.height;
  ui::Rect content = commentContentsLabel->frame();
  // Never negative for a row shorter than its chrome.
  content.size.height = std::max(height - kRowChrome, 0.0);
  commentContentsLabel->setFrame(content);
  ui::Rect frame = line->frame();
  // Keeps the separator on the bottom edge at any row height.
  frame.origin.y = height - frame.size.height;
  line->setFrame(frame);
}
